#pragma once

#include <atomic>
#include <type_traits>

#include "processor/IApplySampleRate.h"
#include "processor/Vec2.h"

// Chamberlin state-variable low-pass, run four times per sample with the
// small-angle frequency coefficient.
//
// The cutoff and the coefficient may be rewritten by a retune on another
// thread while the audio thread filters; they are atomics (plain moves on
// x86-64) so neither side ever sees half a value.
template <typename Sample, int numLanes>
class AudioResonanceFilter : public IApplySampleRate
{
    static_assert (std::is_same_v<Sample, double> && numLanes == 2, "the filter computes in Vec2 lanes");
    static_assert (std::atomic<double>::is_always_lock_free, "a retune must not lock the audio thread");

public:
    // One step of the recursion decays only while w^2 + 2 damping w < 4
    // (w below about 1.488); a 22000 Hz cutoff passes that below about
    // 23.2 kHz. Wherever it decays the coefficient is kept as it is; where it
    // would grow, it is held at a value well inside the bound, where the
    // response stays within half a decibel of unity up to half the rate, so
    // the widest choice stays stable and transparent there.
    static constexpr double fallbackW = 1.1;

    void applySampleRate (float sampleRate) override
    {
        const double rate = static_cast<double> (sampleRate);
        const double smallAngle = ((cutoff.load (std::memory_order_relaxed) * iterationShare) * twoPi) / rate;
        w.store (recursionDecays (smallAngle) ? smallAngle : fallbackW, std::memory_order_relaxed);
    }

    Vec2 processSample (Vec2 x)
    {
        if (cutoff.load (std::memory_order_relaxed) <= 0.0)
            low = high = band = x;

        const Vec2 frequency = Vec2::broadcast (w.load (std::memory_order_relaxed));
        const Vec2 dampingLanes = Vec2::broadcast (damping);

        for (int i = 0; i < iterationsPerSample; ++i)
        {
            low = low + frequency * band;
            high = (x - dampingLanes * band) - low;
            band = band + frequency * high;
        }

        return low;
    }

    void setCutoff (double hz) { cutoff.store (hz, std::memory_order_relaxed); }
    double getCutoff() const { return cutoff.load (std::memory_order_relaxed); }
    double getW() const { return w.load (std::memory_order_relaxed); }
    double getDamping() const { return damping; }

    void resetState() { low = high = band = Vec2(); }

private:
    // False for NaN and infinity too (a rate of 0 before the first prepare).
    bool recursionDecays (double candidate) const
    {
        return candidate * candidate + decayDampingFactor * damping * candidate < decayBound;
    }

    static constexpr double decayDampingFactor = 2.0;
    static constexpr double decayBound = 4.0;
    static constexpr double twoPi = 6.283185307179586;
    static constexpr int iterationsPerSample = 4;
    static constexpr double iterationShare = 0.25;
    static constexpr double initialW = 0.5;
    static constexpr float dampingValue = 0.6f; // a quality factor of about 1.67

    std::atomic<double> cutoff { 0.0 };
    std::atomic<double> w { initialW };
    const double damping = static_cast<double> (dampingValue);
    Vec2 low, high, band;
};
