#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/BandPassBanks.h"
#include "processor/ChannelState.h"
#include "processor/Vec2.h"

// A channel's roles and accumulators, copied out of its state for one sample.
struct ChannelView
{
    explicit ChannelView (ChannelState& channel)
        : base (channel.baseRoles), upOne (channel.upOneRoles), upTwo (channel.upTwoRoles),
          downOne (channel.downOneRoles), downTwo (channel.downTwoRoles),
          accumulators1 (channel.downAccumulators1), accumulators2 (channel.downAccumulators2)
    {
    }

    CascadeRoles base;
    StageRoles upOne, upTwo, downOne, downTwo;
    std::int64_t* accumulators1;
    std::int64_t* accumulators2;
};

// Each voice's sum over one channel's bands, kept in two lanes: lane 0 has
// added the even bands and lane 1 the odd bands, each in band order.
struct VoicePartialSums
{
    Vec2 upOne, upTwo, downOne, downTwo;
};

// One channel's whole band work for one sample, after its output roles have
// rotated: every stage of every band, and the voices' partial sums.
// The view is restrict-qualified: the loop's vector stores may alias any
// memory as far as the compiler knows, and would otherwise force it to reload
// the role pointers after each store.
using BandLoop = VoicePartialSums (*) (const ChannelView& __restrict channel, const CoefficientRows (&rows)[numBanks]);

// Two bands per step, in SSE2: runs on every x86-64 processor.
constexpr std::size_t simdStep = 2;
VoicePartialSums runBandPairs (const ChannelView& __restrict channel, const CoefficientRows (&rows)[numBanks]);

// Four bands per step, in AVX; call only where bandQuadsSupported() holds.
// Every lane computes what runBandPairs computes, in the same order.
VoicePartialSums runBandQuads (const ChannelView& __restrict channel, const CoefficientRows (&rows)[numBanks]);

// True when this processor and its operating system run AVX.
bool bandQuadsSupported();
