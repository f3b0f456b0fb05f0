#include "bench/SlowStateTexts.h"

#include <algorithm>
#include <cstdio>

#include "processor/AttributeValueTally.h"
#include "processor/LaterSaves.h"
#include "processor/PresetText.h"

namespace
{
constexpr int kilobyte = 1024;

const std::string rootStart = "<FerulonIdentifier><PARAM id=\"dry\" value=\"10.0\"/>";
const std::string rootEnd = "</FerulonIdentifier>";

// The root and the "dry" child, which count as elements too.
constexpr int elementsOfRoot = 2;

const std::string cdataStart = "<![CDATA[";
const std::string cdataEnd = "]]>";

// The escapes that a later save may add: those of the longest preset name
// and folder, every character of each a reference.
constexpr int escapesOfLaterSave = 2 * longestFileNameUnits;

// Attributes are numbered down from the largest number of these digits, so
// that each new name sorts before all the others.
constexpr int attributeNumberDigits = 7;
constexpr int firstAttributeNumber = 9999999;

// Room for the end of a name: a text's number, an attribute's, two letters.
constexpr int nameEndBytes = 32;

std::string repeatedUpTo (const std::string& piece, int bytes)
{
    std::string text;
    text.reserve (static_cast<size_t> (std::max (bytes, 0)) + piece.size());
    while (static_cast<int> (text.size()) + static_cast<int> (piece.size()) <= bytes)
        text += piece;
    return text;
}

std::string withChildren (const std::string& children)
{
    return rootStart + children + rootEnd;
}

// The root, filled with the piece up to the bytes given, and the tail given.
std::string filledWith (const std::string& piece, int bytes, const std::string& tail = {})
{
    const auto frame = static_cast<int> (rootStart.size() + rootEnd.size() + tail.size());
    return withChildren (repeatedUpTo (piece, bytes - frame) + tail);
}

std::string plain (int bytes)
{
    return std::string (static_cast<size_t> (std::max (bytes, 0)), 'x');
}

// Text and CDATA sections in turn, each as long as the bytes allow.
std::string sectionPairs (int pairs, int bytes)
{
    const auto frame = static_cast<int> (rootStart.size() + rootEnd.size());
    const auto markup = pairs * static_cast<int> (cdataStart.size() + cdataEnd.size());
    const auto sectionBytes = (bytes - frame - markup) / (2 * pairs);

    std::string children;
    for (int i = 0; i < pairs; ++i)
        children += plain (sectionBytes) + cdataStart + plain (sectionBytes) + cdataEnd;
    return withChildren (children);
}

// A name of the bytes given that ends in the numbers given: names made so
// differ from each other only at their ends, which the comparisons in JUCE's
// shared pool of names and in the tree's checks reach last.
std::string nameEndingIn (int bytes, int text, int number)
{
    char digits[nameEndBytes];
    std::snprintf (digits, sizeof (digits), "t%da%0*d", text, attributeNumberDigits, number);
    const std::string end (digits);
    return std::string (static_cast<size_t> (bytes) - end.size(), 'n') + end;
}

std::string elementOfNames (int nameBytes, int attributes)
{
    static int texts = 0;
    ++texts;

    std::string element = "<" + nameEndingIn (nameBytes, texts, 0);
    for (int i = 0; i < attributes; ++i)
        element += " " + nameEndingIn (nameBytes, texts, firstAttributeNumber - i) + "=\"\"";
    return element + "/>";
}

std::string namesOfLength (int nameBytes, int attributes)
{
    return withChildren (elementOfNames (nameBytes, attributes));
}

std::string longNamesElement (int attributes)
{
    return elementOfNames (static_cast<int> (maximumStateNameBytes), attributes);
}

// A preset leaves out the line that opens this element and keeps the rest,
// whose end then ends the root: the text is refused once the preset that a
// Save As would write of it has been written and read back.
const std::string elementThatAPresetLosesTheEndOf = "<settingsA><Y/></settingsA>";

} // namespace

