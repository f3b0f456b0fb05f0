#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/BandTable.h"

// Every per-band array of the engine (coefficient rows, histories and
// accumulators) is 64-byte aligned, so that a vector of eight bands never
// straddles two cache lines, and padded from 512 to 576 bytes: at 512 bytes
// every eighth array starts at the same offset within a 4 KiB page, and the
// processor then takes loads from one array for loads that must wait for the
// stores to another.
constexpr std::size_t bandArrayAlignment = 64;
constexpr std::size_t paddedBands = numBands + 8;

using BandArray = double[paddedBands];
using AccumulatorArray = std::int64_t[paddedBands];

// Which array plays which role in the base bank's two cascaded stages. The
// histories rotate by swapping these pointers instead of copying arrays.
struct CascadeRoles
{
    double* y1;
    double* x;
    double* xPrev; // rotates with the others; never read, as every b1 is 0
    double* xPrev2;
    double* y1Prev;
    double* y1Prev2;
    double* y2;
    double* y2Prev;
    double* y2Prev2;
};

// The same for one stage of an octave voice.
struct StageRoles
{
    double* y;
    double* x;
    double* xPrev; // rotates with the others; never read
    double* xPrev2;
    double* yPrev;
    double* yPrev2;
};

constexpr int cascadeArrays = 9;
constexpr int stageArrays = 6;

// Everything one channel keeps between samples.
struct alignas (bandArrayAlignment) ChannelState
{
    BandArray base[cascadeArrays] {};
    BandArray upOne[stageArrays] {};
    BandArray upTwo[stageArrays] {};
    BandArray downOne[stageArrays] {};
    AccumulatorArray downAccumulators1 {};
    BandArray downTwo[stageArrays] {};
    AccumulatorArray downAccumulators2 {};

    CascadeRoles baseRoles {};
    StageRoles upOneRoles {};
    StageRoles upTwoRoles {};
    StageRoles downOneRoles {};
    StageRoles downTwoRoles {};
};

static_assert (sizeof (BandArray) % bandArrayAlignment == 0, "arrays follow one another aligned");
