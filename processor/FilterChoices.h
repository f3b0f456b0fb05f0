#pragma once

// The cutoffs behind the "HPF" and "LPF" choices; "OFF" and any index the
// lists don't hold fall back to the widest setting.
inline double highPassCutoffForChoice (int index)
{
    constexpr double off = 5.0, cutoff100 = 100.0, cutoff300 = 300.0;

    switch (index)
    {
        case 2: return cutoff300;
        case 1: return cutoff100;
        default: return off;
    }
}

inline double lowPassCutoffForChoice (int index)
{
    constexpr double off = 22000.0, cutoff2560 = 2560.0, cutoff3400 = 3400.0;

    switch (index)
    {
        case 2: return cutoff3400;
        case 1: return cutoff2560;
        default: return off;
    }
}
