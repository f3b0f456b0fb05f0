#include <string>
#include <vector>

#if ! defined(_WIN32)
 #include <fcntl.h>
 #include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "PresetMenuFixture.h"
#include "ScopedLocale.h"
#include "StateBlockText.h"
#include "StateRoundTrip.h"
#include "editor/PresetFileReader.h"
#include "processor/StateBlockCheck.h"
#include "processor/StateMarkup.h"

// Whatever the effect takes in, from a host's state or from a preset file,
// either is refused and changes nothing, or leaves a setting whose state
// restores to the same values and whose Save As writes a preset that loads.
namespace
{
constexpr int kilobyte = 1024;
constexpr int megabyte = 1024 * kilobyte;

constexpr float loadedDry = 10.0f;
constexpr float earlierDry = 3.0f;

const juce::String currentName = juce::CharPointer_UTF8 ("B\xc3\xa4sse & H\xc3\xb6hen");
const juce::String presetName = juce::CharPointer_UTF8 ("\xc3\x89" "dit\xc3\xa9" "e");

std::string repeated (const std::string& text, int times)
{
    std::string result;
    result.reserve (text.size() * static_cast<size_t> (times));
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

std::string setting (const std::string& children)
{
    return "<FerulonIdentifier><PARAM id=\"dry\" value=\"10.0\"/>" + children + "</FerulonIdentifier>";
}

std::string value (const std::string& text)
{
    return "<X a=\"" + text + "\"/>";
}

// A setting of exactly the given size, filled up with one plain value.
std::string settingOfSize (const std::string& children, int bytes)
{
    const auto empty = setting (children + value (""));
    return setting (children + value (std::string (static_cast<size_t> (bytes) - empty.size(), 'x')));
}

// Attributes whose names share all but their last digits.
std::string attributesNamed (int count, size_t nameBytes)
{
    std::string attributes;
    for (int i = 0; i < count; ++i)
    {
        const auto number = std::to_string (i);
        attributes += " " + std::string (nameBytes - number.size(), 'n') + number + "=\"\"";
    }
    return "<X" + attributes + "/>";
}

// Elements nested in one another, each with a tag of the given length and a
// few attributes, which a preset's text wraps and indents by the tag.
std::string nested (int depth, size_t tagBytes)
{
    const std::string tag (tagBytes, 't');
    const std::string attributes = " a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\"";
    return repeated ("<" + tag + attributes + ">", depth) + repeated ("</" + tag + ">", depth);
}

const std::string largestCharacter = "\xf4\x8f\xbf\xbf";
const std::string eAcute = "\xc3\xa9";

enum class Way
{
    restore,
    load
};

struct Recipe
{
    const char* what;
    Way way;
    std::string text;
    bool takenIn;
};

std::vector<Recipe> recipes()
{
    return {
        { "a state of exactly the cap, without declaration, parameters and fields", Way::restore,
          settingOfSize ("", maximumStateTextBytes), false },
        { "a state larger than a preset may be", Way::restore, settingOfSize ("", 3 * megabyte / 2), false },
        { "a state with a long plain value", Way::restore, settingOfSize ("", megabyte / 2), true },
        // Until a state save writes the flag anew, a Save As writes it as it came.
        { "a state whose mono-input flag is longer than a preset may be", Way::restore,
          setting ("<monoIn monoInState=\"1" + std::string (3 * megabyte / 2, 'x') + "\"/>"), false },
        { "4096 of the largest character, a kilobyte under the cap", Way::restore,
          settingOfSize (value (repeated (largestCharacter, maximumStateEscapes)), maximumStateTextBytes - kilobyte),
          false },
        { "1000 of the largest character", Way::restore, setting (value (repeated (largestCharacter, 1000))), true },
        { "1000 attributes with names of 2 kB", Way::restore, setting (attributesNamed (1000, 2 * kilobyte)),
          false },
        { "990 attributes with names of the longest", Way::restore,
          setting (attributesNamed (990, maximumStateNameBytes)), true },
        { "4096 references, restored while the current preset's name holds some", Way::restore,
          setting (value (repeated ("&amp;", maximumStateEscapes))), false },
        { "3000 references, restored while the current preset's name holds some", Way::restore,
          setting (value (repeated ("&amp;", 3000))), true },
        { "a preset of 4096 characters beyond ASCII", Way::load, setting (value (repeated (eAcute, 4096))), false },
        { "a preset of 3000 characters beyond ASCII", Way::load, setting (value (repeated (eAcute, 3000))), true },
        { "a tag of 20000 letters with 500 attributes", Way::restore,
          setting ("<" + std::string (20000, 't') + attributesNamed (500, 8).substr (2)), false },
        { "100 nested elements with the longest tags", Way::restore, setting (nested (100, maximumStateNameBytes)),
          true },
        { "a preset of 100 nested elements with the longest tags", Way::load,
          setting (nested (100, maximumStateNameBytes)), true },
        // A preset leaves out the line that opens an element named like the
        // window's size or the preset's name: what such an element holds
        // would come back elsewhere, and what it carries not at all.
        { "an element named like the window's that holds another", Way::restore,
          "<FerulonIdentifier><settingsA x=\"1\"><Y/></settingsA><PARAM id=\"dry\" value=\"10.0\"/>"
          "</FerulonIdentifier>",
          false },
        { "a preset whose element named like the preset holds a parameter", Way::load,
          "<FerulonIdentifier><presetX><PARAM id=\"dry\" value=\"20.0\"/></presetX>"
          "<PARAM id=\"dry\" value=\"10.0\"/></FerulonIdentifier>",
          false },
        { "a parameter in an element named like the window's", Way::restore,
          "<FerulonIdentifier><editorX id=\"dry\" value=\"10.0\"/></FerulonIdentifier>", false },
        { "an empty element named like the window's", Way::load, setting ("<editorX a=\"1\"/>"), true },
    };
}

class LaterSaves : public PresetMenuFixture
{
public:
    void takeIn (const Recipe& recipe)
    {
        setValue ("dry", earlierDry);
        processor.setPresetName (currentName);
        processor.setPresetSubdir (userFolderName);
        loadFailures.clear();

        if (recipe.way == Way::restore)
        {
            const auto block = stateBlockOf (recipe.text);
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            return;
        }

        const auto file = base.getChildFile (userFolderName).getChildFile (presetName + presetExtension);
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithData (recipe.text.data(), recipe.text.size()));
        loadListedPreset (presetName);
    }

    void loadListedPreset (const juce::String& listedName)
    {
        editor.buildPresetMenu();
        const int id = editor.findPresetItemId (editor.presetComboBox, listedName, userFolderName);
        ASSERT_GE (id, 100);
        choose (id);
    }

    // The state restores to the same values, and Save As writes a preset that
    // loads back to them.
    void expectSavesReadBack()
    {
        AfxProcessor restored;
        EXPECT_EQ (valuesLostInRoundTrip (processor, restored), juce::StringArray());
        EXPECT_EQ (restored.presetName, processor.presetName);
        EXPECT_EQ (restored.presetSubdir, processor.presetSubdir);

        saveFailures.clear();
        const auto saved = base.getChildFile (userFolderName).getChildFile ("Saved again" + presetExtension);
        editor.writePresetToFile (saved);
        EXPECT_EQ (saveFailures, juce::StringArray());

        const auto preset = readPresetXml (saved);
        ASSERT_NE (preset.xml, nullptr) << preset.problem;
        AfxProcessor reloaded;
        matchRandomiser (processor, reloaded);
        EXPECT_EQ (reloaded.loadPreset (*preset.xml, "Saved again", userFolderName), AfxProcessor::PresetLoad::loaded);
        EXPECT_EQ (differingValues (processor, reloaded), juce::StringArray());
    }
};

TEST_F (LaterSaves, WhatIsTakenInIsRefusedOrSavesBackInEveryLocale)
{
    ASSERT_TRUE (base.getChildFile (userFolderName).createDirectory().wasOk());

    for (const auto* localeName : locales)
    {
        const ScopedLocale locale (localeName);
        if (! locale.isSet)
            continue;

        for (const auto& recipe : recipes())
        {
            SCOPED_TRACE (std::string (recipe.what) + " in the locale " + localeName);
            takeIn (recipe);

            EXPECT_EQ (value ("dry"), recipe.takenIn ? loadedDry : earlierDry);
            if (recipe.way == Way::load)
            {
                EXPECT_EQ (loadFailures.size(), recipe.takenIn ? 0 : 1);
            }
            if (recipe.takenIn)
            {
                expectSavesReadBack();
            }
        }
    }
}

#if ! JUCE_WINDOWS
// A file name may hold bytes that are no UTF-8 (Linux allows any), which JUCE
// reads as a surrogate half; the preset's name is taken in with U+FFFD there,
// and it stays the menu's selected item.
TEST_F (LaterSaves, ANameWithACharacterXmlCannotHoldIsTakenInReplaced)
{
    const auto user = base.getChildFile (userFolderName);
    ASSERT_TRUE (user.createDirectory().wasOk());
    const std::string path = user.getFullPathName().toStdString() + "/A\xed\xa0\x80" + presetExtension.toStdString();
    const auto text = setting ("");
    const int file = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE (file, 0);
    ASSERT_EQ (::write (file, text.data(), text.size()), static_cast<ssize_t> (text.size()));
    ::close (file);

    const juce::String takenInName = "A" + juce::String::charToString (0xfffd);
    loadListedPreset (takenInName);

    EXPECT_EQ (value ("dry"), loadedDry);
    EXPECT_EQ (processor.presetName, takenInName);
    EXPECT_EQ (editor.presetComboBox.getSelectedId(), 100);
    expectSavesReadBack();
}
#endif

// The last safeguard: whatever the live tree has come to hold, a Save As
// writes no preset that would not load.
TEST_F (LaterSaves, SaveAsWritesNothingThatWouldNotLoad)
{
    ASSERT_TRUE (base.getChildFile (userFolderName).createDirectory().wasOk());
    // A name long enough to push the folder onto a line of its own, which a
    // preset keeps.
    processor.setPresetName (juce::String::repeatedString ("n", 100));
    processor.setPresetSubdir (juce::String::repeatedString ("x", static_cast<int> (maximumPresetFileBytes)));
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    const auto file = base.getChildFile (userFolderName).getChildFile ("Huge" + presetExtension);
    editor.writePresetToFile (file);

    ASSERT_EQ (saveFailures.size(), 1);
    EXPECT_TRUE (saveFailures[0].contains ("larger than")) << saveFailures[0];
    EXPECT_FALSE (file.exists());
}
} // namespace
