#include "processor/OctaveEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

int roundedChoice (const juce::RangedAudioParameter* parameter)
{
    if (parameter == nullptr)
        return 0;

    return static_cast<int> (std::nearbyint (parameter->convertFrom0to1 (parameter->getValue())));
}

} // namespace

OctaveEngine::OctaveEngine (Manager* ownerToUse)
    : OctaveEngine (ownerToUse, bandQuadsSupported() ? runBandQuads : runBandPairs)
{
}

OctaveEngine::OctaveEngine (Manager* ownerToUse, BandLoop bandLoopToUse) : owner (ownerToUse), bandLoop (bandLoopToUse)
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
// The role rotations read one copy of the roles and write the other, never
// reading a role just written: vectorised copies of pointers that were just
// stored one by one would stall on store forwarding.

// The new output of each stage is the array of its oldest output.
CascadeRoles withOutputsRotated (const CascadeRoles& r)
{
    return { r.y1Prev2, r.x, r.xPrev, r.xPrev2, r.y1, r.y1Prev, r.y2Prev2, r.y2, r.y2Prev };
}

StageRoles withOutputsRotated (const StageRoles& r)
{
    return { r.yPrev2, r.x, r.xPrev, r.xPrev2, r.y, r.yPrev };
}

// The new input of each stage is the array of its oldest input.
CascadeRoles withInputsRotated (const CascadeRoles& r)
{
    return { r.y1, r.xPrev2, r.x, r.xPrev, r.y1Prev, r.y1Prev2, r.y2, r.y2Prev, r.y2Prev2 };
}

StageRoles withInputsRotated (const StageRoles& r)
{
    return { r.y, r.xPrev2, r.x, r.xPrev, r.yPrev, r.yPrev2 };
}

ChannelView viewWithOutputsRotated (ChannelState& channel)
{
    ChannelView view (channel);
    view.base = withOutputsRotated (channel.baseRoles);
    view.upOne = withOutputsRotated (channel.upOneRoles);
    view.upTwo = withOutputsRotated (channel.upTwoRoles);
    view.downOne = withOutputsRotated (channel.downOneRoles);
    view.downTwo = withOutputsRotated (channel.downTwoRoles);
    return view;
}

void storeWithInputsRotated (const ChannelView& view, ChannelState& channel)
{
    channel.baseRoles = withInputsRotated (view.base);
    channel.upOneRoles = withInputsRotated (view.upOne);
    channel.upTwoRoles = withInputsRotated (view.upTwo);
    channel.downOneRoles = withInputsRotated (view.downOne);
    channel.downTwoRoles = withInputsRotated (view.downTwo);
}
} // namespace

// Every stage of a processed channel runs in one pass over the bands: each
// band goes through the base bank and then the four voices. The bands are
// independent, and every voice sum still adds its bands in band order, lane
// by lane, so the result is that of running each stage over all bands in turn.
template <std::size_t numProcessed>
void OctaveEngine::processChannels (VoiceSums (&sums)[2])
{
    for (std::size_t ch = 0; ch < numProcessed; ++ch)
    {
        const ChannelView view = viewWithOutputsRotated (channels[ch]);
        const VoicePartialSums partial = bandLoop (view, coefficientRows);
        storeWithInputsRotated (view, channels[ch]);

        sums[ch].upOne = partial.upOne.sum();
        sums[ch].upTwo = partial.upTwo.sum();
        sums[ch].downOne = partial.downOne.sum();
        sums[ch].downTwo = partial.downTwo.sum();
    }
}
