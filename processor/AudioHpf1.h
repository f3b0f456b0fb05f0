#pragma once

#include <atomic>
#include <cmath>
#include <type_traits>

#include "processor/IApplySampleRate.h"
#include "processor/Vec2.h"

// One-pole high-pass: the input less a one-pole low-pass of it. Its
// coefficient glides to each new target (about 1.6 ms at every rate), so a
// change of cutoff never clicks.
//
// The cutoff and the values derived from it may be rewritten by a retune on
// another thread while the audio thread filters; they are atomics (plain
// moves on x86-64) so neither side ever sees half a value.
template <typename Sample, int numLanes>
class AudioHpf1 : public IApplySampleRate
{
    static_assert (std::is_same_v<Sample, double> && numLanes == 2, "the filter computes in Vec2 lanes");
    static_assert (std::atomic<double>::is_always_lock_free, "a retune must not lock the audio thread");

public:
    void applySampleRate (float sampleRate) override
    {
        const double rate = static_cast<double> (sampleRate);
        glide.store (1.0 - std::exp (-glideRadiansPerSecond / rate), std::memory_order_relaxed);
        targetCoef.store (1.0 - std::exp ((cutoff.load (std::memory_order_relaxed) * -twoPi) / rate),
                          std::memory_order_relaxed);
    }

    Vec2 processSample (Vec2 x)
    {
        if (cutoff.load (std::memory_order_relaxed) <= 0.0)
            return x;

        coef = (targetCoef.load (std::memory_order_relaxed) - coef) * glide.load (std::memory_order_relaxed) + coef;
        state = state + (x - state) * Vec2::broadcast (coef);
        return x - state;
    }

    void setCutoff (double hz) { cutoff.store (hz, std::memory_order_relaxed); }
    double getCutoff() const { return cutoff.load (std::memory_order_relaxed); }
    double getTargetCoef() const { return targetCoef.load (std::memory_order_relaxed); }
    double getGlide() const { return glide.load (std::memory_order_relaxed); }
    double getCoef() const { return coef; }
    Vec2 getState() const { return state; }

    // The coefficient is kept: after a prepare it glides on from where it stood.
    void resetState() { state = Vec2(); }

private:
    static constexpr double twoPi = 6.283185307179586;
    static constexpr double glideRadiansPerSecond = 628.3185307179587; // 2 pi x 100 Hz
    static constexpr double constructionRate = 48000.0;

    std::atomic<double> cutoff { 0.0 }; // 0 switches the filter off
    std::atomic<double> targetCoef { 0.0 };
    double coef = 0.0;
    std::atomic<double> glide { 1.0 - std::exp (-glideRadiansPerSecond / constructionRate) };
    Vec2 state;
};
