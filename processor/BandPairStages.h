#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/BandPassBanks.h"
#include "processor/ChannelState.h"
#include "processor/Vec2.h"

// The per-band-pair steps of the engine's band loops (band b in lane 0, band
// b + 1 in lane 1), forced inline so that one loop can run every stage of a
// pair while its values sit in registers.
namespace bandPair
{
#if defined(__GNUC__)
#define FERULON_BAND_STEP [[gnu::always_inline]] inline
#else
#define FERULON_BAND_STEP inline
#endif

// y = b0 x + b2 x[n-2] + (-a1) y[n-1] + (-a2) y[n-2], added in that order.
FERULON_BAND_STEP Vec2 biquad (const CoefficientRows& c, std::size_t b, Vec2 x, Vec2 xPrev2, Vec2 yPrev, Vec2 yPrev2)
{
    return ((Vec2::load (c.b0 + b) * x + Vec2::load (c.b2 + b) * xPrev2) + Vec2::load (c.negA1 + b) * yPrev)
           + Vec2::load (c.negA2 + b) * yPrev2;
}

// Full-wave rectification doubles each band's frequency; the bank filters the
// product around the doubled centre. Returns the pair's output.
FERULON_BAND_STEP Vec2 octaveUpStage (const CoefficientRows& c, std::size_t b, Vec2 source, const StageRoles& r)
{
    const Vec2 x = source.abs();
    x.store (r.x + b);

    const Vec2 y = biquad (c, b, x, Vec2::load (r.xPrev2 + b), Vec2::load (r.yPrev + b), Vec2::load (r.yPrev2 + b));
    y.store (r.y + b);
    return y;
}

// The zero-crossing multiplier: each crossing adds -2^61 to a 64-bit
// accumulator that wraps around, and the multiplier is the accumulator times
// -2^-63. It steps by a quarter per crossing through 0, .25, .5, .75, 1,
// -.75, -.5, -.25, so it completes one cycle every four periods of the band.
constexpr std::int64_t crossingStep = -(std::int64_t { 1 } << 61);

// The accumulators are multiples of 2^61, so their low 32 bits stay 0 and
// their upper halves convert exactly: the accumulator times -2^-63 is its
// upper half times -2^-31, the same double.
constexpr double upperHalfScale = -1.0 / 2147483648.0; // -2^-31

// Multiplies the band signal by the multiplier, which steps at each of its
// zero crossings, and filters the product with the bank. Returns the pair's
// output.
FERULON_BAND_STEP Vec2 octaveDownStage (const CoefficientRows& c, std::size_t b, Vec2 now, Vec2 previous,
                                        const StageRoles& r, std::int64_t* accumulators)
{
    // Differing sign bits (+0 and -0 included) make a crossing.
    const Vec2i crossed = (Vec2i::bitsOf (now) ^ Vec2i::bitsOf (previous)).signMask();
    const Vec2i accumulator = Vec2i::load (accumulators + b) + (crossed & Vec2i::broadcast (crossingStep));
    accumulator.store (accumulators + b);

    const Vec2 x = accumulator.upperHalfToDouble() * Vec2::broadcast (upperHalfScale) * now;
    x.store (r.x + b);

    const Vec2 y = biquad (c, b, x, Vec2::load (r.xPrev2 + b), Vec2::load (r.yPrev + b), Vec2::load (r.yPrev2 + b));
    y.store (r.y + b);
    return y;
}

#undef FERULON_BAND_STEP
} // namespace bandPair
