#pragma once

// A part of the engine whose state depends on the sample rate. The engine's
// registry hands every part the rate at each prepare, in registration order.
class IApplySampleRate
{
public:
    virtual void applySampleRate (float sampleRate) = 0;
    virtual ~IApplySampleRate() = default;
};
