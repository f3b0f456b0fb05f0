#pragma once

#include <cstddef>

#include "processor/BandTable.h"
#include "processor/ChannelState.h"

// One band-pass biquad, normalised by a0.
struct BandPassCoefficients
{
    double b0, b1, b2, a1, a2;
};

using DesignBank = BandPassCoefficients[numBands];

// The five banks: the base band signal that every voice reads, then the
// filters around the new frequency of each octave voice.
enum Bank : std::size_t
{
    baseBank = 0,
    upOneBank = 1,
    upTwoBank = 2,
    downOneBank = 3,
    downTwoBank = 4,
    numBanks = 5
};

// The coefficients of a bank by band, one row per coefficient, so that
// adjacent bands load as one vector. Bands outside a bank's range stay 0.
struct alignas (bandArrayAlignment) CoefficientRows
{
    BandArray b0 {};
    BandArray b2 {};
    BandArray negA1 {};
    BandArray negA2 {};
};
