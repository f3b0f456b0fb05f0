#include "processor/OctaveEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "processor/BandPairStages.h"
#include "processor/FilterChoices.h"
#include "processor/LevelGain.h"
#include "processor/Manager.h"

namespace
{
// Each voice's sum is scaled by its trim after its level gain, so that the
// voices sit level with one another and with the dry signal.
constexpr double upOneTrim = 2.8000000000000003;
constexpr double upTwoTrim = 5.068;
constexpr double downOneTrim = 3.6375;
constexpr double downTwoTrim = 20.51;

struct BandRange
{
    std::size_t first, last;
};

// The bands whose coefficients each bank receives; higher products would
// land above the bank's useful range, lower ones below it.
constexpr BandRange loadedBands[numBanks] = { { 0, 64 }, { 0, 60 }, { 0, 45 }, { 0, 64 }, { 1, 57 } };

void rotate (double*& current, double*& previous, double*& previous2)
{
    double* const oldest = previous2;
    previous2 = previous;
    previous = current;
    current = oldest;
}

int roundedChoice (const juce::RangedAudioParameter* parameter)
{
    if (parameter == nullptr)
        return 0;

    return static_cast<int> (std::nearbyint (parameter->convertFrom0to1 (parameter->getValue())));
}

} // namespace

OctaveEngine::OctaveEngine (Manager* ownerToUse) : owner (ownerToUse)
{
    registry.add (&mem);
    registry.add (&hpf);
    registry.add (&lpf);
}

//==============================================================================
void OctaveEngine::prepare()
{
    bands.deriveOddBands();
    designBandFilters (designBanks, bands.rows, static_cast<double> (owner->sampleRate));

    for (std::size_t bank = 0; bank < numBanks; ++bank)
        loadCoefficientRows (designBanks[bank], coefficientRows[bank], loadedBands[bank].first, loadedBands[bank].last);

    for (auto& channel : channels)
        resetChannel (channel);

    computeBandDelays();

    hpf.resetState();
    hpf.setCutoff (highPassCutoffForChoice (roundedChoice (owner->parameterBlock.hpfParameter)));
    hpf.applySampleRate (owner->sampleRate);

    lpf.resetState();
    lpf.setCutoff (lowPassCutoffForChoice (roundedChoice (owner->parameterBlock.lpfParameter)));
    lpf.applySampleRate (owner->sampleRate);

    registry.applySampleRateToAll (owner->sampleRate);
    pool.reallocate();
}

void OctaveEngine::resetChannel (ChannelState& channel)
{
    initCascadeBuffers (channel.base, channel.baseRoles);
    initStageBuffers (channel.upOne, channel.upOneRoles);
    initStageBuffers (channel.upTwo, channel.upTwoRoles);
    initStageBuffers (channel.downOne, channel.downOneRoles);
    std::fill (std::begin (channel.downAccumulators1), std::end (channel.downAccumulators1), std::int64_t { 0 });
    initStageBuffers (channel.downTwo, channel.downTwoRoles);
    std::fill (std::begin (channel.downAccumulators2), std::end (channel.downAccumulators2), std::int64_t { 0 });
}

void OctaveEngine::computeBandDelays()
{
    const double ratio = static_cast<double> (owner->rateRatio);
    for (std::size_t b = 0; b < numBands; ++b)
        bandDelay[b] = static_cast<int> (ratio * bands.rows[b].delayAt48k);
}

void OctaveEngine::setLowPassChoice (int index)
{
    lpf.setCutoff (lowPassCutoffForChoice (index));
    lpf.applySampleRate (owner->sampleRate);
}

void OctaveEngine::setHighPassCutoff (double hz)
{
    hpf.setCutoff (hz);
    hpf.applySampleRate (owner->sampleRate);
}

//==============================================================================
Vec2 OctaveEngine::processSample (Vec2 input, int numChannels)
{
    if (pool.isClearing())
        return {};

    pool.advance();
    pool.store (pool.wrap (pool.getWriteIndex() + mem.getStart()), input);
    readBandInputs();

    // A count below 2 processes the left channel only; the right voices are 0.
    VoiceSums sums[2];
    if (numChannels >= 2)
        processChannels<2> (sums);
    else
        processChannels<1> (sums);

    const auto& levels = owner->parameterBlock;
    const Vec2 dry = input * Vec2::broadcast (levelGain (levels.dry.current));
    const Vec2 upOne = Vec2 (sums[0].upOne, sums[1].upOne) * Vec2::broadcast (levelGain (levels.p12.current) * upOneTrim);
    const Vec2 upTwo = Vec2 (sums[0].upTwo, sums[1].upTwo) * Vec2::broadcast (levelGain (levels.p24.current) * upTwoTrim);
    const Vec2 downOne = Vec2 (sums[0].downOne, sums[1].downOne) * Vec2::broadcast (levelGain (levels.m12.current) * downOneTrim);
    const Vec2 downTwo = Vec2 (sums[0].downTwo, sums[1].downTwo) * Vec2::broadcast (levelGain (levels.m24.current) * downTwoTrim);

    const Vec2 wet = ((upTwo + upOne) + downOne) + downTwo;
    return dry + hpf.processSample (lpf.processSample (wet));
}

