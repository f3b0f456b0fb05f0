/*
 * Tests the check that decides whether a saved state's text may be read, and what restores and
 * later saves make of the text it lets through. Most tests build XML around the root element
 * FerulonIdentifier, pass each text with its exact size to isStateText and compare the verdict
 * with the expected one. Other tests turn text into a state block with stateBlockOf and restore it
 * into a processor, under each locale in locales or through the preset menu of PresetMenuFixture.
 * The round-trip tests then save what was taken in, restore it into a new processor with
 * valuesLostInRoundTrip and expect no parameter to differ.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PresetMenuFixture.h"
#include "ScopedLocale.h"
#include "StateBlockText.h"
#include "StateRoundTrip.h"
#include "processor/AttributeValueTally.h"
#include "processor/LaterSaves.h"
#include "processor/StateBlockCheck.h"
#include "processor/StateMarkup.h"

namespace
{
// One verdict case: the label streamed into a failure message, the whole text including any
// embedded zero bytes, and whether the check must accept it.
struct TextCase
{
    const char* what;
    std::string text;
    bool accepted;
};

// Passes the text's pointer and its std::string size, so the check sees every byte, including a
// zero byte in the middle, rather than stopping at the first one.
bool isAccepted (const std::string& text)
{
    return isStateText (text.data(), static_cast<int> (text.size()));
}

// Uses EXPECT rather than ASSERT, so one wrong verdict is reported with its label and the cases
// after it still run.
void expectDecisions (const std::vector<TextCase>& cases)
{
    for (const auto& textCase : cases)
        EXPECT_EQ (isAccepted (textCase.text), textCase.accepted) << textCase.what;
}

// Places the bytes as the value of attribute a on a child X of the root, so a case varies only the
// value. Because the value ends at the next quote, "two bytes of three, then a quote" puts the
// closing quote right after an incomplete sequence.
std::string withValue (const std::string& bytes)
{
    return "<FerulonIdentifier><X a=\"" + bytes + "\"/></FerulonIdentifier>";
}

// Wraps the given markup in the root's opening and closing tags; an empty argument gives a root
// with no children.
std::string withChildren (const std::string& children)
{
    return "<FerulonIdentifier>" + children + "</FerulonIdentifier>";
}

// Concatenates the text the given number of times; a count of zero or less gives an empty string.
std::string repeated (const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// A child holding the given number of attributes, each with a name of its own.
std::string childWithAttributes (int count)
{
    // The names a0, a1, ... are all different, so the limit on attributes is tested apart from the
    // refusal of a name given twice; for example, 2 gives <X a0="" a1=""/>.
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string (i) + "=\"\"";
    return "<X" + attributes + "/>";
}

// Converts the text into the block form that setStateInformation takes, as a host hands back saved
// bytes, and restores it into the processor.
void restore (AfxProcessor& processor, const std::string& text)
{
    // stateBlockOf builds the block from the text, so these tests reach the same state check that
    // a host's saved block goes through.
    const auto block = stateBlockOf (text);
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// Each case changes only the value bytes; the labels give the code point or the fault that each
// sequence is meant to carry.
TEST (StateText, AcceptsOnlyStrictUtf8)
{
    // The accepted cases include the code points just below and just above the surrogate range and
    // the last valid one. The refused cases cover overlong forms, surrogates, code points past the
    // last one, invalid lead bytes, lone continuation bytes, sequences cut short in a value or at
    // the end of the text, and a zero byte.
    expectDecisions ({
        { "ASCII", withValue ("a"), true },
        { "two bytes", withValue ("\xc3\xa9"), true },
        { "three bytes", withValue ("\xe2\x82\xac"), true },
        { "four bytes", withValue ("\xf0\x9f\x8e\xb8"), true },
        { "U+D7FF, below the surrogates", withValue ("\xed\x9f\xbf"), true },
        { "U+E000, above the surrogates", withValue ("\xee\x80\x80"), true },
        { "U+10FFFF, the last character", withValue ("\xf4\x8f\xbf\xbf"), true },
        { "overlong pair C0 B2", withValue ("\xc0\xb2"), false },
        { "overlong pair C1 BF", withValue ("\xc1\xbf"), false },
        { "overlong three bytes", withValue ("\xe0\x80\xaf"), false },
        { "overlong four bytes", withValue ("\xf0\x8f\xbf\xbf"), false },
        { "surrogate U+D800", withValue ("\xed\xa0\x80"), false },
        { "surrogate U+DFFF", withValue ("\xed\xbf\xbf"), false },
        { "above U+10FFFF", withValue ("\xf4\x90\x80\x80"), false },
        { "lead byte F5", withValue ("\xf5\x80\x80\x80"), false },
        { "byte FF", withValue ("\xff"), false },
        { "continuation byte on its own", withValue ("\x80"), false },
        { "two bytes of three, then a quote", withValue ("\xe2\x82"), false },
        { "three bytes of four at the end", withChildren ("") + "\xf0\x9f\x8e", false },
        { "zero byte", withValue (std::string (1, '\0')), false },
    });
}

// Comments and CDATA are skipped wherever the reader allows them; a document type, an entity
// declaration or a processing instruction other than the XML declaration is refused.
TEST (StateText, CommentsAndCDataPassOtherDeclarationsAndInstructionsDoNot)
{
    // A plain parameter child, added so that each case's markup sits among real content rather
    // than standing alone.
    const std::string param = "<PARAM id=\"dry\" value=\"1.0\"/>";
    // The "root closed without >" case drops only the final character of the closing tag, which
    // the check still accepts.
    expectDecisions ({
        { "comment before the root", "<!-- mine -->" + withChildren (param), true },
        { "comment after the declaration", "<?xml version=\"1.0\"?>\r\n<!-- mine -->\r\n" + withChildren (param), true },
        { "comments among children", withChildren ("<!-- a -->" + param + "<!---->"), true },
        { "comment holding markup", withChildren ("<!-- <!DOCTYPE x> <?p?>text <a> & ' \" -->" + param), true },
        { "comment holding --", withChildren ("<!-- a -- b --->" + param), true },
        { "comment inside a tag", withChildren ("<PARAM <!-- a --> id=\"dry\" value=\"1.0\"/>"), true },
        { "CDATA among children", withChildren ("<![CDATA[ <?p?>text <!DOCTYPE x> & ]]>" + param), true },
        { "CDATA before the root", "<![CDATA[x]]>" + withChildren (param), true },
        { "comment start inside a value", withValue ("<!--"), true },
        { "references", withValue ("&amp;&LT;&quot;&#65;&#x41;&#X10FFFF;&nbsp;"), true },
        { "root closed without >", withChildren (param).substr (0, withChildren (param).size() - 1), true },

        { "unterminated comment", withChildren ("<!-- a " + param), false },
        { "comment closed by its own opening", withChildren ("<!-->" + param), false },
        { "unterminated comment inside a tag", withChildren ("<PARAM <!-- id=\"dry\"/>"), false },
        { "unterminated CDATA", withChildren ("<![CDATA[ a ]>" + param), false },
        { "document type", "<!DOCTYPE FerulonIdentifier>" + withChildren (param), false },
        { "document type after a comment", "<!-- a --><!DOCTYPE FerulonIdentifier>" + withChildren (param), false },
        { "entity declaration", withChildren ("<!ENTITY v \"1.0\">" + param), false },
        { "lower-case CDATA", withChildren ("<![cdata[ a ]]>" + param), false },
        { "instruction after the declaration", "<?xml?><?p?>" + withChildren (param), false },
        { "instruction among children", withChildren ("<?p?>text"), false },
        { "instruction inside a tag", withChildren ("<PARAM <?p?> id=\"dry\"/>"), false },

        // The reader ends a value at its quote, so whatever follows is markup
        // again, whatever a scan that ignored quotes took for a comment.
        { "instruction between values that look like a comment",
          withChildren ("<X a=\"<!--\"/><?p?>text<X b=\"-->\"/>"), false },
        // The reader takes everything up to the next ";" as an entity's name.
        { "reference running into a comment", withChildren ("&x <!-- ; <?p?>text -->"), false },
        { "bare ampersand", withValue ("R & B"), false },
        { "reference without ;", withValue ("&amp"), false },
        { "reference above U+10FFFF", withValue ("&#x110000;"), false },
        { "reference to a surrogate", withValue ("&#xD800;"), false },
        { "reference to zero", withValue ("&#0;"), false },
        { "reference with nine hex digits", withValue ("&#x000000041;"), false },
        { "reference with letters in decimal", withValue ("&#6a;"), false },
        { "unquoted value", withChildren ("<X a=1/>"), false },
        { "attribute without value", withChildren ("<X a/>"), false },
        { "tag without name", withChildren ("< />"), false },
    });
}

// Every element counts, which bounds the depth as well as the tree; markup
// inside comments and CDATA sections is no element. The reader makes an
// element of every CDATA section and of every section of text that is not
// only blanks, so those count too.
TEST (StateText, ElementsCDataAndTextSectionsAreCountedOutsideComments)
{
    // The cap counts the root too, so only maximumElements - 1 sections fit below it.
    constexpr int maximumElements = maximumStateElements;
    // The shortest element, so the count and not the length of the text is what reaches the limit.
    const std::string element = "<a/>";
    // Below the root, as many sections of each kind as may be.
    constexpr int mostBelowRoot = maximumElements - 1;

    // The "nested too deep" case opens maximumElements unclosed tags below the root, one more
    // element than the cap allows. Tags inside comments, CDATA and values number ten times the cap
    // yet pass. In the text cases, k pairs of text and element plus a final text give 2k+1
    // sections, while k+1 pairs give 2k+2, so the two cases sit exactly one section apart.
    expectDecisions ({
        { "the most elements", withChildren (repeated (element, mostBelowRoot)), true },
        { "one element more", withChildren (repeated (element, mostBelowRoot + 1)), false },
        { "nested too deep", withChildren (repeated ("<a>", maximumElements)), false },
        { "tags in a comment", withChildren ("<!--" + repeated ("<a>", 10 * maximumElements) + "-->"), true },
        { "tags in CDATA", withChildren ("<![CDATA[" + repeated ("<a>", 10 * maximumElements) + "]]>"), true },
        { "tags in a value", withValue (repeated ("<a>", maximumElements)), true },

        { "the most CDATA sections", withChildren (repeated ("<![CDATA[]]>", mostBelowRoot)), true },
        { "one CDATA section more", withChildren (repeated ("<![CDATA[]]>", mostBelowRoot + 1)), false },
        { "text and CDATA in turn", withChildren (repeated ("x<![CDATA[]]>", 10 * maximumElements)), false },
        { "text between the most elements", withChildren (repeated ("x" + element, mostBelowRoot / 2) + "x"), true },
        { "one section of text more", withChildren (repeated ("x" + element, mostBelowRoot / 2 + 1)), false },
        { "references are text", withChildren (repeated ("&amp;" + element, mostBelowRoot / 2 + 1)), false },
        { "blanks between the most elements", withChildren (repeated (" \r\n\t" + element, mostBelowRoot)), true },
        { "text that comments break up, read as one section",
          withChildren (repeated ("x<!-- y -->", 10 * maximumElements)), true },
    });
}

// The reader looks every name up in JUCE's shared pool of names, and a
// preset's text indents wrapped attributes by the length of their tag.
TEST (StateText, NamesAreBounded)
{
    // A name of exactly maximumStateNameBytes bytes; tooLong is the same name with one more byte.
    const std::string longest (maximumStateNameBytes, 'n');
    const std::string tooLong = longest + "n";

    // The limit is checked for tag names in opening and closing tags, for attribute names and for
    // entity names.
    expectDecisions ({
        { "the longest tag", withChildren ("<" + longest + "/>"), true },
        { "a longer tag", withChildren ("<" + tooLong + "/>"), false },
        { "the longest closing tag", withChildren ("<" + longest + "></" + longest + ">"), true },
        { "the longest attribute name", withChildren ("<X " + longest + "=\"1\"/>"), true },
        { "a longer attribute name", withChildren ("<X " + tooLong + "=\"1\"/>"), false },
        { "the longest entity", withValue ("&" + longest + ";"), true },
        { "a longer entity", withValue ("&" + tooLong + ";"), false },
    });
}

// The reader copies a value once for every reference in it, spends a string
// or two on every reference in text, and puts every attribute name it has not
// seen into a shared pool: escapes (references, and characters that the
// writer will write as references) are bounded in number and the values
// holding them in length, and attributes in number.
TEST (StateText, EscapesValuesHoldingThemAndAttributesAreBounded)
{
    // The count of escapes shared across the whole text, not per value: references in values,
    // references in text, and characters the writer will turn into references.
    constexpr int most = maximumStateEscapes;
    // Bounds the decoded length of a value that holds at least one escape. A value with no escape
    // may be far longer.
    constexpr int longest = AttributeValueTally::maximumEscapedValueBytes;
    // Two attributes on one child, used to show that the escape budget is shared between values.
    const auto twoValues = [] (const std::string& first, const std::string& second) {
        return withChildren ("<X a=\"" + first + "\" b=\"" + second + "\"/>");
    };
    // Puts the value into an attribute whose name has the base64: prefix, which the reader decodes
    // when the value has a size before a dot.
    const auto base64 = [] (const std::string& value) { return withChildren ("<X base64:a=\"" + value + "\"/>"); };

    // In the two-value cases, most / 2 escapes in each value pass and one more in the second
    // fails, so the limit applies to the total. "&amp;" followed by longest - 1 x's decodes to
    // longest bytes; a two-byte character followed by longest - 2 x's also reaches longest, and
    // one more x in either goes past the bound. In the base-64 cases, "3.AAAA" passes because four
    // base-64 characters carry three bytes, while "4.AAAA" asks for one byte more than the text
    // supplies. A size written with a leading blank, with ten digits or with a minus sign is
    // refused; a size written as a reference is decoded and passes.
    expectDecisions ({
        { "the most references", withValue (repeated ("&amp;", most)), true },
        { "one reference more", withValue (repeated ("&amp;", most + 1)), false },
        { "the most references in two values",
          twoValues (repeated ("&#233;", most / 2), repeated ("&lt;", most / 2)), true },
        { "one reference more in two values",
          twoValues (repeated ("&#233;", most / 2), repeated ("&lt;", most / 2 + 1)), false },
        { "the most unknown entities", withValue (repeated ("&x;", most)), true },
        { "one unknown entity more", withValue (repeated ("&x;", most + 1)), false },
        // Characters that the writer writes as references.
        { "the most characters beyond ASCII", withValue (repeated ("\xc3\xa9", most)), true },
        { "one character beyond ASCII more", withValue (repeated ("\xc3\xa9", most + 1)), false },
        { "the most tabs", withValue (repeated ("\t", most)), true },
        { "one tab more", withValue (repeated ("\t", most + 1)), false },
        { "the most quotes between single quotes", withChildren ("<X a='" + repeated ("\"", most) + "'/>"), true },
        { "one quote more", withChildren ("<X a='" + repeated ("\"", most + 1) + "'/>"), false },
        { "the most references in text", withChildren (repeated ("&amp;", most)), true },
        { "one reference in text more", withChildren (repeated ("&amp;", most + 1)), false },
        { "the most references in text and values together",
          withChildren (repeated ("&x;", most / 2) + "<X a=\"" + repeated ("&lt;", most / 2) + "\"/>"), true },
        { "one reference in text and values more",
          withChildren (repeated ("&x;", most / 2 + 1) + "<X a=\"" + repeated ("&lt;", most / 2) + "\"/>"), false },

        { "the longest value with a reference", withValue ("&amp;" + std::string (longest - 1, 'x')), true },
        { "a value with a reference a byte longer", withValue ("&amp;" + std::string (longest, 'x')), false },
        { "the longest value with a character beyond ASCII",
          withValue ("\xc3\xa9" + std::string (longest - 2, 'x')), true },
        { "a value with a character beyond ASCII a byte longer",
          withValue ("\xc3\xa9" + std::string (longest - 1, 'x')), false },
        { "a far longer value without escapes", withValue (std::string (64 * longest, 'x')), true },

        { "the most attributes", withChildren (childWithAttributes (maximumStateAttributes)), true },
        { "one attribute more", withChildren (childWithAttributes (maximumStateAttributes + 1)), false },

        // A base-64 value with a dot becomes a block of the size before it.
        { "a base-64 block that the text fills", base64 ("3.AAAA"), true },
        { "a base-64 block larger than the text fills", base64 ("4.AAAA"), false },
        { "a base-64 block of 2 GB", base64 ("2000000000."), false },
        { "a negative base-64 block", base64 ("-1.AAAA"), false },
        { "a base-64 block size behind a blank", base64 (" 3.AAAA"), false },
        { "a base-64 block size of ten digits", base64 ("0000000003.AAAA"), false },
        { "a base-64 block size in references", base64 ("&#51;.AAAA"), true },
        { "a base-64 value without a dot, which stays text", base64 ("MzMuMA"), true },
        { "a dot in a value that is not base 64", withValue ("2000000000."), true },
    });
}

// A restore refuses a state longer than the cap before anything is read.
TEST (StateText, AStateUpToTheCapRestoresALongerOneChangesNothing)
{
    // A state that sets dry to 10, names the preset Loaded in User and clears the changed flag, so
    // a test can see whether any of the three was taken in.
    const std::string text = "<FerulonIdentifier><PARAM id=\"dry\" value=\"10.0\"/>"
                             "<preset name=\"Loaded\" subdir=\"User\" changed=\"0\"/></FerulonIdentifier>";
    // Two sizes: exactly at maximumStateTextBytes, and one byte over it.
    const struct
    {
        const char* what;
        int bytes;
        bool restores;
    } cases[] = {
        { "as long as the cap", maximumStateTextBytes, true },
        { "a byte longer", maximumStateTextBytes + 1, false },
    };

    // Each size uses a new processor, so a restore in the first case cannot affect the second.
    for (const auto& sizeCase : cases)
    {
        SCOPED_TRACE (sizeCase.what);
        // Sets dry to 3, the name to Earlier and the changed flag to 1; each differs from the
        // text's value, so the three checks below can tell which side was kept.
        AfxProcessor processor;
        auto* dry = processor.parameters.getParameter ("dry");
        dry->setValueNotifyingHost (dry->convertTo0to1 (3.0f));
        processor.setPresetName ("Earlier");
        processor.changed = 1;

        // Pads the text with trailing blanks until it is exactly sizeCase.bytes long; the blanks
        // add no elements, so only the length differs between the cases.
        restore (processor, text + std::string (static_cast<size_t> (sizeCase.bytes) - text.size(), ' '));

        // A refused restore must leave the parameter, the preset name and the changed flag all as
        // they were, not just some of them.
        EXPECT_EQ (processor.parameters.getRawParameterValue ("dry")->load(), sizeCase.restores ? 10.0f : 3.0f);
        EXPECT_EQ (processor.presetName, sizeCase.restores ? "Loaded" : "Earlier");
        EXPECT_EQ (processor.changed.load(), sizeCase.restores ? 0 : 1);
    }
}

// Beyond ASCII, what JUCE's reader takes for a letter or a blank depends on
// the process's locale, which the host sets: the verdict must not.
TEST (StateText, TheVerdictIsTheSameInEveryLocale)
{
    // The test is skipped instead of failing when the locales it needs are missing.
    if (! localesAreAvailable())
        GTEST_SKIP() << "the locales C and C.UTF-8 are needed";

    // Places the text as the value of the dry parameter, for cases on how numbers are read.
    const auto number = [] (const std::string& text) {
        return withChildren ("<PARAM id=\"dry\" value=\"" + text + "\"/>");
    };
    // Blanks and letters beyond ASCII are refused where the reader classifies characters: in
    // names, inside tags, before the root, leading a number and trailing a flag. They pass inside
    // values, comments, CDATA and text between children, and inside a number after its first
    // digit.
    const std::vector<TextCase> cases {
        { "a tag name beyond ASCII", withChildren ("<Notiz_f\xc3\xbcr_mich/>"), false },
        { "a tag name that starts beyond ASCII", withChildren ("<\xc3\xbc/>"), false },
        { "an attribute name beyond ASCII", withChildren ("<X gr\xc3\xb6\xc3\x9f" "e=\"1\"/>"), false },
        { "an ideographic space inside a tag", withChildren ("<X\xe3\x80\x80" "a=\"1\"/>"), false },
        { "an ideographic space before the root", "\xe3\x80\x80" + withChildren (""), false },
        { "a letter beyond ASCII before the root", "\xc3\xa9" + withChildren (""), false },
        { "an ideographic space between children", withChildren ("\xe3\x80\x80<X a=\"1\"/>"), true },
        { "characters beyond ASCII in a value, a comment, CDATA and text",
          withChildren ("<X a=\"f\xc3\xbcr\"/><!-- f\xc3\xbcr --><![CDATA[f\xc3\xbcr]]>f\xc3\xbcr"), true },
        // Numbers are read past leading white space, and flags trimmed.
        { "a number that starts with an ideographic space", number (" \xe3\x80\x80" "12"), false },
        { "a number that starts with a reference to one", number ("&#x3000;12"), false },
        { "a flag that ends with a no-break space", withChildren ("<X monoInState=\"true\xc2\xa0 \"/>"), false },
        { "a number of a character whose low 16 bits are a space", number ("\xf0\x90\x80\xa0"), false },
        { "an ideographic space inside a number", number ("1\xe3\x80\x80" "2"), true },
        { "a name that starts and ends with ideographic spaces",
          withChildren ("<preset name=\"\xe3\x80\x80" "a\xe3\x80\x80\"/>"), true },
    };

    // The same expected verdicts are checked under each locale, so a verdict that depends on the
    // locale fails under at least one of them.
    for (const auto* name : locales)
    {
        SCOPED_TRACE (name);
        const ScopedLocale locale (name);
        expectDecisions (cases);
    }
}

// The same text restores the same values in every locale.
TEST (StateText, TheSameTextRestoresAlikeInEveryLocale)
{
    if (! localesAreAvailable())
        GTEST_SKIP() << "the locales C and C.UTF-8 are needed";

    // Each text puts a character beyond ASCII where a reader that depends on the locale might take
    // it for a blank: before a number, and after a flag.
    const std::string texts[] = {
        withChildren ("<PARAM id=\"dry\" value=\"\xe3\x80\x80" "12.0\"/>"),
        withChildren ("<PARAM id=\"dry\" value=\"12.0\"/><monoIn monoInState=\"true\xe3\x80\x80\"/>"),
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        // One pair for each locale: the dry value and the mono-input flag that the restore
        // installed.
        std::vector<std::pair<float, bool>> restored;
        for (const auto* name : locales)
        {
            const ScopedLocale locale (name);
            AfxProcessor processor;
            restore (processor, text);
            restored.emplace_back (processor.parameters.getRawParameterValue ("dry")->load(), processor.monoIn.load());
        }

        // Compares the result under the first locale with the result under the last one.
        EXPECT_EQ (restored.front(), restored.back());
    }
}

// A state saved under one locale restores under another, whatever it took in.
TEST (StateText, WhatOneLocaleTakesInRestoresInAnother)
{
    if (! localesAreAvailable())
        GTEST_SKIP() << "the locales C and C.UTF-8 are needed";

    // Sets dry to 10, so the round trip has a value of its own to carry.
    const std::string setting = "<PARAM id=\"dry\" value=\"10.0\"/>";
    // Texts with names, blanks and a preset name and folder beyond ASCII, which the check refuses
    // or accepts depending on where the characters stand.
    const std::string texts[] = {
        withChildren (setting + "<Notiz_f\xc3\xbcr_mich/>"),
        "\xe3\x80\x80" + withChildren (setting),
        withChildren (setting + "<X\xe3\x80\x80" "a=\"1\"/>"),
        withChildren (setting + "<X note=\"f\xc3\xbcr mich\"/><!-- f\xc3\xbcr -->"
                      "<preset name=\"Notiz f\xc3\xbcr mich\" subdir=\"\xe3\x80\x80\" changed=\"0\"/>"),
    };

    // Every ordered pair of locales is tried, including a locale paired with itself.
    for (const auto& text : texts)
    {
        for (const auto* from : locales)
        {
            for (const auto* to : locales)
            {
                SCOPED_TRACE (text + " from " + from + " to " + to);
                AfxProcessor processor;
                {
                    const ScopedLocale locale (from);
                    restore (processor, text);
                }

                const ScopedLocale locale (to);
                AfxProcessor restored;
                // The round trip restores the saved state into a new processor; no parameter may
                // differ, and the preset name must also match.
                EXPECT_EQ (valuesLostInRoundTrip (processor, restored), juce::StringArray());
                EXPECT_EQ (restored.presetName, processor.presetName);
            }
        }
    }
}

// The nine values the round-trip cases set, and a setting that differs from
// them in each.
const std::string loadedSetting = "<PARAM id=\"dry\" value=\"10.0\"/><PARAM id=\"m12\" value=\"90.0\"/>";
// Differs from earlierDry, so the dry value after a load shows whether the text was taken in.
constexpr float loadedDry = 10.0f;
constexpr float earlierDry = 3.0f;

// loadsAsState and loadsAsPreset differ only in the cases a preset file can still read once its
// text is taken as Windows-1252.
struct RoundTripCase
{
    const char* what;
    std::string text;
    bool loadsAsState;
    bool loadsAsPreset;
};

// Shared by the state test and the preset test, so one list describes both load paths.
std::vector<RoundTripCase> roundTripCases()
{
    // Builds a root holding loadedSetting, the given children and, optionally, text placed before
    // the root.
    const auto state = [] (const std::string& before, const std::string& children) {
        return before + "<FerulonIdentifier>" + loadedSetting + children + "</FerulonIdentifier>";
    };

    // Besides the two PARAM children above, a save adds the seven others and
    // the three children of the fields, with two, two and six attributes.
    constexpr int elementsAddedWhenSaved = 1 + 2 + 7 + 3;
    // 1 + 2 + 7 + 3 gives 13 added elements, and 2·2 + 7·2 + 6 gives 24 added attributes. The
    // most-children and most-attributes cases therefore leave exactly enough room for a save to
    // stay within the caps, and one more would push it past them.
    constexpr int attributesAddedWhenSaved = 2 * 2 + 7 * 2 + 6;
    const int mostChildren = maximumStateElements - elementsAddedWhenSaved;
    const int mostAttributes = maximumStateAttributes - attributesAddedWhenSaved;
    // A later preset load or Save As may bring a name and a folder whose
    // every character is written as a reference.
    constexpr int mostEscapes = maximumStateEscapes - 2 * longestFileNameUnits;
    // Places text as the value of attribute a on a child X, as withValue does but inside this
    // file's root.
    const auto value = [] (const std::string& text) { return "<X a=\"" + text + "\"/>"; };

    // Text that a save would write back differently is refused, such as a repeated attribute, an
    // attribute together with its base-64 form, or a parameter id given twice, so that nothing is
    // lost after the load. A base-64 attribute without a dot, and names that differ only in case,
    // are kept as they are and pass.
    return {
        { "plain", state ("", ""), true, true },
        { "as many elements as a saved state may hold", state ("", repeated ("<a/>", mostChildren)), true, true },
        { "one element more than a saved state may hold", state ("", repeated ("<a/>", mostChildren + 1)),
          false, false },
        { "as many attributes as a saved state may hold", state ("", childWithAttributes (mostAttributes)),
          true, true },
        { "one attribute more than a saved state may hold", state ("", childWithAttributes (mostAttributes + 1)),
          false, false },
        { "as many characters beyond ASCII as a saved state may hold",
          state ("", value (repeated ("\xc3\xa9", mostEscapes))), true, true },
        { "one character beyond ASCII more", state ("", value (repeated ("\xc3\xa9", mostEscapes + 1))), false,
          false },
        { "overlong pair in a tag name", state ("", "<X\xc0\xb2/>"), false, false },
        { "overlong pair in a value", state ("", "<X a=\"\xc0\xb2\"/>"), false, false },
        { "overlong three bytes in a value", state ("", "<X a=\"\xe0\x80\xaf\"/>"), false, false },
        { "surrogate in a value", state ("", "<X a=\"\xed\xa0\x80\"/>"), false, false },
        // JUCE's own test refuses these, so a preset file's text is taken as
        // Windows-1252 instead, which is valid once decoded.
        { "above U+10FFFF in a value", state ("", "<X a=\"\xf4\x90\x80\x80\"/>"), false, true },
        { "continuation byte on its own", state ("", "<X a=\"\x80\"/>"), false, true },
        { "two bytes of three", state ("", "<X a=\"\xe2\x82\"/>"), false, true },
        { "four bytes in a value", state ("", "<X a=\"\xf0\x9f\x8e\xb8\"/>"), true, true },
        { "reference to the last character", state ("", "<X a=\"&#x10FFFF;\"/>"), true, true },
        { "reference above the last character", state ("", "<X a=\"&#xFFFFFFFF;\"/>"), false, false },
        { "comment before the root", state ("<?xml version=\"1.0\"?>\r\n<!-- mine -->\r\n", ""), true, true },
        { "comments among children", state ("", "<!-- warm -- not bright --><!-- <!DOCTYPE x> -->"), true, true },
        { "CDATA among children", state ("", "<![CDATA[ <PARAM id=\"dry\" value=\"20.0\"/> ]]>"), true, true },
        { "CDATA before the root", state ("<![CDATA[x]]>", ""), false, false },
        { "unterminated comment", state ("", "<!-- warm"), false, false },
        { "document type", state ("<!DOCTYPE FerulonIdentifier>", ""), false, false },
        // A tree reads the first of two attributes with the same name but
        // writes back the last.
        { "the same attribute twice",
          state ("", "<PARAM id=\"p12\" value=\"100.0\" value=\"33.0\"/>"), false, false },
        { "the same attribute twice in another child", state ("", "<X a=\"1\" b=\"2\" a=\"3\"/>"), false, false },
        { "an attribute and its base-64 form",
          state ("", "<PARAM id=\"p12\" value=\"100.0\" base64:value=\"4.MzMuMA\"/>"), false, false },
        // Without a dot it does not decode, and keeps its whole name.
        { "a base-64 attribute that does not decode",
          state ("", "<PARAM id=\"p12\" value=\"100.0\" base64:value=\"MzMuMA\"/>"), true, true },
        { "the mono-input flag in a base-64 attribute that does not decode",
          state ("", "<monoIn base64:monoInState=\"1\"/>"), true, true },
        { "attributes that differ in case", state ("", "<X a=\"1\" A=\"2\"/>"), true, true },
        // The parameter-state object reads the first child that carries a
        // parameter's "id" but may write the value back into another.
        { "the randomiser given twice",
          state ("", "<PARAM id=\"ramdomBtn\"/><PARAM id=\"ramdomBtn\" value=\"1.0\"/>"), false, false },
        { "a level given twice", state ("", "<PARAM id=\"p12\" value=\"20.0\"/><X id=\"p12\" value=\"33.0\"/>"),
          false, false },
    };
}

// Each case starts from a fresh processor with dry at earlierDry. The restore must take the text
// in or leave it out, as loadsAsState says, and the result must then survive a round trip.
TEST (StateText, WhateverAStateLoadsRestoresInANewProcessor)
{
    for (const auto& textCase : roundTripCases())
    {
        SCOPED_TRACE (textCase.what);
        AfxProcessor processor;
        auto* dry = processor.parameters.getParameter ("dry");
        dry->setValueNotifyingHost (dry->convertTo0to1 (earlierDry));

        restore (processor, textCase.text);

        // The dry check tells whether the case was taken in as a state; the round trip checks
        // every parameter either way.
        EXPECT_EQ (processor.parameters.getRawParameterValue ("dry")->load(),
                   textCase.loadsAsState ? loadedDry : earlierDry);
        AfxProcessor restored;
        EXPECT_EQ (valuesLostInRoundTrip (processor, restored), juce::StringArray());
    }
}

using EditedPresets = PresetMenuFixture;

// The same cases are written as a user preset file and loaded through the window's preset menu
// rather than restored as a state.
TEST_F (EditedPresets, WhateverAPresetLoadsRestoresInANewProcessor)
{
    // presetExtension and base come from the fixture, so the file lands where the menu scans for
    // user presets.
    const auto file = base.getChildFile ("User/Edited" + presetExtension);
    // Creating the User folder first is needed, since replaceWithData below would otherwise have
    // no folder to write into.
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());

    for (const auto& textCase : roundTripCases())
    {
        SCOPED_TRACE (textCase.what);
        // Overwrites the file with each case's text before the next load.
        ASSERT_TRUE (file.replaceWithData (textCase.text.data(), textCase.text.size()));
        // Rebuilds the menu so that it reads the new file.
        editor.buildPresetMenu();
        // The test relies on the edited preset getting menu item ID 100; choose(100) below loads
        // it.
        ASSERT_EQ (editor.findPresetItemId (editor.presetComboBox, "Edited", "User"), 100);

        // Sets dry to earlierDry, so the check after the load shows whether the preset was taken
        // in.
        setValue ("dry", earlierDry);
        choose (100);

        // loadsAsPreset can be true where loadsAsState is false, because the preset path reads the
        // three failing UTF-8 cases as Windows-1252.
        EXPECT_EQ (value ("dry"), textCase.loadsAsPreset ? loadedDry : earlierDry);
        AfxProcessor restored;
        // Round-trips the fixture's processor, the one the menu loaded into, into a new processor.
        EXPECT_EQ (valuesLostInRoundTrip (processor, restored), juce::StringArray());
    }
}
} // namespace
