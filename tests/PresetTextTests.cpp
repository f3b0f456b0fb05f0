#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "processor/PresetText.h"

namespace
{
// What the removal of a marker's lines stands in for: a regular expression
// that takes every whole line holding the marker, with its CR LF, where "."
// matches anything but a CR or LF.
std::string removedByRegex (const std::string& text, const std::string& marker)
{
    return std::regex_replace (text, std::regex (".*" + marker + ".*\\r\\n"), "");
}

TEST (PresetText, RemovesTheLinesThatARegularExpressionRemoves)
{
    const std::string marker = "<preset";
    const std::string texts[] = {
        "",
        "<preset\r\n",
        "<preset",
        "a<preset b\r\nc\r\n",
        "c\r\n  <preset name=\"x\"\r\n   subdir=\"y\"/>\r\n</root>\r\n",
        "<preset\r\n<preset\r\n<preset\r\n",
        "x\r<preset\r\n",
        "x\n<preset\r\n",
        "<preset\r\r\n",
        "<preset\n\r\n",
        "<pre\r\nset\r\n",
        "<presetpreset<preset\r\n\r\n",
        "\r\n\r\n<preset\r\n\r\n",
    };

    for (const auto& text : texts)
        EXPECT_EQ (withoutLinesContaining (text, marker), removedByRegex (text, marker)) << text;
}

// Short texts of the characters that matter, many of them: every way lines,
// line ends and markers can meet.
TEST (PresetText, AgreesWithTheRegularExpressionOnRandomTexts)
{
    const std::string marker = "<ed";
    const std::string alphabet = "\r\n<edx";
    constexpr int texts = 20000;
    constexpr int longestText = 16;

    std::mt19937 random (20261215);
    std::uniform_int_distribution<size_t> character (0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length (0, longestText);

    for (int i = 0; i < texts; ++i)
    {
        std::string text;
        for (int n = length (random); n > 0; --n)
            text += alphabet[character (random)];

        ASSERT_EQ (withoutLinesContaining (text, marker), removedByRegex (text, marker)) << text;
    }
}

// The removal copes with lines of any length in one pass; a backtracking
// regular expression ran out of stack on a line of a few ten thousand
// characters.
TEST (PresetText, RemovesLinesLongerThanAnyStack)
{
    const std::string longLine (8 * 1024 * 1024, 'x');
    const std::string text = "a\r\n" + longLine + "<preset" + longLine + "\r\nb\r\n" + longLine + "\r\n";

    EXPECT_EQ (withoutLinesContaining (text, "<preset"), "a\r\nb\r\n" + longLine + "\r\n");
}

TEST (PresetText, LeavesOutTheWindowAndPresetLinesOfTheTree)
{
    const auto tree = juce::parseXML ("<FerulonIdentifier><PARAM id=\"dry\" value=\"10.0\"/>"
                                      "<preset name=\"A name that makes the writer wrap the line\" subdir=\"User\" "
                                      "changed=\"0\"/><editor sizeX=\"512\" sizeY=\"512\"/>"
                                      "<settings a=\"1\"/><monoIn monoInState=\"1\"/></FerulonIdentifier>");
    ASSERT_NE (tree, nullptr);

    EXPECT_EQ (presetTextOf (*tree), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                     "\r\n"
                                     "<FerulonIdentifier>\r\n"
                                     "  <PARAM id=\"dry\" value=\"10.0\"/>\r\n"
                                     "          changed=\"0\"/>\r\n"
                                     "  <monoIn monoInState=\"1\"/>\r\n"
                                     "</FerulonIdentifier>\r\n");
}
} // namespace
