/*
 * Checks that LockFreeRandom produces the same nextFloat draws as juce::Random from the same seed,
 * and that under concurrent use each step of that sequence goes to exactly one caller. Both tests
 * compare against juceDraws, which runs a fresh juce::Random to get the reference sequence.
 */
#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "processor/LockFreeRandom.h"

namespace
{
// Seeds include zero, negative values and the smallest int64, so sign handling and the end of the
// range are checked against the reference.
const juce::int64 seeds[] = { 0, 1, -1, 0x5deece66dLL, 0x123456789abcdefLL, std::numeric_limits<juce::int64>::min() };

std::vector<float> juceDraws (juce::int64 seed, int count)
{
    juce::Random reference (seed);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back (reference.nextFloat());
    return draws;
}

// On one thread it is JUCE's generator, draw for draw.
TEST (LockFreeRandom, DrawsWhatJucesGeneratorDrawsFromTheSameSeed)
{
    constexpr int draws = 10000;
    for (const auto seed : seeds)
    {
        SCOPED_TRACE (seed);
        LockFreeRandom random (seed);
        const auto expected = juceDraws (seed, draws);
        for (int i = 0; i < draws; ++i)
        {
            const float value = random.nextFloat();
            // Equality is exact, not within a tolerance, so the draws must match bit for bit; the
            // streamed index shows the first draw that differs.
            ASSERT_EQ (value, expected[static_cast<size_t> (i)]) << i;
            ASSERT_GE (value, 0.0f);
            ASSERT_LT (value, 1.0f);
        }
    }
}

// Threads drawing at once share the sequence out: every step of the generator
// goes to exactly one draw, none is lost or drawn twice.
TEST (LockFreeRandom, ThreadsDrawingAtOnceEachTakeTheirOwnSteps)
{
    constexpr int threadCount = 4;
    constexpr int drawsEach = 20000;
    constexpr juce::int64 seed = 0x2545f4914f6cdd1dLL;

    LockFreeRandom random (seed);
    std::vector<std::vector<float>> drawn (threadCount);
    std::vector<std::thread> threads;
    for (auto& values : drawn)
        threads.emplace_back ([&random, &values] {
            for (int i = 0; i < drawsEach; ++i)
                values.push_back (random.nextFloat());
        });
    for (auto& thread : threads)
        thread.join();

    std::vector<float> all;
    for (const auto& values : drawn)
        all.insert (all.end(), values.begin(), values.end());
    // Sorting both sides removes the order in which the threads interleaved, so equality compares
    // the pooled draws with the first 4 * 20000 = 80000 reference draws: a step lost or taken
    // twice leaves one value missing or extra.
    auto expected = juceDraws (seed, threadCount * drawsEach);
    std::sort (all.begin(), all.end());
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (all, expected);
}
} // namespace
