#include "processor/StateBlockCheck.h"

#include <algorithm>

#include <juce_core/juce_core.h>

namespace
{
constexpr int headerBytes = 8;
constexpr int lengthOffset = 4;

// Every level of nesting starts with a "<" that is not followed by "/", so
// their count bounds the depth. A state holds fourteen (the declaration, the
// root and twelve children); 256 levels need less than 128 kB of stack.
constexpr int maximumOpeningTags = 256;

bool isXmlBlank (char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A state is elements and attributes behind one leading declaration, which a
// hand-edited preset may have behind blank lines. The reader loops forever on
// a processing instruction followed by text, and document types bring entities
// that expand without bound, so "<?" elsewhere and "<!" anywhere (comments,
// CDATA, document types) are refused.
bool hasOnlyStateMarkup (const char* text, const char* end)
{
    const char* const declaration = std::find_if_not (text, end, isXmlBlank);
    int openingTags = 0;

    for (const char* c = text; c != end; ++c)
    {
        if (*c != '<')
            continue;

        const char next = c + 1 == end ? '\0' : c[1];

        if (next == '!' || (next == '?' && c != declaration))
            return false;

        if (next != '/' && ++openingTags > maximumOpeningTags)
            return false;
    }

    return true;
}
} // namespace

bool isStateText (const char* text, int numBytes)
{
    if (text == nullptr || numBytes < 0)
        return false;

    const auto* end = text + numBytes;

    return std::find (text, end, '\0') == end && juce::CharPointer_UTF8::isValidString (text, numBytes)
           && hasOnlyStateMarkup (text, end);
}

bool isWholeStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    const auto textLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + lengthOffset));

    if (textLength <= 0 || textLength >= sizeInBytes - headerBytes)
        return false;

    const auto* text = bytes + headerBytes;

    return text[textLength] == '\0' && isStateText (text, textLength);
}
