/*
 * Replaces every character outside the XML character ranges with U+FFFD so the text can be stored
 * in XML state. A first scan returns the input unchanged when all of it fits. Only otherwise is a
 * new string built, one character at a time.
 */
#include "processor/XmlCharacters.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr juce::juce_wchar replacementCharacter = 0xfffd;

struct CharacterRange
{
    juce::juce_wchar first, last;
};

// The characters of XML.
constexpr CharacterRange xmlCharacters[] = {
    { 0x9, 0xa }, { 0xd, 0xd }, { 0x20, 0xd7ff }, { 0xe000, 0xfffd }, { 0x10000, 0x10ffff },
};

bool isXmlCharacter (juce::juce_wchar c)
{
    // Ranges are inclusive and a match in any one accepts the character. For example, 0x1f lies
    // between 0xd and 0x20, so it is rejected.
    return std::any_of (std::begin (xmlCharacters), std::end (xmlCharacters),
                        [c] (const CharacterRange& range) { return c >= range.first && c <= range.last; });
}

bool holdsOnlyXmlCharacters (const juce::String& text)
{
    for (const auto c : text)
        if (! isXmlCharacter (c))
            return false;

    return true;
}
} // namespace

juce::String withCharactersXmlCanHold (const juce::String& text)
{
    if (holdsOnlyXmlCharacters (text))
        return text;

    juce::String held;
    for (const auto c : text)
        held += isXmlCharacter (c) ? c : replacementCharacter;

    return held;
}
