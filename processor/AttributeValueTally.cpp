#include "processor/AttributeValueTally.h"

#include <string_view>

namespace
{
// Besides ASCII letters and digits, the characters that JUCE's XML writer
// puts into a value as they are; it writes every other one as a reference.
constexpr std::string_view marksWrittenAsTheyAre = " .,;:-()_+=?!$#@[]/|*%~{}'\\";

// The digits of a block size that a plain int holds.
constexpr int maximumBase64SizeDigits = 9;

// Four characters of base 64 carry three bytes.
constexpr int base64BytesPerGroup = 3;
constexpr int base64CharactersPerGroup = 4;

bool isAsciiLetterOrDigit (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isWrittenAsItIs (juce::juce_wchar c)
{
    constexpr juce::juce_wchar firstNonAscii = 0x80;
    return isAsciiLetterOrDigit (c)
           || (c > 0 && c < firstNonAscii
               && marksWrittenAsTheyAre.find (static_cast<char> (c)) != std::string_view::npos);
}
} // namespace

AttributeValueTally::AttributeValueTally (bool base64) : isBase64 (base64) {}

void AttributeValueTally::add (juce::juce_wchar character, bool fromReference)
{
    if (fromReference || ! isWrittenAsItIs (character))
        ++escapeCount;

    bytes += static_cast<juce::int64> (juce::CharPointer_UTF8::getBytesRequiredFor (character));

    if (isBase64)
        addToBase64 (character);
}

void AttributeValueTally::addUnknownEntity (const char* name, int length)
{
    ++escapeCount;
    bytes += length;

    if (isBase64)
        for (int i = 0; i < length; ++i)
            addToBase64 (static_cast<juce::juce_wchar> (name[i]));
}

void AttributeValueTally::addToBase64 (juce::juce_wchar character)
{
    if (base64DotSeen)
        ++base64Characters;
    else if (character == '.')
        base64DotSeen = true;
    else if (character >= '0' && character <= '9' && ++base64SizeDigits <= maximumBase64SizeDigits)
        base64Size = base64Size * 10 + (character - '0');
    else
        base64SizeIsDigits = false;
}

bool AttributeValueTally::isWithinBounds() const
{
    if (escapeCount > 0 && bytes > maximumEscapedValueBytes)
        return false;

    if (! isBase64 || ! base64DotSeen)
        return true;

    return base64SizeIsDigits && base64Size * base64CharactersPerGroup <= base64Characters * base64BytesPerGroup;
}
