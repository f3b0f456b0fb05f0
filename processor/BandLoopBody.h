#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/BandLoops.h"

// The band loop, written once for any vector width. Each band loop's source
// file includes this, defines its lanes L (its steps marked FERULON_LOOP_STEP,
// as the loop's own are) and runs runBandLoop<L>. The lanes must offer:
//   L::Vec                                     a vector of adjacent bands,
//                                              with v + w, v * w and v.abs(),
//                                              lane by lane, never fused
//   L::width                                   bands per vector
//   L::load (p), L::store (p, v)
//   L::crossingProduct (accumulators, now, previous)
//                                              the octave-down stage's input
//   L::bandInputs (inputs, b)                  both channels' band inputs
//   L::Sums: add (upOne, upTwo, downOne, downTwo), total()
//                                              the voices' partial sums
// Everything here has internal linkage: each file compiles it for its own
// processor features, and no copy may stand in for another file's.
namespace
{
#if defined(__GNUC__)
#define FERULON_LOOP_STEP [[gnu::always_inline]] inline
#else
#define FERULON_LOOP_STEP inline
#endif

//==============================================================================
// A channel's roles turn once per processed sample and come back after three,
// so where each role's array sits follows from the number of turns modulo 3.
// In a trio of arrays (output, one sample ago, two samples ago), after t turns
// the role at position p is played by the array that started at (p - t) mod 3.
constexpr std::size_t trioMember (const std::size_t (&trio)[3], std::size_t position, int turns)
{
    return trio[(position + 3 - static_cast<std::size_t> (turns % 3)) % 3];
}

// Indexes into a bank's arrays; the starting arrays are the roles' order.
struct CascadeLayout
{
    std::size_t y1, x, xPrev, xPrev2, y1Prev, y1Prev2, y2, y2Prev, y2Prev2;
};

struct StageLayout
{
    std::size_t y, x, xPrev, xPrev2, yPrev, yPrev2;
};

constexpr CascadeLayout cascadeLayout (int outputTurns, int inputTurns)
{
    constexpr std::size_t y1[3] = { 0, 4, 5 }, x[3] = { 1, 2, 3 }, y2[3] = { 6, 7, 8 };
    return { trioMember (y1, 0, outputTurns), trioMember (x, 0, inputTurns),  trioMember (x, 1, inputTurns),
             trioMember (x, 2, inputTurns),   trioMember (y1, 1, outputTurns), trioMember (y1, 2, outputTurns),
             trioMember (y2, 0, outputTurns), trioMember (y2, 1, outputTurns), trioMember (y2, 2, outputTurns) };
}

constexpr StageLayout stageLayout (int outputTurns, int inputTurns)
{
    constexpr std::size_t y[3] = { 0, 4, 5 }, x[3] = { 1, 2, 3 };
    return { trioMember (y, 0, outputTurns), trioMember (x, 0, inputTurns), trioMember (x, 1, inputTurns),
             trioMember (x, 2, inputTurns),  trioMember (y, 1, outputTurns), trioMember (y, 2, outputTurns) };
}

// The number of turns (mod 3) a channel's roles have made since its reset.
// All roles turn together, so the input array alone tells.
int turnsOf (const ChannelState& channel)
{
    if (channel.baseRoles.x == channel.base[1])
        return 0;
    return channel.baseRoles.x == channel.base[3] ? 1 : 2;
}

void pointRoles (BandArray (&arrays)[cascadeArrays], CascadeRoles& r, const CascadeLayout& l)
{
    r = { arrays[l.y1], arrays[l.x], arrays[l.xPrev], arrays[l.xPrev2], arrays[l.y1Prev],
          arrays[l.y1Prev2], arrays[l.y2], arrays[l.y2Prev], arrays[l.y2Prev2] };
}

void pointRoles (BandArray (&arrays)[stageArrays], StageRoles& r, const StageLayout& l)
{
    r = { arrays[l.y], arrays[l.x], arrays[l.xPrev], arrays[l.xPrev2], arrays[l.yPrev], arrays[l.yPrev2] };
}

// Points the roles where they stand after one more sample.
void turnRoles (ChannelState& channel, int turns)
{
    const int next = (turns + 1) % 3;
    pointRoles (channel.base, channel.baseRoles, cascadeLayout (next, next));
    pointRoles (channel.upOne, channel.upOneRoles, stageLayout (next, next));
    pointRoles (channel.upTwo, channel.upTwoRoles, stageLayout (next, next));
    pointRoles (channel.downOne, channel.downOneRoles, stageLayout (next, next));
    pointRoles (channel.downTwo, channel.downTwoRoles, stageLayout (next, next));
}

std::uint32_t bandSlot (const BandInputs& inputs, std::size_t b)
{
    const std::uint32_t slot = static_cast<std::uint32_t> (inputs.delays[b]) + inputs.base;
    return slot >= inputs.size ? slot - inputs.size : slot;
}

//==============================================================================
template <class L>
struct Coefficients
{
    FERULON_LOOP_STEP static Coefficients load (const CoefficientRows& c, std::size_t b)
    {
        return { L::load (c.b0 + b), L::load (c.b2 + b), L::load (c.negA1 + b), L::load (c.negA2 + b) };
    }

