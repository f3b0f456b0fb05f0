/*
 * Unit tests for the sample-rate registry, the one-pole high-pass, the resonance low-pass and the
 * two-lane integer-to-double conversion. The registry hands each registered part a new rate in one
 * call: Mem claims a run of slots starting at slot one, and each filter recomputes its
 * coefficients from the rate and the cutoff set before it. Several tests compare the low-pass bit
 * for bit against a plain one-lane copy of its recursion, so any change to its arithmetic order
 * shows up here.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "processor/AudioHpf1.h"
#include "processor/AudioResonanceFilter.h"
#include "processor/Mem.h"
#include "processor/SampleRateRegistry.h"
#include "tests/EngineTestSupport.h"

TEST (SampleRateRegistry, MemReservesItsRegionFromSlotOneAtEveryPass)
{
    // The lengths are 600 scaled by rate/48000 and rounded up: 44100 gives 551.25, so 552, and
    // 88200 gives 1102.5, so 1103.
    const struct { float rate; std::uint32_t length; } rows[] = {
        { 8000.0f, 100 },  { 22050.0f, 276 }, { 44100.0f, 552 },   { 48000.0f, 600 },
        { 88200.0f, 1103 }, { 96000.0f, 1200 }, { 192000.0f, 2400 },
    };
    SampleRateRegistry registry;
    Mem mem (&registry, 600.0f);
    AudioHpf1<double, 2> hpf;
    AudioResonanceFilter<double, 2> lpf;
    registry.add (&mem);
    registry.add (&hpf);
    registry.add (&lpf);

    // Each rate is applied twice, and the second pass must give the same region, so reapplying a
    // rate does not move Mem past the slots it already holds.
    for (const auto& row : rows)
        for (int pass = 0; pass < 2; ++pass)
        {
            registry.applySampleRateToAll (row.rate);
            EXPECT_EQ (mem.getStart(), 1u) << row.rate;
            EXPECT_EQ (mem.getLength(), row.length) << row.rate;
            EXPECT_EQ (mem.getEnd(), 1 + row.length) << row.rate;
            // Slot zero is never claimed and the end is one past the region's last slot, so the
            // next free slot is 1 + length + 1; at 48000 that is 602.
            EXPECT_EQ (registry.getNextFreeSlot(), 2 + row.length) << row.rate;
        }
}

TEST (SampleRateRegistry, IgnoresPartsBeyondItsCapacity)
{
    SampleRateRegistry registry;
    AudioHpf1<double, 2> hpf;
    // Registering the same part beyond the capacity must neither raise the count nor break the
    // rate pass that follows.
    for (std::uint32_t i = 0; i < SampleRateRegistry::capacity + 5; ++i)
        registry.add (&hpf);
    EXPECT_EQ (registry.getCount(), SampleRateRegistry::capacity);
    registry.applySampleRateToAll (48000.0f);
}

TEST (AudioHpf1, GlideStartsAtItsHundredHertzValue)
{
    AudioHpf1<double, 2> hpf;
    // The value is 1 - exp(-2π·100/48000) ≈ 0.0130047, the target-coefficient formula used below,
    // taken at 100 Hz and 48 kHz.
    EXPECT_DOUBLE_EQ (hpf.getGlide(), 0.013004668342324832);
    // With no cutoff set the cutoff reads zero, which the next test shows to be a pass-through.
    EXPECT_EQ (hpf.getCutoff(), 0.0);
}

TEST (AudioHpf1, WithoutCutoffPassesTheInputAndKeepsItsState)
{
    AudioHpf1<double, 2> hpf;
    hpf.applySampleRate (48000.0f);
    const Vec2 out = hpf.processSample (Vec2 (0.3, -0.7));
    EXPECT_EQ (out.lane0(), 0.3);
    EXPECT_EQ (out.lane1(), -0.7);
    // Neither the coefficient nor the state moves, so a later cutoff starts from an untouched
    // filter.
    EXPECT_EQ (hpf.getCoef(), 0.0);
    EXPECT_EQ (hpf.getState().lane0(), 0.0);
}

TEST (AudioHpf1, CoefficientGlidesToANewCutoffByTheGlideFractionPerSample)
{
    AudioHpf1<double, 2> hpf;
    hpf.setCutoff (5.0);
    hpf.applySampleRate (48000.0f);
    // At 48 kHz, 48000 samples is one second, enough for the glide to close the gap to within
    // 1e-15.
    for (int i = 0; i < 48000; ++i)
        hpf.processSample (Vec2());
    EXPECT_NEAR (hpf.getCoef(), hpf.getTargetCoef(), 1e-15);

    hpf.setCutoff (300.0);
    // The rate is reapplied after the cutoff change, before the target is read.
    hpf.applySampleRate (48000.0f);
    EXPECT_DOUBLE_EQ (hpf.getTargetCoef(), 1.0 - std::exp ((300.0 * -6.283185307179586) / 48000.0));

    double before = hpf.getCoef();
    for (int i = 0; i < 10; ++i)
    {
        hpf.processSample (Vec2());
        // Each sample moves the coefficient by the glide fraction of the remaining gap; the exact
        // comparison holds the order of operations to this formula bit for bit.
        const double expected = (hpf.getTargetCoef() - before) * hpf.getGlide() + before;
        EXPECT_EQ (hpf.getCoef(), expected);
        // The remaining gap shrinks by a factor of 1 - glide per sample, so after each sample
        // about 98.7% of it is left.
        EXPECT_NEAR ((hpf.getTargetCoef() - hpf.getCoef()) / (hpf.getTargetCoef() - before), 1.0 - 0.013004668342324832, 1e-9);
        before = hpf.getCoef();
    }
}

TEST (Filters, ConstantInputSettlesToZeroThroughTheHighPassAndToItselfThroughTheLowPass)
{
    for (const float rate : { 44100.0f, 48000.0f })
    {
        AudioHpf1<double, 2> hpf;
        AudioResonanceFilter<double, 2> lpf;
        hpf.setCutoff (100.0);
        lpf.setCutoff (2560.0);
        hpf.applySampleRate (rate);
        lpf.applySampleRate (rate);
        Vec2 high, low;
        // After one second of the same input, the high-pass has removed the constant and the
        // low-pass returns it, in both lanes and at both rates.
        for (int i = 0; i < 48000; ++i)
        {
            high = hpf.processSample (Vec2 (0.5, -0.25));
            low = lpf.processSample (Vec2 (0.5, -0.25));
        }
        EXPECT_NEAR (high.lane0(), 0.0, 1e-9);
        EXPECT_NEAR (high.lane1(), 0.0, 1e-9);
        EXPECT_NEAR (low.lane0(), 0.5, 1e-12);
        EXPECT_NEAR (low.lane1(), -0.25, 1e-12);
    }
}

TEST (AudioResonanceFilter, FrequencyCoefficientIsTheSmallAngleValue)
{
    AudioResonanceFilter<double, 2> lpf;
    // Before any rate or cutoff is applied, w is 0.5 and damping is 0.6f widened to double, which
    // is why it is not exactly 0.6.
    EXPECT_EQ (lpf.getW(), 0.5);
    EXPECT_EQ (lpf.getDamping(), 0.6000000238418579);

    lpf.setCutoff (22000.0);
    lpf.applySampleRate (48000.0f);
    // 22000 Hz gives 5500·2π/48000 ≈ 0.71995, and at 44100 ≈ 0.78362; both rates lie above the
    // point where the recursion stops decaying, so the plain value is kept.
    EXPECT_DOUBLE_EQ (lpf.getW(), 0.7199483164476609);
    lpf.applySampleRate (44100.0f);
    EXPECT_DOUBLE_EQ (lpf.getW(), 0.7836172151811275);

    lpf.setCutoff (3400.0);
    lpf.applySampleRate (8000.0f);
    EXPECT_DOUBLE_EQ (lpf.getW(), ((3400.0 * 0.25) * 6.283185307179586) / 8000.0);
}

TEST (AudioResonanceFilter, WithoutCutoffPassesTheInputExactly)
{
    AudioResonanceFilter<double, 2> lpf;
    lpf.applySampleRate (48000.0f);
    for (const double x : { 0.25, -0.125, 0.7 })
    {
        const Vec2 out = lpf.processSample (Vec2 (x, -x));
        EXPECT_EQ (out.lane0(), x);
        EXPECT_EQ (out.lane1(), -x);
    }
}

namespace
{
// The recursion with the small-angle coefficient and no guard against growth, one lane.
struct PlainResonanceFilter
{
    // The coefficient uses a quarter of the cutoff because the recursion runs four times per input
    // sample, an effective rate four times the real one.
    PlainResonanceFilter (double cutoff, float rate)
        : w (((cutoff * 0.25) * 6.283185307179586) / static_cast<double> (rate))
    {
    }

    double processSample (double x)
    {
        // Each pass updates low from the old band, then high from the new low, then band from the
        // new high; the order must match the engine's for the bit-exact comparison.
        for (int i = 0; i < 4; ++i)
        {
            low = low + w * band;
            high = (x - damping * band) - low;
            band = band + w * high;
        }
        return low;
    }

    const double w;
    // Built from 0.6f, so it equals the engine filter's damping exactly rather than the double
    // 0.6.
    const double damping = static_cast<double> (0.6f);
    double low = 0.0, high = 0.0, band = 0.0;
};
} // namespace

// Wherever the recursion decays, the filter is the plain one, to the bit:
// 22000 Hz just above and well above the rate where it stops decaying (about
// 23.2 kHz), and the two real cutoffs at the lowest rate.
TEST (AudioResonanceFilter, KeepsItsCoefficientWhereverTheRecursionDecays)
{
    const struct { double cutoff; float rate; } cases[] = {
        { 22000.0, 23250.0f }, { 22000.0, 24000.0f }, { 22000.0, 32000.0f }, { 22000.0, 44100.0f },
        { 3400.0, 8000.0f },   { 2560.0, 8000.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.cutoff) + " Hz at " + juce::String (c.rate));
        AudioResonanceFilter<double, 2> lpf;
        lpf.setCutoff (c.cutoff);
        lpf.applySampleRate (c.rate);
        PlainResonanceFilter left (c.cutoff, c.rate), right (c.cutoff, c.rate);
        // Exact equality, not nearness, because any rounding difference in the coefficient would
        // spread into every later sample.
        EXPECT_EQ (lpf.getW(), left.w);

        // A fixed seed gives the same noise in every case, so a failure repeats.
        juce::Random random (5);
        for (int i = 0; i < 2 * static_cast<int> (c.rate); ++i)
        {
            const double x = random.nextDouble() * 2.0 - 1.0;
            // The right lane gets half the left input and is checked against its own plain filter,
            // so the lanes must not share state.
            const Vec2 out = lpf.processSample (Vec2 (x, 0.5 * x));
            ASSERT_EQ (out.lane0(), left.processSample (x)) << "sample " << i;
            ASSERT_EQ (out.lane1(), right.processSample (0.5 * x)) << "sample " << i;
        }
    }
}

// Below about 23.2 kHz the widest choice (22000 Hz) would make the recursion
// grow; there its coefficient is held where the filter stays stable.
TEST (AudioResonanceFilter, StaysBoundedAt22000HzOnLowRates)
{
    for (const float rate : { 8000.0f, 11025.0f, 16000.0f, 22050.0f, 23200.0f })
    {
        AudioResonanceFilter<double, 2> lpf;
        lpf.setCutoff (22000.0);
        lpf.applySampleRate (rate);
        // At every rate up to 23200 Hz the coefficient must be exactly the fallback, not the plain
        // value.
        EXPECT_EQ (lpf.getW(), (AudioResonanceFilter<double, 2>::fallbackW)) << rate;

        double peak = 0.0;
        juce::Random random (7);
        for (int i = 0; i < 5 * static_cast<int> (rate); ++i)
        {
            const double x = random.nextDouble() * 2.0 - 1.0;
            peak = std::max (peak, std::abs (lpf.processSample (Vec2 (x, -x)).lane0()));
        }
        // Five seconds of full-scale noise must stay under a peak of 4.
        EXPECT_LT (peak, 4.0) << rate;
    }
}

TEST (Vec2i, ConversionToDoubleIsCorrectlyRoundedInBothLanes)
{
    // The values include magnitudes past 2^53, where not every integer has a double (2^53 + 1, for
    // example), and both extreme int64 values, so the conversion must round exactly as the
    // language's own cast does.
    const std::int64_t values[] = { 0, 1, -1, std::int64_t { 1 } << 61, -(std::int64_t { 1 } << 61),
                                    std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                    (std::int64_t { 1 } << 53) + 1, -((std::int64_t { 1 } << 60) + 12345),
                                    0x123456789abcdefLL, -0x7edcba9876543211LL };
    for (const auto a : values)
        for (const auto b : values)
        {
            // Aligned to 16 bytes, the width of two 64-bit lanes.
            alignas (16) std::int64_t pair[2] = { a, b };
            const Vec2 converted = Vec2i::load (pair).toDouble();
            EXPECT_EQ (converted.lane0(), static_cast<double> (a));
            EXPECT_EQ (converted.lane1(), static_cast<double> (b));
        }
}
