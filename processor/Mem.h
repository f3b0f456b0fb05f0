#pragma once

#include <cstdint>

#include "processor/IApplySampleRate.h"
#include "processor/SampleRateRegistry.h"

// A region of the delay pool whose length follows the sample rate. It covers
// the slots start to end inclusive, one more than its length.
class Mem : public IApplySampleRate
{
public:
    Mem (SampleRateRegistry* registryToUse, float lengthAt48kToUse)
        : registry (registryToUse), lengthAt48k (lengthAt48kToUse) {}

    void applySampleRate (float sampleRate) override;

    std::uint32_t getStart() const { return start; }
    std::uint32_t getEnd() const { return end; }
    std::uint32_t getLength() const { return length; }

private:
    SampleRateRegistry* registry;
    float lengthAt48k;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t length = 0;
};
