/*
 * Checks the band table and band-pass design that an engine holds after it is prepared at a given
 * rate. The tests cover the odd bands derived from their neighbours, the coefficients of each bank
 * against expected values, and which bands each bank loads into its coefficient rows. They also
 * check that a second prepare repeats every byte, that designs at or above half the rate are
 * silenced, and how the arrays are aligned. Most tests build a PreparedEngine and read its state
 * only through the engine's getters.
 */
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/EngineTestSupport.h"

namespace
{
// The tolerance scales with the expected magnitude: 5e-9 on 849.630659 allows about 4.2e-6. An
// expected value of zero would demand an exact zero.
void expectSignificant (double actual, double expected, double relative, const char* what)
{
    EXPECT_NEAR (actual, expected, std::abs (expected) * relative) << what;
}

bool isAlignedForVectors (const void* p)
{
    // An address passes when it is a whole multiple of bandArrayAlignment.
    return reinterpret_cast<std::uintptr_t> (p) % bandArrayAlignment == 0;
}
} // namespace

TEST (BandTable, OddBandsAreDerivedToFillTheGapsBetweenTheirNeighbours)
{
    PreparedEngine p (48000.0);
    const struct { std::size_t band; double centre; double q; } rows[] = {
        { 1, 98.971646, 6.36878521 },   { 3, 130.21301, 8.37413988 },   { 11, 255.955189, 14.9268758 },
        { 31, 849.630659, 17.7556698 }, { 61, 3725.77872, 22.1619064 }, { 63, 4068.542806, 23.30364023 },
    };
    for (const auto& row : rows)
    {
        const BandRow& band = p.engine.getBands().rows[row.band];
        expectSignificant (band.centreHz, row.centre, 5e-9, "centre");
        expectSignificant (band.q, row.q, 5e-9, "q");
    }
    // Even rows are never rewritten.
    EXPECT_EQ (p.engine.getBands().rows[2].centreHz, 114.5908817);
    EXPECT_EQ (p.engine.getBands().rows[62].q, 23.15657885);
}

TEST (BandDesign, CoefficientsAt48000MatchTheCookbookBandPass)
{
    PreparedEngine p (48000.0);
    const struct { Bank bank; std::size_t band; double b0, a1, a2; } rows[] = {
        { baseBank, 0, 0.001021614152, -1.997837924, 0.9979567717 },
        { baseBank, 63, 0.01077681469, -1.704440432, 0.9784463706 },
        { upOneBank, 0, 0.002884002626, -1.993757505, 0.9942319947 },
        { downOneBank, 0, 0.001701556643, -1.996567195, 0.9965968867 },
        { downTwoBank, 1, 0.0002542094316, -1.999481094, 0.9994915811 },
    };
    for (const auto& row : rows)
    {
        const auto& c = p.engine.getDesignBank (row.bank)[row.band];
        expectSignificant (c.b0, row.b0, 5e-10, "b0");
        // A band-pass with no middle feedforward term: b1 is exactly zero and b2 is exactly the
        // negated b0.
        EXPECT_EQ (c.b2, -c.b0);
        EXPECT_EQ (c.b1, 0.0);
        expectSignificant (c.a1, row.a1, 5e-10, "a1");
        expectSignificant (c.a2, row.a2, 5e-10, "a2");

        // The loaded rows store the feedback terms negated. Exact equality shows that loading does
        // nothing but flip the sign.
        const auto& loaded = p.engine.getCoefficientRows (row.bank);
        EXPECT_EQ (loaded.b0[row.band], c.b0);
        EXPECT_EQ (loaded.b2[row.band], c.b2);
        EXPECT_EQ (loaded.negA1[row.band], -c.a1);
        EXPECT_EQ (loaded.negA2[row.band], -c.a2);
    }
}

TEST (BandDesign, BandsOutsideEachBanksRangeAreZeroInAllFourRows)
{
    PreparedEngine p (48000.0);
    const struct { Bank bank; std::size_t first, last; } loaded[] = {
        { baseBank, 0, 64 }, { upOneBank, 0, 60 }, { upTwoBank, 0, 45 }, { downOneBank, 0, 64 }, { downTwoBank, 1, 57 },
    };
    for (const auto& range : loaded)
    {
        const auto& rows = p.engine.getCoefficientRows (range.bank);
        for (std::size_t b = 0; b < numBands; ++b)
        {
            // Ranges are half open, so upTwoBank loads bands 0 to 44 and downTwoBank leaves band 0
            // zero.
            const bool inRange = b >= range.first && b < range.last;
            for (const double* row : { rows.b0, rows.b2, rows.negA1, rows.negA2 })
                EXPECT_EQ (row[b] != 0.0, inRange) << "bank " << range.bank << " band " << b;
        }
    }
}

