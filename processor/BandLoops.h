#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/BandPassBanks.h"
#include "processor/ChannelState.h"

// The coefficient rows and both channels' states, in one block so that a band
// loop reaches every array from one pointer at fixed offsets.
struct alignas (bandArrayAlignment) BandBlock
{
    CoefficientRows coefficientRows[numBanks];
    ChannelState channels[2];
};

// Where this sample's band inputs are: band b reads the pair (left, right) at
// slot delays[b] + base of the delay pool, taken modulo its size (the sum
// stays below twice the size).
struct BandInputs
{
    const double* pairs;
    const int* delays;
    std::uint32_t base;
    std::uint32_t size;
};

// Each voice's sum over one channel's bands.
struct VoiceSums
{
    double upOne = 0.0, upTwo = 0.0, downOne = 0.0, downTwo = 0.0;
};

// One sample's band work: both channels receive their band inputs; each of
// the first numProcessed channels runs every stage of every band, gives its
// voice sums and has its roles rotated; the sums of the others stay as given.
// Every loop computes, in every band, the same operations in the same order,
// and builds each voice sum in two partial sums, the even bands and the odd
// bands each added in band order, added odd to even at the end: the output is
// the same with any loop.
using BandLoop = void (*) (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2]);

// Two bands per vector, in SSE2: runs on every x86-64 processor.
void runBandPairs (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2]);

// Four bands per vector, in AVX; call only where bandQuadsSupported() holds.
void runBandQuads (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2]);

// Eight bands per vector, in AVX-512 (F, DQ, VL); call only where
// bandOctetsSupported() holds.
void runBandOctets (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2]);

// True when this processor and its operating system run AVX.
bool bandQuadsSupported();

// True when this processor and its operating system run AVX-512 F, DQ and VL.
bool bandOctetsSupported();

// The widest loop that this processor runs.
BandLoop widestBandLoop();
