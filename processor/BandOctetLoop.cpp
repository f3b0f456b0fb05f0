// Compiled for AVX-512 F, DQ and VL (see plugin/CMakeLists.txt): runs only
// where bandOctetsSupported() holds. Includes no header with inline functions
// that other files share, lest the linker keep this file's copy for all.
#include <cstddef>
#include <cstdint>

// GCC 12 warns about the deliberately undefined vector that its own AVX-512
// intrinsics pass through unmasked operations (fixed in GCC 13).
#if defined(__GNUC__) && ! defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include "processor/BandLoopBody.h"

namespace
{
// Eight adjacent bands; each pair of them (b, b + 1) sits in a 128-bit block
// as it would in the SSE2 loop's vector.
struct Vec8
{
    __m512d v;

    FERULON_LOOP_STEP Vec8 abs() const { return { _mm512_andnot_pd (_mm512_set1_pd (-0.0), v) }; }
    FERULON_LOOP_STEP friend Vec8 operator+ (Vec8 a, Vec8 b) { return { _mm512_add_pd (a.v, b.v) }; }
    FERULON_LOOP_STEP friend Vec8 operator* (Vec8 a, Vec8 b) { return { _mm512_mul_pd (a.v, b.v) }; }
};

struct OctetLanes
{
    using Vec = Vec8;
    static constexpr std::size_t width = 8;

    FERULON_LOOP_STEP static Vec8 load (const double* octet) { return { _mm512_loadu_pd (octet) }; }
    FERULON_LOOP_STEP static void store (double* octet, Vec8 x) { _mm512_storeu_pd (octet, x.v); }

    // Each crossing adds -2^61 to a 64-bit accumulator that wraps around; the
    // multiplier is the accumulator times -2^-63. The accumulators are
    // multiples of 2^61, so they convert to double exactly.
    FERULON_LOOP_STEP static Vec8 crossingProduct (std::int64_t* accumulators, Vec8 now, Vec8 previous)
    {
        constexpr std::int64_t crossingStep = -(std::int64_t { 1 } << 61);
        constexpr double accumulatorScale = -1.0 / 9223372036854775808.0;

        // Differing sign bits (+0 and -0 included) make a crossing.
        const __mmask8 crossed = _mm512_movepi64_mask (_mm512_castpd_si512 (_mm512_xor_pd (now.v, previous.v)));
        const __m512i before = _mm512_loadu_si512 (accumulators);
        const __m512i accumulator = _mm512_mask_add_epi64 (before, crossed, before, _mm512_set1_epi64 (crossingStep));
        _mm512_storeu_si512 (accumulators, accumulator);
        return Vec8 { _mm512_cvtepi64_pd (accumulator) } * Vec8 { _mm512_set1_pd (accumulatorScale) } * now;
    }

    struct Inputs
    {
        Vec8 left, right;
    };

    // The pairs (left, right) of eight bands, transposed into a vector per channel.
    FERULON_LOOP_STEP static Inputs bandInputs (const BandInputs& inputs, std::size_t b)
    {
        auto pairOf = [&inputs] (std::size_t band) {
            return _mm_loadu_pd (inputs.pairs + 2 * static_cast<std::size_t> (bandSlot (inputs, band)));
        };
        auto twoPairs = [&pairOf] (std::size_t first, std::size_t second) {
            return _mm256_insertf128_pd (_mm256_castpd128_pd256 (pairOf (first)), pairOf (second), 1);
        };
        // One vector holds bands b, b + 2, b + 4 and b + 6, the other the odd ones.
        const __m512d even = _mm512_insertf64x4 (_mm512_castpd256_pd512 (twoPairs (b, b + 2)), twoPairs (b + 4, b + 6), 1);
        const __m512d odd = _mm512_insertf64x4 (_mm512_castpd256_pd512 (twoPairs (b + 1, b + 3)), twoPairs (b + 5, b + 7), 1);
        return { { _mm512_unpacklo_pd (even, odd) }, { _mm512_unpackhi_pd (even, odd) } };
    }

    // The four voices' partial sums in one vector: block k (lanes 2k and
    // 2k + 1) holds the even and odd bands' sums of voice k.
    struct Sums
    {
        // The four pairs of an octet are transposed so that the first pair of
        // every voice is added first, then the second, and so on: each lane
        // still adds its bands in band order.
        FERULON_LOOP_STEP void add (Vec8 u1, Vec8 u2, Vec8 d1, Vec8 d2)
        {
            constexpr int firstPairs = _MM_SHUFFLE (1, 0, 1, 0), lastPairs = _MM_SHUFFLE (3, 2, 3, 2);
            const __m512d ups01 = _mm512_shuffle_f64x2 (u1.v, u2.v, firstPairs);
            const __m512d ups23 = _mm512_shuffle_f64x2 (u1.v, u2.v, lastPairs);
            const __m512d downs01 = _mm512_shuffle_f64x2 (d1.v, d2.v, firstPairs);
            const __m512d downs23 = _mm512_shuffle_f64x2 (d1.v, d2.v, lastPairs);

            constexpr int evenBlocks = _MM_SHUFFLE (2, 0, 2, 0), oddBlocks = _MM_SHUFFLE (3, 1, 3, 1);
            sums = sums + Vec8 { _mm512_shuffle_f64x2 (ups01, downs01, evenBlocks) };
            sums = sums + Vec8 { _mm512_shuffle_f64x2 (ups01, downs01, oddBlocks) };
            sums = sums + Vec8 { _mm512_shuffle_f64x2 (ups23, downs23, evenBlocks) };
            sums = sums + Vec8 { _mm512_shuffle_f64x2 (ups23, downs23, oddBlocks) };
        }

        FERULON_LOOP_STEP VoiceSums total() const
        {
            double lanes[8];
            _mm512_storeu_pd (lanes, sums.v);
            return { lanes[1] + lanes[0], lanes[3] + lanes[2], lanes[5] + lanes[4], lanes[7] + lanes[6] };
        }

        Vec8 sums { _mm512_setzero_pd() };
    };
};
} // namespace

void runBandOctets (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2])
{
    runBandLoop<OctetLanes> (block, inputs, numProcessed, sums);
}
