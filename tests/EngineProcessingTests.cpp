/*
 * Tests for the octave engine's delay pool and band delays, and for the level-gain curve. A
 * prepared engine holds a pool whose size follows the rate, writes each input into it and hands
 * each band the input from its own delay back, where it appears in the band's previous-input role.
 * The tests drive processSample one sample at a time and read that role, the pool's write index
 * and the band delays.
 */
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "processor/LevelGain.h"
#include "tests/EngineTestSupport.h"

TEST (OctaveEngine, IsSilentBeforeItsFirstPrepare)
{
    // Not prepared, so the engine has no pool yet.
    AfxProcessor processor;
    auto& engine = processor.manager.engine;
    for (const double x : { 1.0, -0.5, 0.25 })
    {
        const Vec2 out = engine.processSample (Vec2 (x, -x), 2);
        EXPECT_EQ (out.lane0(), 0.0);
        EXPECT_EQ (out.lane1(), 0.0);
    }
    // With no pool, the engine stays in its clearing state and outputs zeros.
    EXPECT_TRUE (engine.getPool().isClearing());
    EXPECT_EQ (engine.getPool().getSize(), 0u);
}

TEST (OctaveEngine, PoolSizesAndBandDelaysFollowTheRate)
{
    // The pool size is two more than the Mem length at that rate: 552 + 2 = 554 at 44100.
    const struct { double rate; std::uint32_t poolSize; int band12; int band63; } rows[] = {
        { 44100.0, 554, 24, 533 },
        { 48000.0, 602, 27, 580 },
        { 96000.0, 1202, 54, 1161 },
    };
    for (const auto& row : rows)
    {
        PreparedEngine p (row.rate);
        EXPECT_EQ (p.engine.getPool().getSize(), row.poolSize) << row.rate;
        // Writing starts at the pool's last slot.
        EXPECT_EQ (p.engine.getPool().getWriteIndex(), row.poolSize - 1) << row.rate;
        EXPECT_EQ (p.engine.getBandDelay (12), row.band12) << row.rate;
        EXPECT_EQ (p.engine.getBandDelay (63), row.band63) << row.rate;
        // Bands 0 to 11 have no delay.
        for (std::size_t b = 0; b < 12; ++b)
            EXPECT_EQ (p.engine.getBandDelay (b), 0);
    }
    PreparedEngine at48k (48000.0);
    EXPECT_EQ (at48k.engine.getBandDelay (14), 91);
}

// The pool is read with a single wrap, which relies on every delay fitting
// inside the region at every rate that the Manager lets through.
TEST (OctaveEngine, EveryBandDelayFitsInsideThePoolAtEveryRate)
{
    for (const double rate : { 8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 88200.0, 176400.0, 192000.0 })
    {
        PreparedEngine p (rate);
        for (std::size_t b = 0; b < numBands; ++b)
            EXPECT_LT (static_cast<std::uint32_t> (p.engine.getBandDelay (b)) + p.engine.getMem().getStart(), p.engine.getPool().getSize()) << rate;
    }
}

// After each sample the band's input of that sample sits in its "previous
// input" role.
TEST (OctaveEngine, ImpulseReachesEachBandAfterItsDelay)
{
    PreparedEngine p (48000.0);
    int arrival[numBands];
    std::fill (std::begin (arrival), std::end (arrival), -1);

    // 700 samples cover the longest delay at 48 kHz, 580 samples for band 63.
    for (int n = 0; n < 700; ++n)
    {
        const double x = n == 0 ? 1.0 : 0.0;
        p.engine.processSample (Vec2 (x, -x), 2);
        for (std::size_t b = 0; b < numBands; ++b)
        {
            const double left = p.engine.getChannel (0).baseRoles.xPrev[b];
            const double right = p.engine.getChannel (1).baseRoles.xPrev[b];
            if (left != 0.0)
            {
                EXPECT_EQ (arrival[b], -1) << "band " << b << " saw the impulse twice";
                EXPECT_EQ (left, 1.0);
                EXPECT_EQ (right, -1.0);
                arrival[b] = n;
            }
        }
    }

    // Each band first sees the impulse exactly its band delay after it: zero for the first twelve
    // bands, 27 for band 12 and 580 for band 63.
    for (std::size_t b = 0; b < 12; ++b)
        EXPECT_EQ (arrival[b], 0) << b;
    EXPECT_EQ (arrival[12], 27);
    EXPECT_EQ (arrival[13], 60);
    EXPECT_EQ (arrival[63], 580);
}

TEST (OctaveEngine, EveryBandReadsItsExactDelayAcrossThePoolWrap)
{
    PreparedEngine p (44100.0);
    const auto size = static_cast<int> (p.engine.getPool().getSize());
    int wraps = 0;

    // Four pool lengths of input make the reads cross the wrap several times.
    for (int n = 0; n < 4 * size; ++n)
    {
        const auto before = p.engine.getPool().getWriteIndex();
        p.engine.processSample (Vec2 (n + 1.0, -(n + 1.0)), 2);
        // The write index otherwise moves down, so a rise marks a wrap.
        if (p.engine.getPool().getWriteIndex() > before)
            ++wraps;

        for (std::size_t b = 0; b < numBands; ++b)
        {
            const int age = p.engine.getBandDelay (b);
            // The inputs are n + 1, so a band delayed by age samples must hold n - age + 1, or
            // zero before its first input has reached it.
            const double expected = n >= age ? n - age + 1.0 : 0.0;
            ASSERT_EQ (p.engine.getChannel (0).baseRoles.xPrev[b], expected) << "sample " << n << " band " << b;
            ASSERT_EQ (p.engine.getChannel (1).baseRoles.xPrev[b], -expected) << "sample " << n << " band " << b;
        }
    }
    EXPECT_GE (wraps, 3);
}

TEST (LevelGain, IsSilentAtZeroUnityAtHalfAndDoubleAtFull)
{
    // A level of 0.5 is unity and 1.0 doubles; the loop checks that the gain rises strictly over a
    // hundred steps.
    EXPECT_EQ (levelGain (0.0f), 0.0);
    EXPECT_EQ (levelGain (0.5f), 1.0);
    EXPECT_EQ (levelGain (1.0f), 2.0);
    double last = 0.0;
    for (int i = 1; i <= 100; ++i)
    {
        const double g = levelGain (static_cast<float> (i) / 100.0f);
        EXPECT_GT (g, last);
        last = g;
    }
}
