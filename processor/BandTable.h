#pragma once

#include <cstddef>

constexpr std::size_t numBands = 64;

// One band of the filter bank: its centre, its quality factor and the delay
// (in samples at 48 kHz) through which it reads the input.
struct BandRow
{
    double centreHz;
    double q;
    double delayAt48k;
};

// The 64 bands between about 83 Hz and 4.07 kHz. The even rows are fixed; each
// odd row below the top is re-derived to fill the gap between its neighbours.
struct BandTable
{
    BandTable();

    // Rewrites the centre and Q of bands 1, 3, ... 61 from their even
    // neighbours; reads only even rows, so it gives the same result every time.
    void deriveOddBands();

    double guard = 0.0001; // Hz kept free at each edge of a derived band
    BandRow rows[numBands];
};
