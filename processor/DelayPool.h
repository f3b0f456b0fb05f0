#pragma once

#include <cstdint>
#include <memory>

#include "processor/SampleRateRegistry.h"
#include "processor/Vec2.h"

// The engine's delay memory: one heap array of sample pairs, written
// backwards, sized after each pass of the registry. While it is clearing (from
// construction to the end of the first prepare, or when memory ran out) the
// engine stays silent.
class DelayPool
{
public:
    explicit DelayPool (SampleRateRegistry* registryToUse) : registry (registryToUse) {}

    // Takes the size the registry's pass left and clears every pair. The array
    // is replaced only when the size changes, so a prepare at an unchanged
    // rate (the one on the audio thread after a reset fade-out) allocates
    // nothing. If memory runs out the pool stays empty and silent.
    void reallocate();

    bool isClearing() const { return clearing; }
    std::uint32_t getSize() const { return size; }
    std::uint32_t getWriteIndex() const { return writeIndex; }

    // The newest pair moves one slot down, wrapping from 0 to the top.
    void advance() { writeIndex = (writeIndex == 0 ? size : writeIndex) - 1; }

    // Any position below twice the size, taken modulo the size.
    std::uint32_t wrap (std::uint32_t position) const { return position >= size ? position - size : position; }

    // The pairs in slot order, left then right.
    const double* getPairs() const { return slots.get(); }

    void store (std::uint32_t slot, Vec2 pair) { pair.storeUnaligned (&slots[2 * static_cast<std::size_t> (slot)]); }
    double left (std::uint32_t slot) const { return slots[2 * static_cast<std::size_t> (slot)]; }
    double right (std::uint32_t slot) const { return slots[2 * static_cast<std::size_t> (slot) + 1]; }

private:
    std::unique_ptr<double[]> slots;
    SampleRateRegistry* registry;
    std::uint32_t size = 0;
    std::uint32_t writeIndex = 0;
    bool clearing = true;
};
