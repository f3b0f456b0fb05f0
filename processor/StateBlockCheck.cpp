/*
 * Checks raw state bytes before JUCE's XML reader sees them. The block check reads and bounds the
 * header's length and requires the zero byte after the text, then passes the text to isStateText,
 * which rejects embedded zeros, non-strict UTF-8 and disallowed markup.
 */
#include "processor/StateBlockCheck.h"

#include <algorithm>

#include <juce_core/juce_core.h>

#include "processor/StateMarkup.h"
#include "processor/StrictUtf8.h"

namespace
{
constexpr int headerBytes = 8;
constexpr int lengthOffset = 4;
} // namespace

bool isStateText (const char* text, int numBytes)
{
    if (text == nullptr || numBytes < 0)
        return false;

    const auto* end = text + numBytes;

    // A zero byte anywhere inside the counted text fails the find, so the text must end only at
    // numBytes.
    return std::find (text, end, '\0') == end && isStrictUtf8 (text, end) && hasOnlyStateMarkup (text, end);
}

bool isWholeStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    // The length is a little-endian 32-bit value stored four bytes into the header.
    const auto textLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + lengthOffset));

    // The last test leaves room for the terminator: with 20 bytes in all, the text may be up to 11
    // bytes, and text[11] is the final byte.
    if (textLength <= 0 || textLength > maximumStateTextBytes || textLength >= sizeInBytes - headerBytes)
        return false;

    const auto* text = bytes + headerBytes;

    return text[textLength] == '\0' && isStateText (text, textLength);
}
