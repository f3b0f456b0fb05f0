#include <cstdint>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "tests/EngineTestSupport.h"

namespace
{
constexpr double pi = 3.141592653589793;
constexpr int noiseLength = 2500;
constexpr int sineLength = 2500;

std::uint64_t bitsOf (double x)
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

// Noise first, then sines in a few bands (with a silent right channel for a
// while, so that bands decay and sit on exact zeros of both signs).
Vec2 inputAt (int n, double rate, juce::Random& random)
{
    if (n < noiseLength)
        return { random.nextDouble() * 2.0 - 1.0, random.nextDouble() - 0.5 };

    const double t = n / rate;
    const double right = n < noiseLength + sineLength / 2 ? 0.0 : 0.8 * std::sin (2.0 * pi * 97.0 * t);
    return { 0.6 * std::sin (2.0 * pi * 220.0 * t) + 0.3 * std::sin (2.0 * pi * 1375.0 * t), right };
}

struct Levels
{
    float dry, m24, m12, p12, p24;
};
} // namespace

// The AVX loop, four bands per step, must give exactly the output of the SSE2
// loop, two bands per step: same per-band operations, same order of additions
// in every voice sum. Every output sample is compared bit for bit.
TEST (OctaveEngine, BandLoopsGiveBitIdenticalOutput)
{
    if (! bandQuadsSupported())
        GTEST_SKIP() << "this processor has no AVX";

    const Levels levelSets[] = {
        { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f },
        { 0.75f, 1.0f, 0.3f, 0.9f, 0.1f },
        { 0.0f, 0.2f, 1.0f, 0.0f, 0.65f },
    };

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const int numChannels : { 1, 2 })
            for (const auto& levels : levelSets)
            {
                PreparedEngine p (rate);
                p.pinLevels (levels.dry, levels.m24, levels.m12, levels.p12, levels.p24);
                const auto pairs = std::make_unique<OctaveEngine> (&p.manager, runBandPairs);
                const auto quads = std::make_unique<OctaveEngine> (&p.manager, runBandQuads);
                pairs->prepare();
                quads->prepare();

                juce::Random random (5);
                int mismatches = 0;
                for (int n = 0; n < noiseLength + sineLength; ++n)
                {
                    const Vec2 x = inputAt (n, rate, random);
                    const Vec2 expected = pairs->processSample (x, numChannels);
                    const Vec2 actual = quads->processSample (x, numChannels);
                    if (bitsOf (expected.lane0()) != bitsOf (actual.lane0()) || bitsOf (expected.lane1()) != bitsOf (actual.lane1()))
                        ++mismatches;
                }
                EXPECT_EQ (mismatches, 0) << rate << " Hz, " << numChannels << " channel(s), dry level " << levels.dry;
            }
}

// The engine's ordinary constructor runs the wider loop where it can.
TEST (OctaveEngine, BandLoopsAgreeWithTheDefaultEngine)
{
    PreparedEngine p (48000.0);
    p.pinLevels (0.6f, 0.7f, 0.8f, 0.9f, 0.4f);
    const auto pairs = std::make_unique<OctaveEngine> (&p.manager, runBandPairs);
    pairs->prepare();

    juce::Random random (9);
    for (int n = 0; n < noiseLength; ++n)
    {
        const Vec2 x = inputAt (n, 48000.0, random);
        const Vec2 expected = pairs->processSample (x, 2);
        const Vec2 actual = p.engine.processSample (x, 2);
        ASSERT_EQ (bitsOf (expected.lane0()), bitsOf (actual.lane0())) << n;
        ASSERT_EQ (bitsOf (expected.lane1()), bitsOf (actual.lane1())) << n;
    }
}
