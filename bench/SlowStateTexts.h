#pragma once

#include <string>

#include "processor/StateMarkup.h"

// Texts of states and presets made to be as slow as possible for JUCE's XML
// reader and for the checks around it. Each is a whole text of the effect's
// state type, unless said otherwise, of at most the bytes given, and holds
// <PARAM id="dry" value="10.0"/>: whether it was taken in shows in "dry".
constexpr float dryValueOfTexts = 10.0f;

// One value of nothing but references: each one the reader appends to the
// value read so far.
std::string ampersands (int bytes);

// A long plain value with references behind it, each appended to all of it.
std::string referencesBehindPlainText (int bytes);

// Attribute names the reader has never seen, in falling order: each new one
// goes in front of all the others in JUCE's shared pool of names. Every text
// made has names of its own, as a text that arrives from outside would.
std::string distinctAttributes (int bytes);

// Values as long as a value with references may be, each ending in as many
// references as there are pieces of plain text between them, up to the
// bytes given: the worst for the reader that the bounds on escapes let in.
std::string longValuesEndingInReferences (int bytes);

// One plain value of the bytes given, which the reader takes in one piece and
// a preset writes on one line.
std::string plainValue (int valueBytes);

// One value of the bytes given once read, holding as many escapes as a text
// may hold besides those of the longest preset name and folder that a later
// save writes, each appended to all the plain text before it.
std::string escapedValue (int valueBytes);

// Text and empty CDATA sections in turn ("x<![CDATA[]]>"), each an element
// for the reader.
std::string sectionsInTurn (int bytes);

// The same with another root, which the effect refuses.
std::string sectionsInTurnOtherRoot (int bytes);

// As many text and CDATA sections in turn as the bound on elements lets in,
// each of them long, to the bytes given; and one pair of them more.
std::string sectionsAtBound (int bytes);
std::string sectionsPastBound (int bytes);

// The attributes of a state that a save writes: an "id" and a "value" for
// each of the nine parameters, and those of the three children for the
// processor's other fields (StateFieldChildren.h).
constexpr int parameterCount = 9;
constexpr int fieldAttributes = 6;
constexpr int attributesOfASave = 2 * parameterCount + fieldAttributes;

// The most attributes that a text holding only "dry" may add and still be
// taken in: a later save adds those of the other parameters and the fields.
// The markup check alone lets in a few more.
constexpr int attributesOfDry = 2;
constexpr int mostAttributesTakenIn = maximumStateAttributes - attributesOfASave;
constexpr int mostAttributesInMarkup = maximumStateAttributes - attributesOfDry;

// An element whose tag and attribute names are all as long as a name may be,
// with the given number of attributes besides the two of "dry". The names
// differ only at their ends, and from those of every other text.
std::string longNames (int attributes);

// The same with names one byte longer than a name may be, and with names of
// 2 kB.
std::string namesPastBound (int attributes);
std::string twoKilobyteNames (int attributes);

// The costliest text that is taken in: an element with as many attributes
// with the longest names as a later save leaves room for, and one plain value
// that fills up the rest of what a preset may hold, so that the reader, the
// writer of the later saves and the preset's reader all have the most to do.
// The bytes given play no part.
std::string worstTakenIn (int bytes);

// The same with an element behind it that the preset would lose the opening
// line of: refused only once the preset text has been written and read back.
std::string worstRefused (int bytes);
