#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/EngineTestSupport.h"
#include "tests/ReferenceBandLoop.h"

namespace
{
struct LoopCase
{
    const char* name;
    BandLoop loop;
    bool (*supported)();
    const char* missing; // why a processor may not run it
};

bool everywhere()
{
    return true;
}

const LoopCase loopCases[] = {
    { "Sse2Pairs", runBandPairs, everywhere, "" },
    { "AvxQuads", runBandQuads, bandQuadsSupported, "this processor or its operating system has no AVX" },
    { "Avx512Octets", runBandOctets, bandOctetsSupported,
      "this processor or its operating system has no AVX-512 F, DQ and VL" },
};

std::string loopName (const ::testing::TestParamInfo<LoopCase>& loopCase)
{
    return loopCase.param.name;
}

class EveryBandLoop : public ::testing::TestWithParam<LoopCase>
{
protected:
    void SetUp() override
    {
        if (! GetParam().supported())
            GTEST_SKIP() << GetParam().name << " skipped: " << GetParam().missing;
    }
};

std::uint64_t bitsOf (double x)
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

bool sameBits (Vec2 a, Vec2 b)
{
    return bitsOf (a.lane0()) == bitsOf (b.lane0()) && bitsOf (a.lane1()) == bitsOf (b.lane1());
}

// Every history array and accumulator of a channel, without the role pointers,
// which point into each engine's own arrays.
bool sameHistories (const ChannelState& a, const ChannelState& b)
{
    return std::memcmp (&a, &b, offsetof (ChannelState, baseRoles)) == 0;
}

// A long run that changes what the engine sees every block: noise, sines and
// exact silence (so that bands decay onto zeros of both signs) at random
// levels, one channel or two, new voice levels and filter choices, and a
// prepare halfway through.
class RandomRun
{
public:
    explicit RandomRun (double rateToUse, int seed) : rate (rateToUse), random (seed) {}

    Vec2 nextInput (int n)
    {
        const double t = n / rate;
        switch (signal)
        {
            case 0: return { amplitude * (random.nextDouble() * 2.0 - 1.0), amplitude * (random.nextDouble() - 0.5) };
            case 1: return { amplitude * std::sin (2.0 * pi * frequency * t), 0.0 };
            case 2: return { amplitude * std::sin (2.0 * pi * frequency * t), -amplitude * std::sin (2.0 * pi * 0.5 * frequency * t) };
            default: return { 0.0, 0.0 };
        }
    }

    // New conditions for the next block, the same for both engines.
    void changeBlock (PreparedEngine& p, OctaveEngine& a, OctaveEngine& b)
    {
        constexpr int numSignals = 4;
        signal = random.nextInt (numSignals);
        amplitude = 0.05 + random.nextDouble();
        frequency = 60.0 + random.nextDouble() * 3000.0;
        numChannels = random.nextInt (4) == 0 ? 1 : 2;

        if (random.nextInt (3) == 0)
            p.pinLevels (random.nextFloat(), random.nextFloat(), random.nextFloat(), random.nextFloat(), random.nextFloat());
        if (random.nextInt (4) == 0)
        {
            const int choice = random.nextInt (3);
            a.setLowPassChoice (choice);
            b.setLowPassChoice (choice);
        }
        if (random.nextInt (4) == 0)
        {
            const double cutoffs[] = { 5.0, 100.0, 300.0 };
            const double cutoff = cutoffs[random.nextInt (3)];
            a.setHighPassCutoff (cutoff);
            b.setHighPassCutoff (cutoff);
        }
    }

    int numChannels = 2;

private:
    static constexpr double pi = 3.141592653589793;
    double rate;
    juce::Random random;
    int signal = 0;
    double amplitude = 0.5, frequency = 220.0;
};
} // namespace

