#pragma once

// The gain of a smoothed normalised level v: (6 - 4v) v^2, so level 0 is
// silent, 50 unity and 100 double. Formed in single precision, then widened.
inline double levelGain (float v)
{
    return static_cast<double> ((6.0f - v * 4.0f) * (v * v));
}
