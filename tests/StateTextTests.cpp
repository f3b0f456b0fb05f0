#include <string>

#include <gtest/gtest.h>

#include "PresetMenuFixture.h"
#include "StateRoundTrip.h"
#include "processor/StateBlockCheck.h"

namespace
{
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

struct TextCase
{
    const char* what;
    std::string text;
    bool accepted;
};

bool isAccepted (const std::string& text)
{
    return isStateText (text.data(), static_cast<int> (text.size()));
}

void expectDecisions (const std::vector<TextCase>& cases)
{
    for (const auto& textCase : cases)
        EXPECT_EQ (isAccepted (textCase.text), textCase.accepted) << textCase.what;
}

std::string withValue (const std::string& bytes)
{
    return "<FerulonIdentifier><X a=\"" + bytes + "\"/></FerulonIdentifier>";
}

std::string withChildren (const std::string& children)
{
    return "<FerulonIdentifier>" + children + "</FerulonIdentifier>";
}

std::string repeated (const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST (StateText, AcceptsOnlyStrictUtf8)
{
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

TEST (StateText, CommentsAndCDataPassOtherDeclarationsAndInstructionsDoNot)
{
    const std::string param = "<PARAM id=\"dry\" value=\"1.0\"/>";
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
// inside comments and CDATA sections is no element.
TEST (StateText, ElementsAreCountedOutsideCommentsAndCData)
{
    constexpr int maximumElements = 256;
    const std::string element = "<a/>";

    expectDecisions ({
        { "the most elements", withChildren (repeated (element, maximumElements - 1)), true },
        { "one element more", withChildren (repeated (element, maximumElements)), false },
        { "nested too deep", withChildren (repeated ("<a>", maximumElements)), false },
        { "tags in a comment", withChildren ("<!--" + repeated ("<a>", 10 * maximumElements) + "-->"), true },
        { "tags in CDATA", withChildren ("<![CDATA[" + repeated ("<a>", 10 * maximumElements) + "]]>"), true },
        { "tags in a value", withValue (repeated ("<a>", 10 * maximumElements)), true },
    });
}

// The nine values the round-trip cases set, and a setting that differs from
// them in each.
const std::string loadedSetting = "<PARAM id=\"dry\" value=\"10.0\"/><PARAM id=\"m12\" value=\"90.0\"/>";
constexpr float loadedDry = 10.0f;
constexpr float earlierDry = 3.0f;

struct RoundTripCase
{
    const char* what;
    std::string text;
    bool loadsAsState;
    bool loadsAsPreset;
};

std::vector<RoundTripCase> roundTripCases()
{
    const auto state = [] (const std::string& before, const std::string& children) {
        return before + "<FerulonIdentifier>" + loadedSetting + children + "</FerulonIdentifier>";
    };

    return {
        { "plain", state ("", ""), true, true },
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

TEST (StateText, WhateverAStateLoadsRestoresInANewProcessor)
{
    for (const auto& textCase : roundTripCases())
    {
        SCOPED_TRACE (textCase.what);
        AfxProcessor processor;
        auto* dry = processor.parameters.getParameter ("dry");
        dry->setValueNotifyingHost (dry->convertTo0to1 (earlierDry));

        juce::MemoryOutputStream block;
        block.writeInt (static_cast<int> (binaryXmlMagic));
        block.writeInt (static_cast<int> (textCase.text.size()));
        block.write (textCase.text.data(), textCase.text.size());
        block.writeByte (0);
        processor.setStateInformation (block.getData(), static_cast<int> (block.getDataSize()));

        EXPECT_EQ (processor.parameters.getRawParameterValue ("dry")->load(),
                   textCase.loadsAsState ? loadedDry : earlierDry);
        AfxProcessor restored;
        EXPECT_EQ (valuesLostInRoundTrip (processor, restored), juce::StringArray());
    }
}

using EditedPresets = PresetMenuFixture;

TEST_F (EditedPresets, WhateverAPresetLoadsRestoresInANewProcessor)
{
    const auto file = base.getChildFile ("User/Edited" + presetExtension);
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());

    for (const auto& textCase : roundTripCases())
    {
        SCOPED_TRACE (textCase.what);
        ASSERT_TRUE (file.replaceWithData (textCase.text.data(), textCase.text.size()));
        editor.buildPresetMenu();
        ASSERT_EQ (editor.findPresetItemId (editor.presetComboBox, "Edited", "User"), 100);

        setValue ("dry", earlierDry);
        choose (100);

        EXPECT_EQ (value ("dry"), textCase.loadsAsPreset ? loadedDry : earlierDry);
        AfxProcessor restored;
        EXPECT_EQ (valuesLostInRoundTrip (processor, restored), juce::StringArray());
    }
}
} // namespace
