/*
 * For each sample, every band's input is read from a delayed slot of an interleaved pair ring, and
 * each channel then runs a base cascade of two biquads followed by two octave-up and two
 * octave-down stages. Each stage's bands are summed into that channel's VoiceSums. Histories are
 * swapped by rotating array pointers rather than by copying values. Stage order matters: upTwo
 * reads upOne's output, and downTwo reads downOne's current and previous outputs.
 */
#include "tests/ReferenceBandLoop.h"

#include <cmath>
#include <cstdint>

namespace
{
double filter (const CoefficientRows& c, std::size_t b, double x, double xPrev2, double yPrev, double yPrev2)
{
    // There is no previous-input term, and the A coefficients are stored already negated, so every
    // term is added; this fixed bracketing fixes the rounding that vector loops must match.
    return ((c.b0[b] * x + c.b2[b] * xPrev2) + c.negA1[b] * yPrev) + c.negA2[b] * yPrev2;
}

// The new output is the array of the oldest output.
void rotateOutputs (double*& y, double*& yPrev, double*& yPrev2)
{
    // After rotation, y points at the oldest history array, which the stage then overwrites with
    // this sample's outputs.
    double* const oldest = yPrev2;
    yPrev2 = yPrev;
    yPrev = y;
    y = oldest;
}

// The new input is the array of the oldest input.
void rotateInputs (double*& x, double*& xPrev, double*& xPrev2)
{
    rotateOutputs (x, xPrev, xPrev2);
}

// Lane 0 adds the even bands and lane 1 the odd bands, each in band order;
// the sum is lane 1 + lane 0.
struct PartialSums
{
    void add (std::size_t b, double y) { lanes[b % 2] += y; }
    double total() const { return lanes[1] + lanes[0]; }

    double lanes[2] = { 0.0, 0.0 };
};

void runBase (const CoefficientRows& c, CascadeRoles& r)
{
    // Rotation comes first, so that y1Prev and y2Prev hold the previous sample's outputs during
    // the loop.
    rotateOutputs (r.y1, r.y1Prev, r.y1Prev2);
    rotateOutputs (r.y2, r.y2Prev, r.y2Prev2);
    for (std::size_t b = 0; b < numBands; ++b)
    {
        r.y1[b] = filter (c, b, r.x[b], r.xPrev2[b], r.y1Prev[b], r.y1Prev2[b]);
        r.y2[b] = filter (c, b, r.y1[b], r.y1Prev2[b], r.y2Prev[b], r.y2Prev2[b]);
    }
    // r.x was filled by runReferenceBands; rotating afterwards makes it xPrev for the next sample.
    rotateInputs (r.x, r.xPrev, r.xPrev2);
}

double runOctaveUp (const CoefficientRows& c, const double* source, StageRoles& r)
{
    rotateOutputs (r.y, r.yPrev, r.yPrev2);
    PartialSums sum;
    for (std::size_t b = 0; b < numBands; ++b)
    {
        r.x[b] = std::fabs (source[b]);
        r.y[b] = filter (c, b, r.x[b], r.xPrev2[b], r.yPrev[b], r.yPrev2[b]);
        sum.add (b, r.y[b]);
    }
    rotateInputs (r.x, r.xPrev, r.xPrev2);
    return sum.total();
}

double runOctaveDown (const CoefficientRows& c, const double* now, const double* previous, StageRoles& r,
                      std::int64_t* accumulators)
{
    rotateOutputs (r.y, r.yPrev, r.yPrev2);
    PartialSums sum;
    for (std::size_t b = 0; b < numBands; ++b)
    {
        // Wraps around in two's complement.
        if (std::signbit (now[b]) != std::signbit (previous[b]))
            accumulators[b] = static_cast<std::int64_t> (static_cast<std::uint64_t> (accumulators[b]) + (std::uint64_t { 7 } << 61));
        const double multiplier = static_cast<double> (accumulators[b]) * -std::ldexp (1.0, -63);
        r.x[b] = multiplier * now[b];
        r.y[b] = filter (c, b, r.x[b], r.xPrev2[b], r.yPrev[b], r.yPrev2[b]);
        sum.add (b, r.y[b]);
    }
    rotateInputs (r.x, r.xPrev, r.xPrev2);
    return sum.total();
}
} // namespace

void runReferenceBands (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2])
{
    for (std::size_t b = 0; b < numBands; ++b)
    {
        // Both channels are loaded from slot (delay + base) % size, whose left and right samples
        // sit at pairs[2·slot] and pairs[2·slot+1], even when only one channel is processed.
        const std::size_t slot = (static_cast<std::size_t> (inputs.delays[b]) + inputs.base) % inputs.size;
        block.channels[0].baseRoles.x[b] = inputs.pairs[2 * slot];
        block.channels[1].baseRoles.x[b] = inputs.pairs[2 * slot + 1];
    }

    const auto& rows = block.coefficientRows;
    for (std::size_t ch = 0; ch < numProcessed; ++ch)
    {
        ChannelState& c = block.channels[ch];
        runBase (rows[baseBank], c.baseRoles);
        const double* const signal = c.baseRoles.y2;
        sums[ch].upOne = runOctaveUp (rows[upOneBank], signal, c.upOneRoles);
        sums[ch].upTwo = runOctaveUp (rows[upTwoBank], c.upOneRoles.y, c.upTwoRoles);
        // The down stage compares the base output with the previous sample's base output (y2Prev)
        // to detect sign changes.
        sums[ch].downOne = runOctaveDown (rows[downOneBank], signal, c.baseRoles.y2Prev, c.downOneRoles, c.downAccumulators1);
        sums[ch].downTwo = runOctaveDown (rows[downTwoBank], c.downOneRoles.y, c.downOneRoles.yPrev, c.downTwoRoles,
                                          c.downAccumulators2);
    }
}