TEST (BandDesign, SecondPrepareAtTheSameRateIsBitIdentical)
{
    PreparedEngine p (44100.0);
    const BandTable bands = p.engine.getBands();
    DesignBank banks[numBanks];
    CoefficientRows rows[numBanks];
    for (std::size_t b = 0; b < numBanks; ++b)
    {
        // Copies of the whole design banks and rows, taken before the second prepare, so memcmp
        // can compare every byte afterwards.
        std::memcpy (&banks[b], &p.engine.getDesignBank (Bank (b)), sizeof (DesignBank));
        rows[b] = p.engine.getCoefficientRows (Bank (b));
    }

    p.engine.prepare();

    EXPECT_EQ (std::memcmp (&bands, &p.engine.getBands(), sizeof (BandTable)), 0);
    for (std::size_t b = 0; b < numBanks; ++b)
    {
        EXPECT_EQ (std::memcmp (&banks[b], &p.engine.getDesignBank (Bank (b)), sizeof (DesignBank)), 0);
        EXPECT_EQ (std::memcmp (&rows[b], &p.engine.getCoefficientRows (Bank (b)), sizeof (CoefficientRows)), 0);
    }
}

// At low rates some design frequencies reach half the rate, where the band-pass
// would blow up; those bands are designed silent, all others as usual.
TEST (BandDesign, DesignsAtOrAboveHalfTheRateAreSilent)
{
    // Each bank's design frequency is the band centre times the multiplier at that bank's index.
    const double multipliers[numBanks] = { 1.0, 2.0, 4.0, 0.5, 0.25 };
    for (const double rate : { 8000.0, 11025.0, 16000.0, 48000.0 })
    {
        PreparedEngine p (rate);
        int silent = 0;
        for (std::size_t bank = 0; bank < numBanks; ++bank)
            for (std::size_t b = 0; b < numBands; ++b)
            {
                const double design = p.engine.getBands().rows[b].centreHz * multipliers[bank];
                const auto& c = p.engine.getDesignBank (Bank (bank))[b];
                // A design at or above half the rate must have all three coefficients exactly
                // zero.
                if (design * 2.0 >= rate)
                {
                    ++silent;
                    EXPECT_EQ (c.b0, 0.0);
                    EXPECT_EQ (c.a1, 0.0);
                    EXPECT_EQ (c.a2, 0.0);
                }
                else
                {
                    EXPECT_GT (c.b0, 0.0) << rate << " bank " << bank << " band " << b;
                    // A positive b0 and an a2 below one show that the band is designed and not
                    // silenced.
                    EXPECT_LT (c.a2, 1.0);
                }
            }
        // Silenced designs must appear at every rate below 48000 and never at 48000 itself.
        EXPECT_EQ (silent > 0, rate < 48000.0) << rate;
    }
}

TEST (BandDesign, RowsAndChannelStatesAreAlignedForVectorLoads)
{
    // A processor that was only constructed and never prepared: alignment must already hold.
    AfxProcessor processor;
    const OctaveEngine& engine = processor.manager.engine;
    EXPECT_TRUE (isAlignedForVectors (&engine));
    for (std::size_t b = 0; b < numBanks; ++b)
    {
        const auto& rows = engine.getCoefficientRows (Bank (b));
        for (const double* row : { rows.b0, rows.b2, rows.negA1, rows.negA2 })
            EXPECT_TRUE (isAlignedForVectors (row));
    }
    for (std::size_t c = 0; c < 2; ++c)
    {
        // Tests the first array of the base cascade, plus both accumulator arrays.
        EXPECT_TRUE (isAlignedForVectors (engine.getChannel (c).base[0]));
        EXPECT_TRUE (isAlignedForVectors (engine.getChannel (c).downAccumulators1));
        EXPECT_TRUE (isAlignedForVectors (engine.getChannel (c).downAccumulators2));
    }
}
