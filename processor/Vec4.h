#pragma once

#include <immintrin.h>

#include "processor/Vec2.h"

// Four double lanes in AVX, for the band loops only: four adjacent bands, in
// which the low half holds the first two and the high half the next two, as
// two Vec2 would. Every function is compiled for AVX whatever the build's
// flags, so it may run only where the processor has AVX; callers check first.
// Every operation is exactly the per-lane double operation, never fused.
#if defined(__GNUC__)
#define FERULON_AVX [[gnu::target ("avx"), gnu::always_inline]] inline
#else
#error "the AVX band loop needs GCC or Clang"
#endif

struct Vec4
{
    __m256d v;

    FERULON_AVX explicit Vec4 (__m256d value) : v (value) {}

    FERULON_AVX static Vec4 broadcast (double value) { return Vec4 (_mm256_set1_pd (value)); }
    FERULON_AVX static Vec4 load (const double* quad) { return Vec4 (_mm256_loadu_pd (quad)); }
    FERULON_AVX void store (double* quad) const { _mm256_storeu_pd (quad, v); }

    FERULON_AVX Vec2 low() const { return Vec2 (_mm256_castpd256_pd128 (v)); }
    FERULON_AVX Vec2 high() const { return Vec2 (_mm256_extractf128_pd (v, 1)); }

    FERULON_AVX Vec4 abs() const { return Vec4 (_mm256_andnot_pd (_mm256_set1_pd (-0.0), v)); }

    FERULON_AVX friend Vec4 operator+ (Vec4 a, Vec4 b) { return Vec4 (_mm256_add_pd (a.v, b.v)); }
    FERULON_AVX friend Vec4 operator* (Vec4 a, Vec4 b) { return Vec4 (_mm256_mul_pd (a.v, b.v)); }
    // The bitwise exclusive or of the lanes' bit patterns.
    FERULON_AVX friend Vec4 operator^ (Vec4 a, Vec4 b) { return Vec4 (_mm256_xor_pd (a.v, b.v)); }
};

#undef FERULON_AVX