// Every loop must give exactly the output of the plain reference: the same
// operations on every band in the same order, and the same order of
// additions in every voice sum.
TEST_P (EveryBandLoop, GivesTheReferenceOutputBitForBit)
{
    constexpr int blockLength = 200;
    constexpr int numBlocks = 60;

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        PreparedEngine p (rate);
        p.pinLevels (0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
        const auto reference = std::make_unique<OctaveEngine> (&p.manager, runReferenceBands);
        const auto tested = std::make_unique<OctaveEngine> (&p.manager, GetParam().loop);
        reference->prepare();
        tested->prepare();

        RandomRun run (rate, 17);
        int mismatches = 0, firstMismatch = -1;
        for (int n = 0; n < blockLength * numBlocks; ++n)
        {
            if (n % blockLength == 0)
                run.changeBlock (p, *reference, *tested);
            if (n == blockLength * numBlocks / 2)
            {
                reference->prepare();
                tested->prepare();
            }

            const Vec2 x = run.nextInput (n);
            if (! sameBits (reference->processSample (x, run.numChannels), tested->processSample (x, run.numChannels)))
                if (mismatches++ == 0)
                    firstMismatch = n;
        }
        EXPECT_EQ (mismatches, 0) << rate << " Hz, first at sample " << firstMismatch;
        for (std::size_t ch = 0; ch < 2; ++ch)
            EXPECT_TRUE (sameHistories (reference->getChannel (ch), tested->getChannel (ch))) << rate << " Hz, channel " << ch;
    }
}

// The zero-crossing multiplier, seen through a bank that passes band 0 of
// the input straight through and a one-octave-down bank that does the same:
// its output is the multiplier times the band signal. The base bank's other
// coefficients are -0, so that zeros of either sign pass exactly too while
// the histories are not negative.
TEST_P (EveryBandLoop, StepsTheMultiplierAQuarterPerSignChangeWithAPeriodOfEight)
{
    const auto block = std::make_unique<BandBlock>();
    auto& base = block->coefficientRows[baseBank];
    base.b0[0] = 1.0;
    base.b2[0] = base.negA1[0] = base.negA2[0] = -0.0;
    block->coefficientRows[downOneBank].b0[0] = 1.0;
    for (auto& channel : block->channels)
    {
        OctaveEngine::initCascadeBuffers (channel.base, channel.baseRoles);
        for (auto [arrays, roles] : { std::pair { &channel.upOne, &channel.upOneRoles }, { &channel.upTwo, &channel.upTwoRoles },
                                      { &channel.downOne, &channel.downOneRoles }, { &channel.downTwo, &channel.downTwoRoles } })
            OctaveEngine::initStageBuffers (*arrays, *roles);
    }

    const int delays[numBands] = {};
    double pair[2] = {};
    auto step = [&] (double value) {
        pair[0] = value;
        pair[1] = 1.0;
        VoiceSums sums[2];
        GetParam().loop (*block, { pair, delays, 0, 1 }, 2, sums);
        EXPECT_EQ (block->channels[0].downOneRoles.xPrev[0], sums[0].downOne); // this sample's input, rotated
        return sums[0].downOne;
    };

    // The band signal starts from +0: a first positive value is no crossing.
    const double expected[] = { 0.0, 0.25, 0.5, 0.75, 1.0, -0.75, -0.5, -0.25, 0.0, 0.25 };
    double value = 1.0;
    for (const double multiplier : expected)
    {
        EXPECT_EQ (step (value), multiplier * value);
        value = -value;
    }
    EXPECT_EQ (block->channels[1].downAccumulators1[0], 0); // the right input never changed sign

    // A steady sign adds nothing: nine crossings so far.
    const double last = -value;
    EXPECT_EQ (step (last), 0.25 * last);
    EXPECT_EQ (block->channels[0].downAccumulators1[0], -(std::int64_t { 1 } << 61));

    // +0 to -0 counts as a crossing: eleven with the one to 1.
    for (const double x : { 1.0, 1.0, 0.0 })
        step (x);
    step (-0.0);
    EXPECT_EQ (block->channels[0].downAccumulators1[0], -(std::int64_t { 3 } << 61));
}

INSTANTIATE_TEST_SUITE_P (BandLoops, EveryBandLoop, ::testing::ValuesIn (loopCases), loopName);

// The engine's ordinary constructor runs one of the loops.
TEST (OctaveEngine, TheWidestLoopGivesTheReferenceOutput)
{
    PreparedEngine p (48000.0);
    p.pinLevels (0.6f, 0.7f, 0.8f, 0.9f, 0.4f);
    const auto reference = std::make_unique<OctaveEngine> (&p.manager, runReferenceBands);
    reference->prepare();

    RandomRun run (48000.0, 9);
    for (int n = 0; n < 2000; ++n)
    {
        const Vec2 x = run.nextInput (n);
        ASSERT_TRUE (sameBits (reference->processSample (x, 2), p.engine.processSample (x, 2))) << n;
    }
}
