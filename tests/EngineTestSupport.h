#pragma once

#include <cmath>
#include <vector>

#include "processor/AfxProcessor.h"

// A processor prepared at one rate, whose engine can be driven directly with
// the smoothed levels pinned to exact values.
struct PreparedEngine
{
    explicit PreparedEngine (double rate)
    {
        processor.setRateAndBufferSizeDetails (rate, 512);
        processor.prepareToPlay (rate, 512);
    }

    // Normalised levels (0.5 is unity); target and current both, so that the
    // Manager's smoothing keeps them exactly where they are.
    void pinLevels (float dry, float m24, float m12, float p12, float p24)
    {
        auto& block = processor.manager.parameterBlock;
        for (auto [record, value] : { std::pair { &block.dry, dry }, { &block.m24, m24 }, { &block.m12, m12 },
                                      { &block.p12, p12 }, { &block.p24, p24 } })
            record->target = record->current = value;
    }

    AfxProcessor processor;
    Manager& manager = processor.manager;
    OctaveEngine& engine = processor.manager.engine;
};

// The power of a signal at one frequency: a Hann-windowed Goertzel filter.
inline double powerAt (const std::vector<double>& signal, double frequency, double rate)
{
    const double pi = 3.141592653589793;
    const double coefficient = 2.0 * std::cos (2.0 * pi * frequency / rate);
    const auto n = signal.size();
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (2.0 * pi * static_cast<double> (i) / static_cast<double> (n - 1));
        const double s0 = signal[i] * window + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}