// Both channels always receive their band inputs, whatever the channel count.
void OctaveEngine::readBandInputs()
{
    // Every band delay plus the region's start stays below the pool's size,
    // so the sum with the write index wraps at most once.
    const std::uint32_t base = mem.getStart() + pool.getWriteIndex();
    double* const left = channels[0].baseRoles.x;
    double* const right = channels[1].baseRoles.x;

    for (std::size_t b = 0; b < numBands; ++b)
    {
        const std::uint32_t slot = pool.wrap (static_cast<std::uint32_t> (bandDelay[b]) + base);
        left[b] = pool.left (slot);
        right[b] = pool.right (slot);
    }
}

namespace
{
// A channel's roles and accumulators copied into locals for the band loop:
// the vector stores in the loop may alias any memory as far as the compiler
// knows, and would otherwise force it to reload the pointers after each store.
struct ChannelView
{
    explicit ChannelView (ChannelState& channel)
        : base (channel.baseRoles), upOne (channel.upOneRoles), upTwo (channel.upTwoRoles),
          downOne (channel.downOneRoles), downTwo (channel.downTwoRoles),
          accumulators1 (channel.downAccumulators1), accumulators2 (channel.downAccumulators2)
    {
    }

    const CascadeRoles base;
    const StageRoles upOne, upTwo, downOne, downTwo;
    std::int64_t* const accumulators1;
    std::int64_t* const accumulators2;
};

void rotateOutputRoles (ChannelState& channel)
{
    CascadeRoles& base = channel.baseRoles;
    rotate (base.y1, base.y1Prev, base.y1Prev2);
    rotate (base.y2, base.y2Prev, base.y2Prev2);
    for (StageRoles* stage : { &channel.upOneRoles, &channel.upTwoRoles, &channel.downOneRoles, &channel.downTwoRoles })
        rotate (stage->y, stage->yPrev, stage->yPrev2);
}

void rotateInputRoles (ChannelState& channel)
{
    CascadeRoles& base = channel.baseRoles;
    rotate (base.x, base.xPrev, base.xPrev2);
    for (StageRoles* stage : { &channel.upOneRoles, &channel.upTwoRoles, &channel.downOneRoles, &channel.downTwoRoles })
        rotate (stage->x, stage->xPrev, stage->xPrev2);
}
} // namespace

// Every stage of the processed channels runs band pair by band pair in one
// pass: each pair goes through the base bank and then the four voices, in
// each channel. The bands and channels are independent, and every voice sum
// still adds its bands in band order, lane by lane, so the result is that of
// running each stage over all bands in turn.
template <std::size_t numProcessed>
void OctaveEngine::processChannels (VoiceSums (&sums)[2])
{
    for (std::size_t ch = 0; ch < numProcessed; ++ch)
        rotateOutputRoles (channels[ch]);

    const ChannelView views[2] = { ChannelView (channels[0]), ChannelView (channels[1]) };
    const CoefficientRows& c = coefficientRows[baseBank];
    const CoefficientRows& upOneRows = coefficientRows[upOneBank];
    const CoefficientRows& upTwoRows = coefficientRows[upTwoBank];
    const CoefficientRows& downOneRows = coefficientRows[downOneBank];
    const CoefficientRows& downTwoRows = coefficientRows[downTwoBank];

    Vec2 upOneSum[numProcessed], upTwoSum[numProcessed], downOneSum[numProcessed], downTwoSum[numProcessed];
    for (std::size_t ch = 0; ch < numProcessed; ++ch)
    {
        const ChannelView& v = views[ch];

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

            const Vec2 up = bandPair::octaveUpStage (upOneRows, b, bandSignal, v.upOne);
            upOneSum[ch] += up;
            upTwoSum[ch] += bandPair::octaveUpStage (upTwoRows, b, up, v.upTwo);

            const Vec2 down = bandPair::octaveDownStage (downOneRows, b, bandSignal, Vec2::load (v.base.y2Prev + b),
                                                         v.downOne, v.accumulators1);
            downOneSum[ch] += down;
            downTwoSum[ch] += bandPair::octaveDownStage (downTwoRows, b, down, Vec2::load (v.downOne.yPrev + b),
                                                         v.downTwo, v.accumulators2);
        }
    }

    for (std::size_t ch = 0; ch < numProcessed; ++ch)
    {
        rotateInputRoles (channels[ch]);
        sums[ch].upOne = upOneSum[ch].sum();
        sums[ch].upTwo = upTwoSum[ch].sum();
        sums[ch].downOne = downOneSum[ch].sum();
        sums[ch].downTwo = downTwoSum[ch].sum();
    }
}
