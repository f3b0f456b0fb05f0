#include <gtest/gtest.h>

#include "tests/EngineTestSupport.h"

namespace
{
constexpr double rate = 48000.0;
constexpr double inputFrequency = 440.0;

struct VoiceCase
{
    const char* name;
    float m24, m12, p12, p24;
    double expectedFrequency;
};

// Runs a sine of inputFrequency through the engine with the given levels and
// returns the left output once the bands have settled.
std::vector<double> sineResponse (const VoiceCase& voice)
{
    PreparedEngine p (rate);
    p.pinLevels (0.0f, voice.m24, voice.m12, voice.p12, voice.p24);

    const int settle = static_cast<int> (rate);
    const int measured = static_cast<int> (rate / 2);
    std::vector<double> out;
    out.reserve (static_cast<std::size_t> (measured));
    for (int n = 0; n < settle + measured; ++n)
    {
        const double x = 0.5 * std::sin (2.0 * 3.141592653589793 * inputFrequency * n / rate);
        const Vec2 y = p.engine.processSample (Vec2 (x, x), 2);
        EXPECT_EQ (y.lane0(), y.lane1());
        if (n >= settle)
            out.push_back (y.lane0());
    }
    return out;
}
} // namespace

// Each octave voice alone turns a sine into its own octave: the power at the
// voice's frequency stands well above the input frequency and the other
// voices' frequencies.
TEST (OctaveVoices, EachVoiceAloneMovesASineByItsOctaves)
{
    const VoiceCase voices[] = {
        { "+1", 0.0f, 0.0f, 1.0f, 0.0f, 2.0 * inputFrequency },
        { "+2", 0.0f, 0.0f, 0.0f, 1.0f, 4.0 * inputFrequency },
        { "-1", 0.0f, 1.0f, 0.0f, 0.0f, inputFrequency / 2.0 },
        { "-2", 1.0f, 0.0f, 0.0f, 0.0f, inputFrequency / 4.0 },
        { "-1 at unity", 0.0f, 0.5f, 0.0f, 0.0f, inputFrequency / 2.0 },
    };
    // The other octaves must lie at least 10 dB below; the zero-crossing
    // stages also leave mixing products beside their octave (3/4 and 5/4 of
    // the input), which the bank keeps at least 5 dB below it.
    const struct { double frequency; double margin; } others[] = {
        { inputFrequency / 4.0, 10.0 },       { inputFrequency / 2.0, 10.0 }, { inputFrequency, 10.0 },
        { 2.0 * inputFrequency, 10.0 },       { 4.0 * inputFrequency, 10.0 },
        { 0.75 * inputFrequency, 3.16 },      { 1.25 * inputFrequency, 3.16 },
    };

    for (const auto& voice : voices)
    {
        const auto out = sineResponse (voice);
        const double target = powerAt (out, voice.expectedFrequency, rate);
        EXPECT_GT (target, 0.0) << voice.name;
        for (const auto& other : others)
        {
            if (other.frequency != voice.expectedFrequency)
            {
                EXPECT_GT (target, other.margin * powerAt (out, other.frequency, rate))
                    << voice.name << " against " << other.frequency << " Hz";
            }
        }
    }
}

TEST (OctaveVoices, AllVoicesAtZeroAreSilent)
{
    const auto out = sineResponse ({ "none", 0.0f, 0.0f, 0.0f, 0.0f, 0.0 });
    for (const double y : out)
        ASSERT_EQ (y, 0.0);
}

// Level 50 on the dry voice alone is unity gain: once the fades have settled
// the whole processor hands the input back bit for bit.
TEST (OctaveVoices, DryAloneAtLevel50PassesTheInputUnchanged)
{
    PreparedEngine p (rate);
    p.pinLevels (0.5f, 0.0f, 0.0f, 0.0f, 0.0f);

    juce::Random random (11);
    for (int n = 0; n < 6000; ++n)
    {
        const double left = random.nextFloat() * 2.0f - 1.0f;
        const double right = random.nextFloat() * 2.0f - 1.0f;
        const Vec2 out = p.manager.processSample (Vec2 (left, right), 2);
        if (n > 2100)
        {
            ASSERT_EQ (out.lane0(), left) << n;
            ASSERT_EQ (out.lane1(), right) << n;
        }
    }
    EXPECT_EQ (p.manager.resetFader.state.load(), ResetFader::steady);
}

TEST (OctaveVoices, WithOneChannelOnlyTheLeftVoicesSound)
{
    PreparedEngine p (rate);
    p.pinLevels (0.5f, 0.0f, 0.0f, 1.0f, 0.0f);
    double leftEnergy = 0.0;
    for (int n = 0; n < 12000; ++n)
    {
        const double x = 0.5 * std::sin (2.0 * 3.141592653589793 * inputFrequency * n / rate);
        const Vec2 out = p.engine.processSample (Vec2 (x, x), 1);
        leftEnergy += (out.lane0() - x) * (out.lane0() - x);
        // The right lane carries the dry input and the filters' response to silence.
        ASSERT_EQ (out.lane1(), x) << n;
    }
    EXPECT_GT (leftEnergy, 1.0);
}
