#include "processor/StateBlockCheck.h"

#include <algorithm>

#include <juce_core/juce_core.h>

namespace
{
constexpr int headerBytes = 8;
constexpr int lengthOffset = 4;

// A state holds fifteen tags; 256 levels of nesting need less than 128 kB of stack.
constexpr std::ptrdiff_t maximumTagCount = 256;
} // namespace

bool isWholeStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    const auto textLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + lengthOffset));

    if (textLength <= 0 || textLength >= sizeInBytes - headerBytes)
        return false;

    const auto* text = bytes + headerBytes;
    const auto* end = text + textLength;

    if (std::find (text, end + 1, '\0') != end)
        return false;

    return std::count (text, end, '<') <= maximumTagCount;
}