    typename L::Vec b0, b2, negA1, negA2;
};

// y = b0 x + b2 x[n-2] + (-a1) y[n-1] + (-a2) y[n-2], added in that order.
template <class L, class V = typename L::Vec>
FERULON_LOOP_STEP V biquad (const Coefficients<L>& c, V x, V xPrev2, V yPrev, V yPrev2)
{
    return ((c.b0 * x + c.b2 * xPrev2) + c.negA1 * yPrev) + c.negA2 * yPrev2;
}

// A stage's output now and one sample ago: the octave-down stages read both.
template <class L>
struct StageOutput
{
    typename L::Vec now, previous;
};

// The base bank's two identical band-pass stages in series give the band signal.
template <class L, int turns, class V = typename L::Vec>
FERULON_LOOP_STEP StageOutput<L> bandSignal (const Coefficients<L>& c, BandArray (&a)[cascadeArrays], std::size_t b, V x)
{
    constexpr CascadeLayout r = cascadeLayout (turns + 1, turns);
    const V y1Prev2 = L::load (a[r.y1Prev2] + b);
    const V y1 = biquad<L> (c, x, L::load (a[r.xPrev2] + b), L::load (a[r.y1Prev] + b), y1Prev2);
    L::store (a[r.y1] + b, y1);
    const V y2Prev = L::load (a[r.y2Prev] + b);
    const V y2 = biquad<L> (c, y1, y1Prev2, y2Prev, L::load (a[r.y2Prev2] + b));
    L::store (a[r.y2] + b, y2);
    return { y2, y2Prev };
}

template <class L, int turns, class V = typename L::Vec>
FERULON_LOOP_STEP StageOutput<L> filterStage (const Coefficients<L>& c, BandArray (&a)[stageArrays], std::size_t b, V x)
{
    constexpr StageLayout r = stageLayout (turns + 1, turns);
    L::store (a[r.x] + b, x);
    const V yPrev = L::load (a[r.yPrev] + b);
    const V y = biquad<L> (c, x, L::load (a[r.xPrev2] + b), yPrev, L::load (a[r.yPrev2] + b));
    L::store (a[r.y] + b, y);
    return { y, yPrev };
}

// Full-wave rectification doubles each band's frequency; the bank filters the
// product around the doubled centre.
template <class L, int turns, class V = typename L::Vec>
FERULON_LOOP_STEP StageOutput<L> octaveUpStage (const Coefficients<L>& c, BandArray (&a)[stageArrays], std::size_t b, V source)
{
    return filterStage<L, turns> (c, a, b, source.abs());
}

// The band signal times the zero-crossing multiplier, filtered by the bank.
template <class L, int turns, class V = typename L::Vec>
FERULON_LOOP_STEP StageOutput<L> octaveDownStage (const Coefficients<L>& c, BandArray (&a)[stageArrays],
                                                  AccumulatorArray& accumulators, std::size_t b, StageOutput<L> source)
{
    return filterStage<L, turns> (c, a, b, L::crossingProduct (accumulators + b, source.now, source.previous));
}

// The four voices of one channel, from its band signal.
template <class L, int turns, class V = typename L::Vec>
struct ChannelStep
{
    FERULON_LOOP_STEP ChannelStep (ChannelState& channel, const CoefficientRows (&rows)[numBanks], std::size_t b, V x)
        : signal (bandSignal<L, turns> (Coefficients<L>::load (rows[baseBank], b), channel.base, b, x)),
          upOne (octaveUpStage<L, turns> (Coefficients<L>::load (rows[upOneBank], b), channel.upOne, b, signal.now)),
          downOne (octaveDownStage<L, turns> (Coefficients<L>::load (rows[downOneBank], b), channel.downOne,
                                              channel.downAccumulators1, b, signal)),
          upTwo (octaveUpStage<L, turns> (Coefficients<L>::load (rows[upTwoBank], b), channel.upTwo, b, upOne.now)),
          downTwo (octaveDownStage<L, turns> (Coefficients<L>::load (rows[downTwoBank], b), channel.downTwo,
                                              channel.downAccumulators2, b, downOne))
    {
    }

