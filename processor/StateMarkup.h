#pragma once

#include <cstddef>

// Counting every element bounds the nesting depth as well as the size of the
// tree. A state holds thirteen (the root and twelve children); 256 levels need
// less than 128 kB of stack. The reader makes an element of every CDATA
// section and of every section of text between tags too, so these count.
constexpr int maximumStateElements = 256;

// The longest tag, attribute or entity name, in bytes. The effect's own are
// below 20. The reader compares names with those in JUCE's shared pool of
// names, and a preset's text indents each wrapped attribute by its tag's
// length.
constexpr size_t maximumStateNameBytes = 128;

// Attributes in all elements together. A state holds 24. The reader puts the
// name of each into JUCE's shared pool of names, which costs the square of
// their number when they are all new.
constexpr int maximumStateAttributes = 1024;

// Escapes (AttributeValueTally.h) in all values together, and references in
// text, on each of which the reader spends a string or two. The effect's own
// setting brings at most those of its preset's name and folder (255
// characters each, every one of them possibly written as a reference); a tree
// taken in from a hand-made state or preset brings up to this bound less what
// a later save may add. With the bound on an escaped value's length, this
// keeps the reader's copying of values below 2 × 4096 × 16 kB in the worst
// text, a few milliseconds.
constexpr int maximumStateEscapes = 4096;

// Whether strict UTF-8 text holds only markup that JUCE's XML reader gets
// through safely and quickly, in every locale, with at most a few hundred
// elements and a thousand attributes.
//
// The reader, and the trees built from its result, recurse once per nesting
// level; it loops forever on a processing instruction followed by text; and a
// document type brings entities that expand without bound. So the text may
// hold elements with quoted attributes, character and entity references,
// comments and CDATA sections, behind at most one leading declaration, and
// nothing else that starts with "<!" or "<?".
//
// Comments and CDATA sections hide their content from the reader, so this scan
// must agree with it on where each one starts and ends. It follows the
// reader's steps through tags, quoted values and references, and refuses
// whatever the reader would read some other way than plain XML (a bare "&",
// an unquoted value, a name cut short by an unexpected character).
//
// Values are bounded as AttributeValueTally.h says, and the text is read
// alike in every locale: names are ASCII, and nothing but ASCII comes before
// the first element.
bool hasOnlyStateMarkup (const char* text, const char* end);
