#pragma once

#include <cstdint>

#include "processor/IApplySampleRate.h"

// The engine's rate-dependent parts, called in the order they were added, and
// the slots of the delay pool that they reserve during a pass. Slot 0 is never
// handed out; after a pass the next free slot is the size the pool must have.
class SampleRateRegistry
{
public:
    static constexpr std::uint32_t capacity = 100;
    static constexpr std::uint32_t firstSlot = 1;

    // Parts beyond the capacity are not registered (the engine adds three).
    void add (IApplySampleRate* item);
    void applySampleRateToAll (float sampleRate);

    std::uint32_t getNextFreeSlot() const { return nextFreeSlot; }
    void setNextFreeSlot (std::uint32_t slot) { nextFreeSlot = slot; }
    std::uint32_t getCount() const { return count; }

private:
    IApplySampleRate* items[capacity] {};
    std::uint32_t count = 0;
    std::uint32_t nextFreeSlot = firstSlot;
};
