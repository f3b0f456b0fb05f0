#include <cstddef>
#include <cstdint>

#include "processor/BandLoopBody.h"
#include "processor/Vec2.h"

namespace
{
// Two adjacent bands in SSE2: the even band in lane 0, the odd in lane 1.
struct PairLanes
{
    using Vec = Vec2;
    static constexpr std::size_t width = 2;

    FERULON_LOOP_STEP static Vec2 load (const double* pair) { return Vec2::load (pair); }
    FERULON_LOOP_STEP static void store (double* pair, Vec2 v) { v.store (pair); }

    // Each crossing adds -2^61 to a 64-bit accumulator that wraps around; the
    // accumulators are multiples of 2^61, so their low words stay 0 and their
    // upper words convert exactly: the multiplier, the accumulator times
    // -2^-63, is the upper word times -2^-31.
    FERULON_LOOP_STEP static Vec2 crossingProduct (std::int64_t* accumulators, Vec2 now, Vec2 previous)
    {
        constexpr std::int64_t crossingStep = -(std::int64_t { 1 } << 61);
        constexpr double upperWordScale = -1.0 / 2147483648.0;

        // Differing sign bits (+0 and -0 included) make a crossing.
        const Vec2i crossed = (Vec2i::bitsOf (now) ^ Vec2i::bitsOf (previous)).signMask();
        const Vec2i accumulator = Vec2i::load (accumulators) + (crossed & Vec2i::broadcast (crossingStep));
        accumulator.store (accumulators);
        return accumulator.upperHalfToDouble() * Vec2::broadcast (upperWordScale) * now;
    }

    struct Inputs
    {
        Vec2 left, right;
    };

    // The pairs (left, right) of two bands, transposed into a vector per channel.
    FERULON_LOOP_STEP static Inputs bandInputs (const BandInputs& inputs, std::size_t b)
    {
        const Vec2 even = Vec2::loadUnaligned (inputs.pairs + 2 * static_cast<std::size_t> (bandSlot (inputs, b)));
        const Vec2 odd = Vec2::loadUnaligned (inputs.pairs + 2 * static_cast<std::size_t> (bandSlot (inputs, b + 1)));
        return { Vec2 (_mm_unpacklo_pd (even.v, odd.v)), Vec2 (_mm_unpackhi_pd (even.v, odd.v)) };
    }

    // Each voice's two partial sums, the even bands in lane 0 and the odd
    // bands in lane 1.
    struct Sums
    {
        FERULON_LOOP_STEP void add (Vec2 u1, Vec2 u2, Vec2 d1, Vec2 d2)
        {
            upOne += u1;
            upTwo += u2;
            downOne += d1;
            downTwo += d2;
        }

        VoiceSums total() const { return { upOne.sum(), upTwo.sum(), downOne.sum(), downTwo.sum() }; }

        Vec2 upOne, upTwo, downOne, downTwo;
    };
};
} // namespace

void runBandPairs (BandBlock& block, const BandInputs& inputs, std::size_t numProcessed, VoiceSums (&sums)[2])
{
    runBandLoop<PairLanes> (block, inputs, numProcessed, sums);
}
