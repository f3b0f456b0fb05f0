/*
 * Builds and runs the band engine. prepare designs each bank's filters at the owner's rate and
 * loads each bank's band range into its coefficient rows. It also clears both channels, rescales
 * the band delays and retunes both output filters from the current choices. The registry then
 * places mem before the pool is reallocated. processSample writes each input pair into the pool
 * inside mem's region, runs the band loop over it, and scales each voice by its level and trim.
 */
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

// A missing parameter gives choice 0. Otherwise the normalised value is mapped to its index and
// rounded, so 0.5 on a five-item choice gives 2.
int roundedChoice (const juce::RangedAudioParameter* parameter)
{
    if (parameter == nullptr)
        return 0;

    return static_cast<int> (std::nearbyint (parameter->convertFrom0to1 (parameter->getValue())));
}

} // namespace

OctaveEngine::OctaveEngine (Manager* ownerToUse)
    : OctaveEngine (ownerToUse, widestBandLoop())
{
}

OctaveEngine::OctaveEngine (Manager* ownerToUse, BandLoop bandLoopToUse) : owner (ownerToUse), bandLoop (bandLoopToUse)
{
    // mem takes its start slot from this registry when the rate is applied.
    registry.add (&mem);
    registry.add (&hpf);
    registry.add (&lpf);
}

//==============================================================================
void OctaveEngine::prepare()
{
    bands.deriveOddBands();
    designBandFilters (designBanks, bands.rows, static_cast<double> (owner->sampleRate));

    // last is exclusive, so {1, 57} loads bands 1 to 56; the bank's other rows are not written
    // here.
    for (std::size_t bank = 0; bank < numBanks; ++bank)
        loadCoefficientRows (designBanks[bank], block.coefficientRows[bank], loadedBands[bank].first, loadedBands[bank].last);

    for (auto& channel : block.channels)
        resetChannel (channel);

    // The result is truncated: at 44100 the ratio is 0.91875, so a 10-sample delay becomes 9.
    computeBandDelays();

    hpf.resetState();
    // The cutoffs are read from the parameters here, since parameterChanged fires only on a
    // change.
    hpf.setCutoff (highPassCutoffForChoice (roundedChoice (owner->parameterBlock.hpfParameter)));
    hpf.applySampleRate (owner->sampleRate);

    lpf.resetState();
    lpf.setCutoff (lowPassCutoffForChoice (roundedChoice (owner->parameterBlock.lpfParameter)));
    lpf.applySampleRate (owner->sampleRate);

    // The rate reaches mem, fixing its start and length, before the pool is reallocated.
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
    // While the pool is clearing, no state moves and a default pair is returned.
    if (pool.isClearing())
        return {};

    pool.advance();
    pool.store (pool.wrap (pool.getWriteIndex() + mem.getStart()), input);

    // A count below 2 processes the left channel only; the right voices are 0.
    VoiceSums sums[2];
    // This is the same position as the write above, left unwrapped, and it travels with the pool
    // size.
    const BandInputs inputs { pool.getPairs(), bandDelay, mem.getStart() + pool.getWriteIndex(), pool.getSize() };
    bandLoop (block, inputs, numChannels >= 2 ? 2 : 1, sums);

    const auto& levels = owner->parameterBlock;
    const Vec2 dry = input * Vec2::broadcast (levelGain (levels.dry.current));
    // p12 sets one octave up, p24 two up, m12 one down and m24 two down.
    const Vec2 upOne = Vec2 (sums[0].upOne, sums[1].upOne) * Vec2::broadcast (levelGain (levels.p12.current) * upOneTrim);
    const Vec2 upTwo = Vec2 (sums[0].upTwo, sums[1].upTwo) * Vec2::broadcast (levelGain (levels.p24.current) * upTwoTrim);
    const Vec2 downOne = Vec2 (sums[0].downOne, sums[1].downOne) * Vec2::broadcast (levelGain (levels.m12.current) * downOneTrim);
    const Vec2 downTwo = Vec2 (sums[0].downTwo, sums[1].downTwo) * Vec2::broadcast (levelGain (levels.m24.current) * downTwoTrim);

    const Vec2 wet = ((upTwo + upOne) + downOne) + downTwo;
    // The wet sum is low-passed and then high-passed; the dry part goes around both filters.
    return dry + hpf.processSample (lpf.processSample (wet));
}