std::string ampersands (int bytes)
{
    return withChildren ("<X a=\"" + repeatedUpTo ("&amp;", bytes) + "\"/>");
}

std::string referencesBehindPlainText (int bytes)
{
    const std::string references = repeatedUpTo ("&amp;", 16 * kilobyte);
    return withChildren ("<X a=\"" + plain (bytes - static_cast<int> (references.size())) + references + "\"/>");
}

std::string distinctAttributes (int bytes)
{
    static int texts = 0;
    const auto prefix = " t" + std::to_string (++texts) + "a";

    std::string attributes;
    for (int i = firstAttributeNumber; static_cast<int> (attributes.size()) < bytes; --i)
        attributes += prefix + std::to_string (i) + "=\"\"";
    return withChildren ("<X" + attributes + "/>");
}

std::string longValuesEndingInReferences (int bytes)
{
    constexpr int valueBytes = AttributeValueTally::maximumEscapedValueBytes;
    constexpr int referencesPerValue = 64;
    const std::string value = plain (valueBytes - 2 * referencesPerValue) + repeatedUpTo ("&amp;x", 6 * referencesPerValue);
    return withChildren (repeatedUpTo ("<X a=\"" + value + "\"/>", bytes));
}

std::string plainValue (int valueBytes)
{
    return withChildren ("<X a=\"" + plain (valueBytes) + "\"/>");
}

std::string escapedValue (int valueBytes)
{
    // Each "&amp;x" is two bytes once read.
    constexpr int references = maximumStateEscapes - escapesOfLaterSave;
    std::string value = plain (valueBytes - 2 * references);
    for (int i = 0; i < references; ++i)
        value += "&amp;x";
    return withChildren ("<X a=\"" + value + "\"/>");
}

std::string sectionsInTurn (int bytes)
{
    return filledWith ("x" + cdataStart + cdataEnd, bytes);
}

std::string sectionsInTurnOtherRoot (int bytes)
{
    const std::string start = "<OtherEffect>";
    const std::string end = "</OtherEffect>";
    const auto frame = static_cast<int> (start.size() + end.size());
    return start + repeatedUpTo ("x" + cdataStart + cdataEnd, bytes - frame) + end;
}

std::string sectionsAtBound (int bytes)
{
    return sectionPairs ((maximumStateElements - elementsOfRoot) / 2, bytes);
}

std::string sectionsPastBound (int bytes)
{
    return sectionPairs ((maximumStateElements - elementsOfRoot) / 2 + 1, bytes);
}

std::string longNames (int attributes)
{
    return namesOfLength (static_cast<int> (maximumStateNameBytes), attributes);
}

std::string namesPastBound (int attributes)
{
    return namesOfLength (static_cast<int> (maximumStateNameBytes) + 1, attributes);
}

std::string twoKilobyteNames (int attributes)
{
    return namesOfLength (2 * kilobyte, attributes);
}

std::string worstTakenIn (int)
{
    // What the preset text adds to the names besides the plain value: each
    // attribute indented on a line of its own. The plain value fills up the
    // rest of a preset but for room for the lines that a later save adds.
    constexpr int roomForLaterSave = 16 * kilobyte;
    // The plain value is an attribute too.
    const auto names = longNamesElement (mostAttributesTakenIn - 1);
    const auto withoutValue = juce::parseXML (withChildren (names));
    const auto namesInPreset = static_cast<int> (presetTextOf (*withoutValue).getNumBytesAsUTF8());
    const auto valueBytes = static_cast<int> (maximumPresetFileBytes) - namesInPreset - roomForLaterSave;
    return withChildren (names + "<X a=\"" + plain (valueBytes) + "\"/>");
}

std::string worstRefused (int bytes)
{
    const auto takenIn = worstTakenIn (bytes);
    return takenIn.substr (0, takenIn.size() - rootEnd.size()) + elementThatAPresetLosesTheEndOf + rootEnd;
}
