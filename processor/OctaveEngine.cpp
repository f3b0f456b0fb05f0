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

// The zero-crossing multiplier: each crossing adds -2^61 to a 64-bit
// accumulator that wraps around, and the multiplier is the accumulator times
// -2^-63. It steps by a quarter per crossing through 0, .25, .5, .75, 1,
// -.75, -.5, -.25, so it completes one cycle every four periods of the band.
constexpr std::int64_t crossingStep = -(std::int64_t { 1 } << 61);
constexpr double accumulatorScale = -1.0 / 9223372036854775808.0; // -2^-63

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

// y = b0 x + b2 x[n-2] + (-a1) y[n-1] + (-a2) y[n-2], added in that order.
inline Vec2 biquad (const CoefficientRows& c, std::size_t b, Vec2 x, Vec2 xPrev2, Vec2 yPrev, Vec2 yPrev2)
{
    return ((Vec2::load (c.b0 + b) * x + Vec2::load (c.b2 + b) * xPrev2) + Vec2::load (c.negA1 + b) * yPrev)
           + Vec2::load (c.negA2 + b) * yPrev2;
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

    VoiceSums sums[2];
    const int processedChannels = numChannels >= 2 ? 2 : 1;
    for (int c = 0; c < processedChannels; ++c)
        sums[c] = processChannel (channels[c]);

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

OctaveEngine::VoiceSums OctaveEngine::processChannel (ChannelState& channel)
{
    baseBankStage (channel);
    const double* const bandSignal = channel.baseRoles.y2;

    VoiceSums sums;
    sums.upOne = octaveUpStage (coefficientRows[upOneBank], bandSignal, channel.upOneRoles);
    sums.upTwo = octaveUpStage (coefficientRows[upTwoBank], channel.upOneRoles.y, channel.upTwoRoles);
    sums.downOne = octaveDownStage (coefficientRows[downOneBank], bandSignal, channel.baseRoles.y2Prev,
                                    channel.downOneRoles, channel.downAccumulators1);
    sums.downTwo = octaveDownStage (coefficientRows[downTwoBank], channel.downOneRoles.y, channel.downOneRoles.yPrev,
                                    channel.downTwoRoles, channel.downAccumulators2);
    return sums;
}

// Two identical band-pass stages in series give the band signal of every voice.
void OctaveEngine::baseBankStage (ChannelState& channel)
{
    CascadeRoles& r = channel.baseRoles;
    rotate (r.y1, r.y1Prev, r.y1Prev2);
    rotate (r.y2, r.y2Prev, r.y2Prev2);

    const CoefficientRows& c = coefficientRows[baseBank];
    for (std::size_t b = 0; b < numBands; b += simdStep)
    {
        const Vec2 y1Prev2 = Vec2::load (r.y1Prev2 + b);
        const Vec2 y1 = biquad (c, b, Vec2::load (r.x + b), Vec2::load (r.xPrev2 + b), Vec2::load (r.y1Prev + b), y1Prev2);
        y1.store (r.y1 + b);

        const Vec2 y2 = biquad (c, b, y1, y1Prev2, Vec2::load (r.y2Prev + b), Vec2::load (r.y2Prev2 + b));
        y2.store (r.y2 + b);
    }

    rotate (r.x, r.xPrev, r.xPrev2);
}

// Full-wave rectification doubles each band's frequency; the bank filters the
// product around the doubled centre.
double OctaveEngine::octaveUpStage (const CoefficientRows& c, const double* source, StageRoles& r)
{
    rotate (r.y, r.yPrev, r.yPrev2);

    Vec2 sum;
    for (std::size_t b = 0; b < numBands; b += simdStep)
    {
        const Vec2 x = Vec2::load (source + b).abs();
        x.store (r.x + b);

        const Vec2 y = biquad (c, b, x, Vec2::load (r.xPrev2 + b), Vec2::load (r.yPrev + b), Vec2::load (r.yPrev2 + b));
        y.store (r.y + b);
        sum += y;
    }

    rotate (r.x, r.xPrev, r.xPrev2);
    return sum.sum();
}

double OctaveEngine::octaveDownStage (const CoefficientRows& c, const double* current, const double* previous,
                                      StageRoles& r, std::int64_t* accumulators)
{
    rotate (r.y, r.yPrev, r.yPrev2);

    const Vec2i step = Vec2i::broadcast (crossingStep);
    const Vec2 scale = Vec2::broadcast (accumulatorScale);

    Vec2 sum;
    for (std::size_t b = 0; b < numBands; b += simdStep)
    {
        const Vec2 now = Vec2::load (current + b);

        // Differing sign bits (+0 and -0 included) make a crossing.
        const Vec2i crossed = (Vec2i::bitsOf (now) ^ Vec2i::bitsOf (Vec2::load (previous + b))).signMask();
        const Vec2i accumulator = Vec2i::load (accumulators + b) + (crossed & step);
        accumulator.store (accumulators + b);

        const Vec2 x = accumulator.toDouble() * scale * now;
        x.store (r.x + b);

        const Vec2 y = biquad (c, b, x, Vec2::load (r.xPrev2 + b), Vec2::load (r.yPrev + b), Vec2::load (r.yPrev2 + b));
        y.store (r.y + b);
        sum += y;
    }

    rotate (r.x, r.xPrev, r.xPrev2);
    return sum.sum();
}