    StageOutput<L> signal, upOne, downOne, upTwo, downTwo;
};

// Both channels at once, from band inputs already in their input arrays, so
// that each coefficient vector is loaded once for both, in three steps per group of bands: the band signal, the first octave
// up and down, the second octave up and down with the voice sums. The chain
// from band input to the second octave down is long and each step waits for
// the one before, so the loop runs them software-pipelined: one pass does the
// first step of a group, the second of the group before and the third of the
// one before that, three independent pieces of work that the processor
// overlaps. The voice sums still take the groups in band order.
template <class L, int turns>
class StereoPass
{
public:
    using V = typename L::Vec;

    explicit StereoPass (BandBlock& block)
        : rows (block.coefficientRows), left (block.channels[0]), right (block.channels[1])
    {
    }

    FERULON_LOOP_STEP void run (VoiceSums (&sums)[2])
    {
        static_assert (numBands % L::width == 0 && numBands >= 2 * L::width, "the loop takes whole vectors of bands");
        constexpr std::size_t w = L::width;

        Signals signals = bandSignals (0);
        Firsts firsts = firstOctaves (0, signals);
        signals = bandSignals (w);
        for (std::size_t b = 2 * w; b < numBands; b += w)
        {
            addSecondOctaves (b - 2 * w, firsts);
            firsts = firstOctaves (b - w, signals);
            signals = bandSignals (b);
        }
        addSecondOctaves (numBands - 2 * w, firsts);
        addSecondOctaves (numBands - w, firstOctaves (numBands - w, signals));

        sums[0] = leftSums.total();
        sums[1] = rightSums.total();
    }

private:
    struct Signals
    {
        StageOutput<L> left, right;
    };

    struct Firsts
    {
        StageOutput<L> leftUp, rightUp, leftDown, rightDown;
    };

    FERULON_LOOP_STEP Signals bandSignals (std::size_t b)
    {
        constexpr std::size_t x = cascadeLayout (turns, turns).x;
        const Coefficients<L> c = Coefficients<L>::load (rows[baseBank], b);
        return { bandSignal<L, turns> (c, left.base, b, L::load (left.base[x] + b)),
                 bandSignal<L, turns> (c, right.base, b, L::load (right.base[x] + b)) };
    }

    FERULON_LOOP_STEP Firsts firstOctaves (std::size_t b, const Signals& s)
    {
        const Coefficients<L> up = Coefficients<L>::load (rows[upOneBank], b);
        const Coefficients<L> down = Coefficients<L>::load (rows[downOneBank], b);
        return { octaveUpStage<L, turns> (up, left.upOne, b, s.left.now),
                 octaveUpStage<L, turns> (up, right.upOne, b, s.right.now),
                 octaveDownStage<L, turns> (down, left.downOne, left.downAccumulators1, b, s.left),
                 octaveDownStage<L, turns> (down, right.downOne, right.downAccumulators1, b, s.right) };
    }

