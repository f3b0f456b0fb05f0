#include "processor/BandLoops.h"
#include "processor/BandPairStages.h"

VoicePartialSums runBandPairs (const ChannelView& __restrict v, const CoefficientRows (&rows)[numBanks])
{
    // Locals, not the result's members, so that the sums stay in registers.
    Vec2 upOneSum, upTwoSum, downOneSum, downTwoSum;
    const CoefficientRows& c = rows[baseBank];

    for (std::size_t b = 0; b < numBands; b += simdStep)
    {
        // Two identical band-pass stages in series give the band signal.
        const Vec2 y1Prev2 = Vec2::load (v.base.y1Prev2 + b);
        const Vec2 y1 = bandPair::biquad (c, b, Vec2::load (v.base.x + b), Vec2::load (v.base.xPrev2 + b),
                                          Vec2::load (v.base.y1Prev + b), y1Prev2);
        y1.store (v.base.y1 + b);
        const Vec2 bandSignal = bandPair::biquad (c, b, y1, y1Prev2, Vec2::load (v.base.y2Prev + b),
                                                  Vec2::load (v.base.y2Prev2 + b));
        bandSignal.store (v.base.y2 + b);

        const Vec2 up = bandPair::octaveUpStage (rows[upOneBank], b, bandSignal, v.upOne);
        upOneSum += up;
        upTwoSum += bandPair::octaveUpStage (rows[upTwoBank], b, up, v.upTwo);

        const Vec2 down = bandPair::octaveDownStage (rows[downOneBank], b, bandSignal, Vec2::load (v.base.y2Prev + b),
                                                     v.downOne, v.accumulators1);
        downOneSum += down;
        downTwoSum += bandPair::octaveDownStage (rows[downTwoBank], b, down, Vec2::load (v.downOne.yPrev + b),
                                                   v.downTwo, v.accumulators2);
    }
    return { upOneSum, upTwoSum, downOneSum, downTwoSum };
}
