#pragma once

#include <cstdint>

#include "processor/BandTable.h"

using BandArray = double[numBands];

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
struct alignas (32) ChannelState
{
    BandArray base[cascadeArrays] {};
    BandArray upOne[stageArrays] {};
    BandArray upTwo[stageArrays] {};
    BandArray downOne[stageArrays] {};
    alignas (32) std::int64_t downAccumulators1[numBands] {};
    BandArray downTwo[stageArrays] {};
    alignas (32) std::int64_t downAccumulators2[numBands] {};

    CascadeRoles baseRoles {};
    StageRoles upOneRoles {};
    StageRoles upTwoRoles {};
    StageRoles downOneRoles {};
    StageRoles downTwoRoles {};
};
