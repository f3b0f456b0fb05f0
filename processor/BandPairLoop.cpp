#include <cstddef>

#include "processor/BandLoops.h"
#include "processor/BandPairStages.h"

namespace
{
// The base bank's two identical band-pass stages in series give the band signal.
[[gnu::always_inline]] inline Vec2 bandSignal (const CoefficientRows& c, std::size_t b, const CascadeRoles& r)
{
    const Vec2 y1Prev2 = Vec2::load (r.y1Prev2 + b);
    const Vec2 y1 = bandPair::biquad (c, b, Vec2::load (r.x + b), Vec2::load (r.xPrev2 + b), Vec2::load (r.y1Prev + b), y1Prev2);
    y1.store (r.y1 + b);
    const Vec2 y2 = bandPair::biquad (c, b, y1, y1Prev2, Vec2::load (r.y2Prev + b), Vec2::load (r.y2Prev2 + b));
    y2.store (r.y2 + b);
    return y2;
}
} // namespace

// Two pairs per step, stage by stage, so that the processor can overlap the
// long chain from band input to the second octave of one pair with the other's.
VoicePartialSums runBandPairs (const ChannelView& __restrict v, const CoefficientRows (&rows)[numBanks])
{
    static_assert (numBands % (2 * simdStep) == 0, "the loop takes two whole pairs per step");
    Vec2 upOneSum, upTwoSum, downOneSum, downTwoSum;

    for (std::size_t a = 0; a < numBands; a += 2 * simdStep)
    {
        const std::size_t b = a + simdStep;
        const Vec2 signalA = bandSignal (rows[baseBank], a, v.base);
        const Vec2 signalB = bandSignal (rows[baseBank], b, v.base);

        const Vec2 upA = bandPair::octaveUpStage (rows[upOneBank], a, signalA, v.upOne);
        const Vec2 upB = bandPair::octaveUpStage (rows[upOneBank], b, signalB, v.upOne);
        const Vec2 downA = bandPair::octaveDownStage (rows[downOneBank], a, signalA, Vec2::load (v.base.y2Prev + a), v.downOne, v.accumulators1);
        const Vec2 downB = bandPair::octaveDownStage (rows[downOneBank], b, signalB, Vec2::load (v.base.y2Prev + b), v.downOne, v.accumulators1);

        const Vec2 upTwoA = bandPair::octaveUpStage (rows[upTwoBank], a, upA, v.upTwo);
        const Vec2 upTwoB = bandPair::octaveUpStage (rows[upTwoBank], b, upB, v.upTwo);
        const Vec2 downTwoA = bandPair::octaveDownStage (rows[downTwoBank], a, downA, Vec2::load (v.downOne.yPrev + a), v.downTwo, v.accumulators2);
        const Vec2 downTwoB = bandPair::octaveDownStage (rows[downTwoBank], b, downB, Vec2::load (v.downOne.yPrev + b), v.downTwo, v.accumulators2);

        upOneSum += upA;
        upOneSum += upB;
        upTwoSum += upTwoA;
        upTwoSum += upTwoB;
        downOneSum += downA;
        downOneSum += downB;
        downTwoSum += downTwoA;
        downTwoSum += downTwoB;
    }
    return { upOneSum, upTwoSum, downOneSum, downTwoSum };
}
