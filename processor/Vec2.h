#pragma once

#include <cstdint>

#include <emmintrin.h>

// Two double lanes, processed together with SSE2. The filters keep left and
// right in the lanes, the band loops two adjacent bands. Every operation is
// exactly the per-lane double operation: a multiply followed by an add stays
// two roundings (the effect's code is built without contraction).
struct Vec2
{
    __m128d v;

    Vec2() : v (_mm_setzero_pd()) {}
    explicit Vec2 (__m128d value) : v (value) {}
    Vec2 (double lane0, double lane1) : v (_mm_set_pd (lane1, lane0)) {}

    static Vec2 broadcast (double value) { return Vec2 (_mm_set1_pd (value)); }
    static Vec2 load (const double* alignedPair) { return Vec2 (_mm_load_pd (alignedPair)); }
    static Vec2 loadUnaligned (const double* pair) { return Vec2 (_mm_loadu_pd (pair)); }

    void store (double* alignedPair) const { _mm_store_pd (alignedPair, v); }
    void storeUnaligned (double* pair) const { _mm_storeu_pd (pair, v); }

    double lane0() const { return _mm_cvtsd_f64 (v); }
    double lane1() const { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }

    Vec2 swapped() const { return Vec2 (_mm_shuffle_pd (v, v, 1)); }
    // lane 1 + lane 0, in that order
    double sum() const { return lane1() + lane0(); }

    Vec2 abs() const { return Vec2 (_mm_andnot_pd (_mm_set1_pd (-0.0), v)); }

    friend Vec2 operator+ (Vec2 a, Vec2 b) { return Vec2 (_mm_add_pd (a.v, b.v)); }
    friend Vec2 operator- (Vec2 a, Vec2 b) { return Vec2 (_mm_sub_pd (a.v, b.v)); }
    friend Vec2 operator* (Vec2 a, Vec2 b) { return Vec2 (_mm_mul_pd (a.v, b.v)); }
    Vec2& operator+= (Vec2 b) { return *this = *this + b; }

    // a * b + c as two separate operations, never fused.
    static Vec2 multiplyAdd (Vec2 a, Vec2 b, Vec2 c) { return a * b + c; }
};

// The two-lane signed 64-bit form of Vec2, also used on the bit patterns of
// double lanes.
struct Vec2i
{
    __m128i v;

    Vec2i() : v (_mm_setzero_si128()) {}
    explicit Vec2i (__m128i value) : v (value) {}

    static Vec2i broadcast (std::int64_t value) { return Vec2i (_mm_set1_epi64x (value)); }
    static Vec2i load (const std::int64_t* alignedPair) { return Vec2i (_mm_load_si128 (reinterpret_cast<const __m128i*> (alignedPair))); }
    static Vec2i bitsOf (Vec2 x) { return Vec2i (_mm_castpd_si128 (x.v)); }

    void store (std::int64_t* alignedPair) const { _mm_store_si128 (reinterpret_cast<__m128i*> (alignedPair), v); }
    Vec2 asDoubleBits() const { return Vec2 (_mm_castsi128_pd (v)); }

    std::int64_t lane0() const { return _mm_cvtsi128_si64 (v); }
    std::int64_t lane1() const { return _mm_cvtsi128_si64 (_mm_unpackhi_epi64 (v, v)); }

    friend Vec2i operator+ (Vec2i a, Vec2i b) { return Vec2i (_mm_add_epi64 (a.v, b.v)); }
    friend Vec2i operator& (Vec2i a, Vec2i b) { return Vec2i (_mm_and_si128 (a.v, b.v)); }
    friend Vec2i operator| (Vec2i a, Vec2i b) { return Vec2i (_mm_or_si128 (a.v, b.v)); }
    friend Vec2i operator^ (Vec2i a, Vec2i b) { return Vec2i (_mm_xor_si128 (a.v, b.v)); }

    template <int bits> Vec2i shiftRightLogical() const { return Vec2i (_mm_srli_epi64 (v, bits)); }
    template <int bits> Vec2i shiftLeft() const { return Vec2i (_mm_slli_epi64 (v, bits)); }

    // Spreads each lane's sign over all its bits (SSE2 has no 64-bit
    // arithmetic shift: copy the high word's 32-bit arithmetic shift into both words).
    Vec2i signMask() const
    {
        const __m128i high = _mm_srai_epi32 (v, 31);
        return Vec2i (_mm_shuffle_epi32 (high, _MM_SHUFFLE (3, 3, 1, 1)));
    }

    // Each lane's upper 32 bits, as a signed integer, converted to double
    // (exact): the lane's value divided by 2^32 when its low 32 bits are 0.
    Vec2 upperHalfToDouble() const
    {
        return Vec2 (_mm_cvtepi32_pd (_mm_shuffle_epi32 (v, _MM_SHUFFLE (3, 1, 3, 1))));
    }

    // Each lane converted to double, correctly rounded, without leaving the
    // vector: the high and low 32-bit halves are planted in the mantissas of
    // two large doubles whose offsets cancel, so one final addition rounds.
    Vec2 toDouble() const
    {
        const __m128i lowHalfMask = _mm_set1_epi64x (0x00000000ffffffffLL);
        const __m128i twoPow52Bits = _mm_set1_epi64x (0x4330000000000000LL);           // 2^52
        const __m128i twoPow84Plus63Bits = _mm_set1_epi64x (0x4530000080000000LL);     // 2^84 + 2^63
        const __m128d twoPow84Plus63Plus52 = _mm_castsi128_pd (_mm_set1_epi64x (0x4530000080100000LL));

        const __m128d low = _mm_castsi128_pd (_mm_or_si128 (_mm_and_si128 (v, lowHalfMask), twoPow52Bits));
        const __m128d high = _mm_castsi128_pd (_mm_xor_si128 (_mm_srli_epi64 (v, 32), twoPow84Plus63Bits));
        return Vec2 (_mm_add_pd (_mm_sub_pd (high, twoPow84Plus63Plus52), low));
    }
};
