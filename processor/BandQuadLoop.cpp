// Compiled for AVX (see plugin/CMakeLists.txt): runs only where
// bandQuadsSupported() holds. Includes no header with inline functions that
// other files share, lest the linker keep this file's AVX copy for all.
#include <cstddef>
#include <cstdint>

#include <immintrin.h>

#include "processor/BandLoopBody.h"

namespace
{
// Four adjacent bands; each pair of them (b, b + 1) sits in a 128-bit half as
// it would in the SSE2 loop's vector.
struct Vec4
{
    __m256d v;

    FERULON_LOOP_STEP Vec4 abs() const { return { _mm256_andnot_pd (_mm256_set1_pd (-0.0), v) }; }
    FERULON_LOOP_STEP friend Vec4 operator+ (Vec4 a, Vec4 b) { return { _mm256_add_pd (a.v, b.v) }; }
    FERULON_LOOP_STEP friend Vec4 operator* (Vec4 a, Vec4 b) { return { _mm256_mul_pd (a.v, b.v) }; }
};

struct QuadLanes
{
    using Vec = Vec4;
    static constexpr std::size_t width = 4;

    FERULON_LOOP_STEP static Vec4 load (const double* quad) { return { _mm256_loadu_pd (quad) }; }
    FERULON_LOOP_STEP static void store (double* quad, Vec4 x) { _mm256_storeu_pd (quad, x.v); }

    // Each crossing adds -2^61 to a 64-bit accumulator that wraps around; AVX
    // steps them only in 128-bit halves. The accumulators are multiples of
    // 2^61, so their low words stay 0 and their upper words, gathered from
    // both halves, convert exactly: the multiplier, the accumulator times
    // -2^-63, is the upper word times -2^-31.
    FERULON_LOOP_STEP static Vec4 crossingProduct (std::int64_t* accumulators, Vec4 now, Vec4 previous)
    {
        constexpr double upperWordScale = -1.0 / 2147483648.0;
        // Differing sign bits (+0 and -0 included) make a crossing.
        const __m256d signChanges = _mm256_xor_pd (now.v, previous.v);
        const __m128i low = stepAccumulators (accumulators, _mm256_castpd256_pd128 (signChanges));
        const __m128i high = stepAccumulators (accumulators + 2, _mm256_extractf128_pd (signChanges, 1));

        constexpr int upperWords = _MM_SHUFFLE (3, 1, 3, 1);
        const __m128i multipliers = _mm_castps_si128 (_mm_shuffle_ps (_mm_castsi128_ps (low), _mm_castsi128_ps (high), upperWords));
        return Vec4 { _mm256_cvtepi32_pd (multipliers) } * Vec4 { _mm256_set1_pd (upperWordScale) } * now;
    }

    FERULON_LOOP_STEP static __m128i stepAccumulators (std::int64_t* accumulators, __m128d signChanges)
    {
        constexpr std::int64_t crossingStep = -(std::int64_t { 1 } << 61);
        // The low 32 bits of the step are 0, so only the upper word's sign,
        // the lane's sign bit, needs spreading: a crossing adds the step.
        const __m128i crossed = _mm_srai_epi32 (_mm_castpd_si128 (signChanges), 31);
        auto* const pair = reinterpret_cast<__m128i*> (accumulators);
        const __m128i accumulator = _mm_add_epi64 (_mm_loadu_si128 (pair), _mm_and_si128 (crossed, _mm_set1_epi64x (crossingStep)));
        _mm_storeu_si128 (pair, accumulator);
        return accumulator;
    }

    struct Inputs
    {
        Vec4 left, right;
    };

    // The pairs (left, right) of four bands, transposed into a vector per channel.
    FERULON_LOOP_STEP static Inputs bandInputs (const BandInputs& inputs, std::size_t b)
    {
        auto pairOf = [&inputs] (std::size_t band) {
            return _mm_loadu_pd (inputs.pairs + 2 * static_cast<std::size_t> (bandSlot (inputs, band)));
        };
        // One vector holds bands b and b + 2, the other b + 1 and b + 3.
        const __m256d even = _mm256_insertf128_pd (_mm256_castpd128_pd256 (pairOf (b)), pairOf (b + 2), 1);
        const __m256d odd = _mm256_insertf128_pd (_mm256_castpd128_pd256 (pairOf (b + 1)), pairOf (b + 3), 1);
        return { { _mm256_unpacklo_pd (even, odd) }, { _mm256_unpackhi_pd (even, odd) } };
    }

    // The voices' partial sums, two to a vector: lanes 0 and 1 hold the even
    // and odd bands' sums of the first voice, lanes 2 and 3 of the second.
    struct Sums
    {
        // A quad's first pair, then its second, so that each lane still adds
        // its bands in band order.
        FERULON_LOOP_STEP void add (Vec4 u1, Vec4 u2, Vec4 d1, Vec4 d2)
        {
            constexpr int lowHalves = 0x20, highHalves = 0x31;
            ups = ups + Vec4 { _mm256_permute2f128_pd (u1.v, u2.v, lowHalves) };
            ups = ups + Vec4 { _mm256_permute2f128_pd (u1.v, u2.v, highHalves) };
            downs = downs + Vec4 { _mm256_permute2f128_pd (d1.v, d2.v, lowHalves) };
            downs = downs + Vec4 { _mm256_permute2f128_pd (d1.v, d2.v, highHalves) };
        }

        FERULON_LOOP_STEP VoiceSums total() const
        {
            double u[4], d[4];
            _mm256_storeu_pd (u, ups.v);
            _mm256_storeu_pd (d, downs.v);
            return { u[1] + u[0], u[3] + u[2], d[1] + d[0], d[3] + d[2] };
        }

        Vec4 ups { _mm256_setzero_pd() }, downs { _mm256_setzero_pd() };
    };
};
} // namespace

void runBandQuads (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2])
{
    runBandLoop<QuadLanes> (block, inputs, numProcessed, sums);
}