    FERULON_LOOP_STEP void addSecondOctaves (std::size_t b, const Firsts& f)
    {
        const Coefficients<L> up = Coefficients<L>::load (rows[upTwoBank], b);
        const V leftUp = octaveUpStage<L, turns> (up, left.upTwo, b, f.leftUp.now).now;
        const V rightUp = octaveUpStage<L, turns> (up, right.upTwo, b, f.rightUp.now).now;

        const Coefficients<L> down = Coefficients<L>::load (rows[downTwoBank], b);
        const V leftDown = octaveDownStage<L, turns> (down, left.downTwo, left.downAccumulators2, b, f.leftDown).now;
        const V rightDown = octaveDownStage<L, turns> (down, right.downTwo, right.downAccumulators2, b, f.rightDown).now;

        leftSums.add (f.leftUp.now, leftUp, f.leftDown.now, leftDown);
        rightSums.add (f.rightUp.now, rightUp, f.rightDown.now, rightDown);
    }

    const CoefficientRows (&rows)[numBanks];
    ChannelState& left;
    ChannelState& right;
    typename L::Sums leftSums, rightSums;
};

template <class L, int turns>
void runStereo (BandBlock& block, VoiceSums (&sums)[2])
{
    StereoPass<L, turns> (block).run (sums);
}

// One channel, from band inputs already in its input array: for one channel
// alone, and for two whose roles stand at different turns (one ran alone).
template <class L, int turns, class V = typename L::Vec>
VoiceSums runChannel (ChannelState& channel, const CoefficientRows (&rows)[numBanks])
{
    constexpr std::size_t x = cascadeLayout (turns, turns).x;
    typename L::Sums sums;
    for (std::size_t b = 0; b < numBands; b += L::width)
    {
        const ChannelStep<L, turns> step (channel, rows, b, L::load (channel.base[x] + b));
        sums.add (step.upOne.now, step.upTwo.now, step.downOne.now, step.downTwo.now);
    }
    return sums.total();
}

// Both channels' band inputs, read from the pool's pairs (left, right), into
// their input arrays. They are read in a pass of their own: read among the
// stores of the band work, whose addresses the processor cannot yet tell
// apart from theirs, they would wait for those stores.
template <class L>
void storeBandInputs (BandBlock& block, const BandInputs& pool)
{
    const BandInputs inputs = pool; // a copy, which the vector stores cannot be taken to overwrite
    double* const left = block.channels[0].baseRoles.x;
    double* const right = block.channels[1].baseRoles.x;
    for (std::size_t b = 0; b < numBands; b += L::width)
    {
        const auto in = L::bandInputs (inputs, b);
        L::store (left + b, in.left);
        L::store (right + b, in.right);
    }
}

template <class L>
VoiceSums runChannelAtItsTurn (ChannelState& channel, const CoefficientRows (&rows)[numBanks], int turns)
{
    switch (turns)
    {
        case 0: return runChannel<L, 0> (channel, rows);
        case 1: return runChannel<L, 1> (channel, rows);
        default: return runChannel<L, 2> (channel, rows);
    }
}

template <class L>
void runBandLoop (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2])
{
    storeBandInputs<L> (block, inputs);
    const int turns[2] = { turnsOf (block.channels[0]), turnsOf (block.channels[1]) };

    if (numProcessed == 2 && turns[0] == turns[1])
    {
        switch (turns[0])
        {
            case 0: runStereo<L, 0> (block, sums); break;
            case 1: runStereo<L, 1> (block, sums); break;
            default: runStereo<L, 2> (block, sums); break;
        }
    }
    else
    {
        for (std::size_t ch = 0; ch < numProcessed; ++ch)
            sums[ch] = runChannelAtItsTurn<L> (block.channels[ch], block.coefficientRows, turns[ch]);
    }

    for (std::size_t ch = 0; ch < numProcessed; ++ch)
        turnRoles (block.channels[ch], turns[ch]);
}

} // namespace
