#include <cstddef>
#include <cstdint>

#include "processor/BandLoops.h"
#include "processor/BandPairStages.h"
#include "processor/Vec4.h"

// The band loop four bands at a time: each quad does the work of two pairs of
// runBandPairs, the pair (b, b + 1) in the low half and (b + 2, b + 3) in the
// high half, with the same operations in the same order in every lane.
namespace
{
#define FERULON_AVX_STEP [[gnu::target ("avx"), gnu::always_inline]] inline

// y = b0 x + b2 x[n-2] + (-a1) y[n-1] + (-a2) y[n-2], added in that order.
FERULON_AVX_STEP Vec4 biquad (const CoefficientRows& c, std::size_t b, Vec4 x, Vec4 xPrev2, Vec4 yPrev, Vec4 yPrev2)
{
    return ((Vec4::load (c.b0 + b) * x + Vec4::load (c.b2 + b) * xPrev2) + Vec4::load (c.negA1 + b) * yPrev)
           + Vec4::load (c.negA2 + b) * yPrev2;
}

FERULON_AVX_STEP Vec4 octaveUpStage (const CoefficientRows& c, std::size_t b, Vec4 source, const StageRoles& r)
{
    const Vec4 x = source.abs();
    x.store (r.x + b);

    const Vec4 y = biquad (c, b, x, Vec4::load (r.xPrev2 + b), Vec4::load (r.yPrev + b), Vec4::load (r.yPrev2 + b));
    y.store (r.y + b);
    return y;
}

// The accumulators step in 64-bit integers, which AVX handles only in 128-bit
// halves; their upper 32-bit words, gathered from both halves, convert
// together to the four multipliers' upper halves.
FERULON_AVX_STEP Vec2i stepAccumulators (std::int64_t* accumulators, Vec2 signChanges)
{
    // The low 32 bits of the step are 0, so only the upper word's sign, the
    // lane's sign bit, needs spreading: a crossing adds the step, else 0.
    const __m128i crossed = _mm_srai_epi32 (Vec2i::bitsOf (signChanges).v, 31);
    const Vec2i accumulator = Vec2i::load (accumulators) + (Vec2i (crossed) & Vec2i::broadcast (bandPair::crossingStep));
    accumulator.store (accumulators);
    return accumulator;
}

FERULON_AVX_STEP Vec4 octaveDownStage (const CoefficientRows& c, std::size_t b, Vec4 now, Vec4 previous,
                                       const StageRoles& r, std::int64_t* accumulators)
{
    // Differing sign bits (+0 and -0 included) make a crossing.
    const Vec4 signChanges = now ^ previous;
    const Vec2i low = stepAccumulators (accumulators + b, signChanges.low());
    const Vec2i high = stepAccumulators (accumulators + b + 2, signChanges.high());

    constexpr int upperWords = _MM_SHUFFLE (3, 1, 3, 1);
    const __m128i upperHalves = _mm_castps_si128 (_mm_shuffle_ps (_mm_castsi128_ps (low.v), _mm_castsi128_ps (high.v), upperWords));
    const Vec4 x = Vec4 (_mm256_cvtepi32_pd (upperHalves)) * Vec4::broadcast (bandPair::upperHalfScale) * now;
    x.store (r.x + b);

    const Vec4 y = biquad (c, b, x, Vec4::load (r.xPrev2 + b), Vec4::load (r.yPrev + b), Vec4::load (r.yPrev2 + b));
    y.store (r.y + b);
    return y;
}

// The base bank's two identical band-pass stages in series give the band signal.
FERULON_AVX_STEP Vec4 bandSignal (const CoefficientRows& c, std::size_t b, const CascadeRoles& r)
{
    const Vec4 y1Prev2 = Vec4::load (r.y1Prev2 + b);
    const Vec4 y1 = biquad (c, b, Vec4::load (r.x + b), Vec4::load (r.xPrev2 + b), Vec4::load (r.y1Prev + b), y1Prev2);
    y1.store (r.y1 + b);
    const Vec4 y2 = biquad (c, b, y1, y1Prev2, Vec4::load (r.y2Prev + b), Vec4::load (r.y2Prev2 + b));
    y2.store (r.y2 + b);
    return y2;
}

// Adds the quad's bands to a two-lane partial sum: the lower pair first, so
// that each lane still adds its bands in band order.
FERULON_AVX_STEP void addInBandOrder (Vec2& sum, Vec4 quad)
{
    sum += quad.low();
    sum += quad.high();
}

#undef FERULON_AVX_STEP
} // namespace

// Two quads per step, stage by stage, so that the processor can overlap the
// long chain from band input to the second octave of one quad with the other's.
[[gnu::target ("avx")]] VoicePartialSums runBandQuads (const ChannelView& __restrict v, const CoefficientRows (&rows)[numBanks])
{
    constexpr std::size_t quadStep = 4;
    static_assert (numBands % (2 * quadStep) == 0, "the loop takes two whole quads per step");
    Vec2 upOneSum, upTwoSum, downOneSum, downTwoSum;

    for (std::size_t a = 0; a < numBands; a += 2 * quadStep)
    {
        const std::size_t b = a + quadStep;
        const Vec4 signalA = bandSignal (rows[baseBank], a, v.base);
        const Vec4 signalB = bandSignal (rows[baseBank], b, v.base);

        const Vec4 upA = octaveUpStage (rows[upOneBank], a, signalA, v.upOne);
        const Vec4 upB = octaveUpStage (rows[upOneBank], b, signalB, v.upOne);
        const Vec4 downA = octaveDownStage (rows[downOneBank], a, signalA, Vec4::load (v.base.y2Prev + a), v.downOne, v.accumulators1);
        const Vec4 downB = octaveDownStage (rows[downOneBank], b, signalB, Vec4::load (v.base.y2Prev + b), v.downOne, v.accumulators1);

        const Vec4 upTwoA = octaveUpStage (rows[upTwoBank], a, upA, v.upTwo);
        const Vec4 upTwoB = octaveUpStage (rows[upTwoBank], b, upB, v.upTwo);
        const Vec4 downTwoA = octaveDownStage (rows[downTwoBank], a, downA, Vec4::load (v.downOne.yPrev + a), v.downTwo, v.accumulators2);
        const Vec4 downTwoB = octaveDownStage (rows[downTwoBank], b, downB, Vec4::load (v.downOne.yPrev + b), v.downTwo, v.accumulators2);

        addInBandOrder (upOneSum, upA);
        addInBandOrder (upOneSum, upB);
        addInBandOrder (upTwoSum, upTwoA);
        addInBandOrder (upTwoSum, upTwoB);
        addInBandOrder (downOneSum, downA);
        addInBandOrder (downOneSum, downB);
        addInBandOrder (downTwoSum, downTwoA);
        addInBandOrder (downTwoSum, downTwoB);
    }
    return { upOneSum, upTwoSum, downOneSum, downTwoSum };
}

bool bandQuadsSupported()
{
#if defined(__MINGW32__)
    // MinGW's GCC cannot keep the stack 32-byte aligned on Win64, so any AVX
    // value it spills would be a misaligned store: a crash. The Windows build
    // keeps to the SSE2 loop.
    return false;
#else
    // Needed only before static constructors have run; harmless after.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
#endif
}
