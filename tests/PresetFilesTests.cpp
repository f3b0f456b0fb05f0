/*
 * Tests preset loading, saving and the preset menu through PresetMenuFixture, which supplies a
 * processor, an editor, a base folder and the factory preset table. It also provides setValue,
 * value, choose, writeFile and the lists of load and save failures. Most tests write the factory
 * presets, build the menu and pick items by id: factory items are 1000000 or 2000000 plus their
 * index in the folder, and user files start at 100. Item 1 stands for Save As and choosing 2
 * rescans. The checks cover parameter values, presetName, presetSubdir, the changed flag, the
 * chooser's selection and text, and the exact bytes written. Every file that cannot be loaded must
 * leave all of this untouched.
 */
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#if ! defined(_WIN32)
 #include <sys/stat.h>
 #include <unistd.h>
#endif

#include "PresetMenuFixture.h"
#include "editor/PresetFileReader.h"

namespace
{
using PresetFiles = PresetMenuFixture;

// The default of the five level parameters, in the units value returns; loading Default puts every
// level back to it.
constexpr float levelDefault = 50.0f;

// The id of a factory preset in the menu that writeFactoryPresets gives.
int factoryItemId (const char* folder, const char* name)
{
    // Factory items are numbered from 1000000 and every other folder from 2000000. The index
    // counts only entries of the same folder, in table order, and the test below shows Factory's
    // Default at 1000002. Returns -1 when no entry matches.
    const int folderBase = juce::String (folder) == "Factory" ? 1000000 : 2000000;
    int index = 0;
    for (const auto& preset : PresetMenuFixture::factoryPresets())
    {
        if (juce::String (preset.folder) != folder)
            continue;
        if (juce::String (preset.name) == name)
            return folderBase + index;
        ++index;
    }
    return -1;
}

// A setting far from every factory preset, with the randomiser off.
void setAwaySetting (PresetFiles& test)
{
    // Every value differs from every factory preset, so a load that sets a value is visible.
    // ramdomBtn is left as it is, and these changes mark the setting changed.
    test.setValue ("bp", 1.0f);
    test.setValue ("dry", 1.0f);
    test.setValue ("m24", 2.0f);
    test.setValue ("m12", 3.0f);
    test.setValue ("p12", 4.0f);
    test.setValue ("p24", 5.0f);
    test.setValue ("lpfCombo", 2.0f);
    test.setValue ("hpfCombo", 2.0f);
}

// Keyed by id over the stored parameters, so comparing two maps compares the whole setting.
std::map<std::string, float> allValues (const PresetFiles& test)
{
    std::map<std::string, float> values;
    for (const char* id : PresetMenuFixture::storedParameterOrder())
        values[id] = test.value (id);
    return values;
}

juce::String fileBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // EXPECT rather than ASSERT: a file that cannot be read fails the test but still returns an
    // empty string for the comparison.
    EXPECT_TRUE (file.loadFileAsData (bytes));
    // The bytes are decoded as UTF-8 and compared exactly, including the CRLF line endings.
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), static_cast<int> (bytes.getSize()));
}

// Adds the children that a state save appends, as it would write them.
void addStateChildren (juce::ValueTree tree, const juce::String& name, const juce::String& folder)
{
    // getOrCreateChildWithName reuses a child that already exists, so calling this twice adds no
    // duplicates. The save tests expect the preset and editor children to be left out of the file
    // and monoIn to be kept.
    tree.getOrCreateChildWithName ("preset", nullptr)
        .setProperty ("name", name, nullptr)
        .setProperty ("subdir", folder, nullptr)
        .setProperty ("changed", 0, nullptr);
    tree.getOrCreateChildWithName ("editor", nullptr)
        .setProperty ("sizeX", 512, nullptr)
        .setProperty ("sizeY", 512, nullptr);
    tree.getOrCreateChildWithName ("monoIn", nullptr).setProperty ("monoInState", false, nullptr);
}

TEST_F (PresetFiles, LoadingAFactoryPresetSetsItsNineValues)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    editor.showCurrentPreset();

    for (const auto& preset : factoryPresets())
    {
        // A factory entry with no values has nothing to compare.
        if (preset.values.empty())
            continue;

        setAwaySetting (*this);
        // Confirms the setting counts as changed before the load, so the 0 checked afterwards
        // comes from the load itself.
        ASSERT_EQ (processor.changed.load(), 1);

        const int id = factoryItemId (preset.folder, preset.name);
        choose (id);

        for (size_t i = 0; i < preset.values.size(); ++i)
        {
            const char* parameterId = storedParameterOrder()[i];
            // Preset values are stored as text; the i-th value belongs to the i-th id in
            // storedParameterOrder and is parsed with stod.
            EXPECT_NEAR (value (parameterId), std::stod (preset.values[i]), 1.0e-4) << preset.name << " " << parameterId;
        }
        EXPECT_EQ (processor.changed.load(), 0) << preset.name;
        EXPECT_EQ (editor.presetComboBox.getSelectedId(), id) << preset.name;
        EXPECT_EQ (processor.presetName, preset.name);
        EXPECT_EQ (processor.presetSubdir, preset.folder);
        EXPECT_EQ (processor.parameters.state.getChildWithName ("monoIn").getProperty ("monoInState").toString(),
                   preset.monoInState);
        // Save As keeps offering what the chooser showed before the load.
        EXPECT_EQ (editor.currentPresetName, "Default");
    }
}

// Loading a non-default preset first makes the reset to Default meaningful.
TEST_F (PresetFiles, LoadingDefaultResetsAllNineParameters)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    choose (factoryItemId ("Factory", "Bright Organ"));
    setAwaySetting (*this);

    choose (factoryItemId ("Factory", "Default"));

    for (const char* id : { "dry", "m24", "m12", "p12", "p24" })
        EXPECT_EQ (value (id), levelDefault) << id;
    for (const char* id : { "bp", "ramdomBtn", "lpfCombo", "hpfCombo" })
        EXPECT_EQ (value (id), 0.0f) << id;

    const auto& tree = processor.parameters.state;
    // Nine children, one per parameter and no monoIn child, show that the loaded tree replaced the
    // state rather than merging into it.
    EXPECT_EQ (tree.getNumChildren(), 9);
    EXPECT_FALSE (tree.getChildWithName ("monoIn").isValid());
    EXPECT_EQ (processor.changed.load(), 0);
    EXPECT_EQ (editor.presetComboBox.getSelectedId(), 1000002);
}

// The levels start at their defaults with the randomiser on. Default switches it off, and that
// switch change during the load randomises the levels, yet changed still ends at 0.
TEST_F (PresetFiles, APresetThatSwitchesTheRandomiserRandomisesTheLevels)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    setValue ("ramdomBtn", 1.0f);
    for (const char* id : { "dry", "m24", "m12", "p12", "p24" })
        setValue (id, levelDefault);

    choose (factoryItemId ("Factory", "Default"));

    EXPECT_EQ (value ("ramdomBtn"), 0.0f);
    int levelsAtDefault = 0;
    for (const char* id : { "dry", "m24", "m12", "p12", "p24" })
        levelsAtDefault += value (id) == levelDefault ? 1 : 0;
    EXPECT_LT (levelsAtDefault, 5);
    EXPECT_EQ (processor.changed.load(), 0);
}

TEST_F (PresetFiles, SaveWritesTheTreeWithoutWindowLinesAndLoadsBack)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    setValue ("m12", 75.0f);
    setValue ("p24", 33.0f);
    setValue ("lpfCombo", 2.0f);
    // copyState brings the state tree up to date with the parameters before the extra children are
    // added.
    processor.parameters.copyState();
    addStateChildren (processor.parameters.state, "Default", "Factory");
    // This extra child must not appear in the file either.
    processor.parameters.state.appendChild (juce::ValueTree ("settings").setProperty ("a", 1, nullptr), nullptr);

    // Saving onto an existing, longer file replaces it completely.
    const auto file = writeFile ("User", "My Preset.FerulonPreset", juce::String::repeatedString ("old text ", 200));
    editor.writePresetToFile (file);

    // PARAM lines come in alphabetical order of id, every line ends in CRLF, and monoIn is the
    // only extra child that is kept.
    const juce::String expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                  "\r\n"
                                  "<FerulonIdentifier>\r\n"
                                  "  <PARAM id=\"bp\" value=\"0.0\"/>\r\n"
                                  "  <PARAM id=\"dry\" value=\"50.0\"/>\r\n"
                                  "  <PARAM id=\"hpfCombo\" value=\"0.0\"/>\r\n"
                                  "  <PARAM id=\"lpfCombo\" value=\"2.0\"/>\r\n"
                                  "  <PARAM id=\"m12\" value=\"75.0\"/>\r\n"
                                  "  <PARAM id=\"m24\" value=\"50.0\"/>\r\n"
                                  "  <PARAM id=\"p12\" value=\"50.0\"/>\r\n"
                                  "  <PARAM id=\"p24\" value=\"33.0\"/>\r\n"
                                  "  <PARAM id=\"ramdomBtn\" value=\"0.0\"/>\r\n"
                                  "  <monoIn monoInState=\"0\"/>\r\n"
                                  "</FerulonIdentifier>\r\n";
    EXPECT_EQ (fileBytes (file), expected);
    // createPresetText must produce the same bytes that the save wrote.
    EXPECT_EQ (editor.createPresetText(), expected);

    EXPECT_EQ (processor.presetName, "My Preset");
    EXPECT_EQ (processor.presetSubdir, "User");
    EXPECT_EQ (processor.changed.load(), 0);
    // After the save, the new user file is item 100 and is selected, and its name is offered for
    // the next Save As.
    EXPECT_EQ (editor.presetComboBox.getSelectedId(), 100);
    EXPECT_EQ (editor.presetComboBox.getText(), "My Preset");
    EXPECT_EQ (editor.currentPresetName, "My Preset");

    const auto saved = allValues (*this);
    setAwaySetting (*this);
    choose (100);
    // Reloading the saved file after changing the setting restores every value.
    EXPECT_EQ (allValues (*this), saved);
    EXPECT_EQ (processor.changed.load(), 0);
}

// When the name and folder together are long, the written text keeps a line with only
// changed="0"/> that belongs to no listed child. Loading skips it, restores the values and leaves
// no preset child in the state.
TEST_F (PresetFiles, ALongPresetNameLeavesAContinuationLineThatLoadingIgnores)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    setValue ("m24", 20.0f);
    processor.parameters.copyState();
    // Name and folder together are longer than 42 characters.
    addStateChildren (processor.parameters.state, "A Rather Long Preset Name", "Ilvar Senkett Extended");

    // The file does not exist yet; the save creates it in User.
    const auto file = base.getChildFile ("User").getChildFile ("Long.FerulonPreset");
    editor.writePresetToFile (file);

    const juce::String expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                  "\r\n"
                                  "<FerulonIdentifier>\r\n"
                                  "  <PARAM id=\"bp\" value=\"0.0\"/>\r\n"
                                  "  <PARAM id=\"dry\" value=\"50.0\"/>\r\n"
                                  "  <PARAM id=\"hpfCombo\" value=\"0.0\"/>\r\n"
                                  "  <PARAM id=\"lpfCombo\" value=\"0.0\"/>\r\n"
                                  "  <PARAM id=\"m12\" value=\"50.0\"/>\r\n"
                                  "  <PARAM id=\"m24\" value=\"20.0\"/>\r\n"
                                  "  <PARAM id=\"p12\" value=\"50.0\"/>\r\n"
                                  "  <PARAM id=\"p24\" value=\"50.0\"/>\r\n"
                                  "  <PARAM id=\"ramdomBtn\" value=\"0.0\"/>\r\n"
                                  "          changed=\"0\"/>\r\n"
                                  "  <monoIn monoInState=\"0\"/>\r\n"
                                  "</FerulonIdentifier>\r\n";
    EXPECT_EQ (fileBytes (file), expected);

    const auto saved = allValues (*this);
    setAwaySetting (*this);
    choose (editor.findPresetItemId (editor.presetComboBox, "Long", "User"));
    EXPECT_EQ (allValues (*this), saved);
    EXPECT_FALSE (processor.parameters.state.getChildWithName ("preset").isValid());
}

// The name is the file name minus its last extension, so Warm.Bass keeps its dot, and the folder
// is the parent directory's name. Files in the base folder itself or outside it are still written,
// but they are not in the menu: nothing is selected, changed stays 1 and the chooser shows
// Untitled.
TEST_F (PresetFiles, SaveTakesNameAndFolderFromTheChosenFile)
{
    writeFactoryPresets();
#if ! JUCE_WINDOWS
    constexpr int longestFileNameBytes = 255;
    // Together with the extension, the file name is exactly 255 bytes long.
    const auto longestName = juce::String::repeatedString ("n", longestFileNameBytes - presetExtension.length());
#endif
    const auto outside = freshTemporaryFolder ("ferulon-outside");
    ASSERT_TRUE (outside.createDirectory().wasOk());

    struct Case
    {
        juce::File file;
        juce::String name;
        juce::String folder;
        const char* shown; // nullptr: the saved preset is selected
    };
    const Case cases[] = {
        { base.getChildFile ("User/Warm.Bass.FerulonPreset"), "Warm.Bass", "User", nullptr },
        { base.getChildFile ("Ilvar Senkett/Mine.FerulonPreset"), "Mine", "Ilvar Senkett", nullptr },
#if ! JUCE_WINDOWS
        // A file name of the most bytes a name may hold; Windows bounds the
        // whole path far below that.
        { base.getChildFile ("User/" + longestName + presetExtension), longestName, "User", nullptr },
#endif
        { base.getChildFile ("Mine.FerulonPreset"), "Mine", base.getFileName(), "Untitled" },
        { outside.getChildFile ("Away.FerulonPreset"), "Away", outside.getFileName(), "Untitled" },
    };

    for (const auto& c : cases)
    {
        editor.buildPresetMenu();
        // Set before each save so that a cleared flag shows the save was taken as the current
        // preset.
        processor.changed = 1;
        editor.writePresetToFile (c.file);

        ASSERT_TRUE (c.file.existsAsFile()) << c.file.getFullPathName();
        EXPECT_EQ (fileBytes (c.file), editor.createPresetText());
        EXPECT_EQ (processor.presetName, c.name);
        EXPECT_EQ (processor.presetSubdir, c.folder);

        if (c.shown == nullptr)
        {
            EXPECT_EQ (processor.changed.load(), 0) << c.file.getFullPathName();
            EXPECT_EQ (editor.presetComboBox.getText(), c.name);
            EXPECT_EQ (editor.presetComboBox.getSelectedId(),
                       editor.findPresetItemId (editor.presetComboBox, c.name, c.folder));
            EXPECT_GT (editor.presetComboBox.getSelectedId(), 0);
        }
        else
        {
            EXPECT_EQ (processor.changed.load(), 1) << c.file.getFullPathName();
            EXPECT_EQ (editor.presetComboBox.getSelectedId(), 0);
            EXPECT_EQ (editor.currentPresetName, c.shown);
        }
    }

    // None of the saves may report a failure.
    EXPECT_TRUE (saveFailures.isEmpty());
    // The outside folder is not under the base folder, so it is removed here.
    outside.deleteRecursively();
}

// Windows' save dialog appends the preset extension to a name typed without
// one and leaves other names as typed; elsewhere the file is given the
// extension unless its name ends in it exactly, as the menu lists only such
// files.
TEST_F (PresetFiles, SaveWritesWhereTheDialogPointsWithThePresetExtension)
{
    writeFactoryPresets();

    struct Case
    {
        const char* chosen;
        const char* written;
        const char* name;
        bool listed;
    };
#if JUCE_WINDOWS
    const Case cases[] = {
        { "User/Kept.FerulonPreset", "User/Kept.FerulonPreset", "Kept", true },
        { "User/Warm.txt", "User/Warm.txt", "Warm", false },
    };
#else
    const Case cases[] = {
        { "User/Kept.FerulonPreset", "User/Kept.FerulonPreset", "Kept", true },
        { "User/My Preset", "User/My Preset.FerulonPreset", "My Preset", true },
        { "Ilvar Senkett/Low", "Ilvar Senkett/Low.FerulonPreset", "Low", true },
        { "User/Warm.Bass", "User/Warm.Bass.FerulonPreset", "Warm.Bass", true },
        { "User/Warm.txt", "User/Warm.txt.FerulonPreset", "Warm.txt", true },
        { "User/Odd.ferulonpreset", "User/Odd.ferulonpreset.FerulonPreset", "Odd.ferulonpreset", true },
    };
#endif

    // Each case checks that the file is written where expected, that the chosen path is not also
    // created, and that presetSubdir is the written file's parent directory.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        const auto chosen = base.getChildFile (c.chosen);
        const auto written = base.getChildFile (c.written);
        editor.buildPresetMenu();
        processor.changed = 1;

        editor.writePresetToFile (chosen);

        EXPECT_TRUE (written.existsAsFile());
        if (chosen != written)
        {
            // Only when an extension was added: the bare chosen path must not exist.
            EXPECT_FALSE (chosen.exists());
        }
        EXPECT_EQ (fileBytes (written), editor.createPresetText());
        EXPECT_EQ (processor.presetName, c.name);
        EXPECT_EQ (processor.presetSubdir, written.getParentDirectory().getFileName());
        EXPECT_EQ (editor.presetComboBox.getSelectedId() > 0, c.listed);
        EXPECT_EQ (editor.currentPresetName, c.listed ? c.name : "Untitled");
    }
}

TEST_F (PresetFiles, ACancelledSaveOnlyShowsTheCurrentPresetAgain)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    // Id 1 mimics the chooser showing Save As while the dialog is open.
    editor.presetComboBox.setSelectedId (1, juce::dontSendNotification); // "Save As..." while the dialog is open

    // This chooser is never launched, so it has no result, which counts as a cancelled save.
    const juce::FileChooser cancelled ("Enter file name to save");
    editor.writePresetFile (cancelled);

    // The selection returns to Default at 1000002, nothing is written to User, and the name,
    // folder and changed flag stay as they were.
    EXPECT_EQ (editor.presetComboBox.getSelectedId(), 1000002);
    EXPECT_EQ (processor.presetName, "Default");
    EXPECT_EQ (processor.presetSubdir, "Factory");
    EXPECT_EQ (processor.changed.load(), 0);
    EXPECT_EQ (base.getChildFile ("User").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// Each case holds a description, a step that spoils the listed file, and the text the failure
// message must contain.
struct UnloadablePreset
{
    const char* what;
    std::function<void (const juce::File&)> make; // turns the listed preset into what is chosen
    const char* reason;
};

// A preset that cannot be loaded changes nothing: not the setting, not the
// current preset's name, folder or changed mark, not what the chooser shows.
// It says which file and why, whether the setting was changed or not.
TEST_F (PresetFiles, APresetThatCannotBeLoadedChangesNothingAndSaysWhy)
{
    // Returns a step that writes the text as given, with no byte-order mark and no line-ending
    // conversion.
    const auto writeText = [] (const char* text) {
        return [text] (const juce::File& f) { ASSERT_TRUE (f.replaceWithText (text, false, false, nullptr)); };
    };
    const UnloadablePreset fixedCases[] = {
        { "deleted after the menu was built", [] (const juce::File& f) { ASSERT_TRUE (f.deleteFile()); },
          "no longer there" },
        { "its folder deleted", [] (const juce::File& f) { ASSERT_TRUE (f.getParentDirectory().deleteRecursively()); },
          "no longer there" },
        { "a folder in its place",
          [] (const juce::File& f) { ASSERT_TRUE (f.deleteFile() && f.createDirectory().wasOk()); },
          "It is not a regular file." },
        { "empty", writeText (""), "holds no text" },
        { "only blanks", writeText ("\r\n  \r\n"), "holds no text" },
        { "only a byte-order mark",
          [] (const juce::File& f) { ASSERT_TRUE (f.replaceWithData ("\xef\xbb\xbf", 3)); }, "holds no text" },
        { "plain text", writeText ("plain text, not XML"), "not XML" },
        { "cut short", writeText ("<?xml version=\"1.0\"?>\r\n<FerulonIdentifier>\r\n  <PARAM id=\"m12\" value=\"99.0\"/>\r\n"),
          "not XML" },
        { "another root", writeText ("<OtherRoot>\r\n  <PARAM id=\"m12\" value=\"99.0\"/>\r\n</OtherRoot>\r\n"),
          "something other than a preset" },
        { "a document type", writeText ("<!DOCTYPE FerulonIdentifier><FerulonIdentifier/>"),
          "characters or markup that a preset never holds" },
        { "one attribute twice", writeText ("<FerulonIdentifier><PARAM id=\"m12\" value=\"99.0\" value=\"1.0\"/></FerulonIdentifier>"),
          "gives one of its settings twice" },
        { "one parameter twice",
          writeText ("<FerulonIdentifier><PARAM id=\"m12\" value=\"99.0\"/><PARAM id=\"m12\" value=\"1.0\"/></FerulonIdentifier>"),
          "gives one of its settings twice" },
        { "over the size cap",
          [] (const juce::File& f) {
              // Seeking to the cap and writing one byte leaves the file one byte larger than the
              // limit.
              juce::FileOutputStream out (f);
              ASSERT_TRUE (out.openedOk() && out.setPosition (maximumPresetFileBytes));
              out.writeByte ('\n');
          },
          "larger than 1.0 MB" },
    };

    // Held in a vector so that the case that depends on the platform can be added below.
    std::vector<UnloadablePreset> presets (std::begin (fixedCases), std::end (fixedCases));
#if ! JUCE_WINDOWS
    // Root reads every file whatever its permissions.
    if (geteuid() != 0)
        presets.push_back ({ "unreadable",
                             [] (const juce::File& f) { ASSERT_EQ (chmod (f.getFullPathName().toRawUTF8(), 0), 0); },
                             "could not be opened: Permission denied" });
#endif

    writeFactoryPresets();
    // Odd.FerulonPreset is the only user file, so it is item 100, as the assert below checks each
    // round.
    const int chosenId = 100;
    // Every case runs twice: once straight after loading Bright Organ, and once after
    // setAwaySetting has marked the setting changed. In the second run the chooser selects nothing
    // but still shows Bright Organ as its text.
    for (const bool changedBefore : { false, true })
    {
        for (const auto& preset : presets)
        {
            SCOPED_TRACE (juce::String (preset.what) + (changedBefore ? ", setting changed" : ", setting unchanged"));
            // Rewritten each round because the previous round deleted it, and written before the
            // menu is built so that the menu lists it.
            const auto file = writeFile ("User", "Odd.FerulonPreset", "<OtherRoot/>");
            editor.buildPresetMenu();
            ASSERT_EQ (editor.findPresetItemId (editor.presetComboBox, "Odd", "User"), chosenId);
            choose (factoryItemId ("Factory", "Bright Organ"));
            if (changedBefore)
                setAwaySetting (*this);
            // Puts the chooser back in its normal state for the current preset before the
            // snapshots below are taken.
            editor.showCurrentPreset();
            // The file is spoiled only after the menu is built, so it is still listed when chosen.
            preset.make (file);

            const auto before = allValues (*this);
            const auto treeBefore = processor.parameters.copyState().toXmlString();
            const int selectedBefore = editor.presetComboBox.getSelectedId();
            const auto textBefore = editor.presetComboBox.getText();
            // Cleared so that exactly one failure, from this choice, is counted.
            loadFailures.clear();

            choose (chosenId);

            ASSERT_EQ (loadFailures.size(), 1);
            EXPECT_TRUE (loadFailures[0].contains (file.getFullPathName())) << loadFailures[0];
            EXPECT_TRUE (loadFailures[0].contains (preset.reason)) << loadFailures[0];
            EXPECT_EQ (allValues (*this), before);
            // The whole state tree is compared as XML, not only the parameter values.
            EXPECT_EQ (processor.parameters.copyState().toXmlString(), treeBefore);
            EXPECT_EQ (processor.presetName, "Bright Organ");
            EXPECT_EQ (processor.presetSubdir, "Factory");
            EXPECT_EQ (processor.changed.load(), changedBefore ? 1 : 0);
            EXPECT_EQ (editor.presetComboBox.getSelectedId(), selectedBefore);
            EXPECT_EQ (editor.presetComboBox.getSelectedId(), changedBefore ? 0 : factoryItemId ("Factory", "Bright Organ"));
            EXPECT_EQ (editor.presetComboBox.getText(), textBefore);
            EXPECT_EQ (editor.presetComboBox.getTextWhenNothingSelected(), "Bright Organ");

            // deleteRecursively also removes the directory left by the folder-in-place case.
            file.deleteRecursively();
        }
    }
    EXPECT_TRUE (saveFailures.isEmpty());
}

// A lower-case root is accepted, and other elements, loose text and unknown ids are ignored. p24,
// given as nan, stays at its default; dry, given as inf, ends at 100. Parameters missing from the
// file are reset: m24 to 50, and bp and lpfCombo to 0.
TEST_F (PresetFiles, ReadsAnyTreeOfTheStateTypeLeavingOutNanValues)
{
    writeFile ("User", "Loose.FerulonPreset",
               "<ferulonidentifier>\r\n"
               "  <other thing=\"1\"/>\r\n"
               "  some text\r\n"
               "  <PARAM id=\"p24\" value=\"nan\"/>\r\n"
               "  <PARAM id=\"unknown\" value=\"7.0\"/>\r\n"
               "  <PARAM id=\"m12\" value=\"12.0\"/>\r\n"
               "  <PARAM id=\"dry\" value=\"inf\"/>\r\n"
               "</ferulonidentifier>\r\n");
    editor.buildPresetMenu();
    setAwaySetting (*this);

    choose (100);

    EXPECT_EQ (value ("m12"), 12.0f);
    EXPECT_EQ (value ("p24"), levelDefault);
    EXPECT_EQ (value ("dry"), 100.0f);
    EXPECT_EQ (value ("m24"), levelDefault);
    EXPECT_EQ (value ("bp"), 0.0f);
    EXPECT_EQ (value ("lpfCombo"), 0.0f);
    EXPECT_EQ (processor.changed.load(), 0);
    EXPECT_EQ (editor.presetComboBox.getSelectedId(), 100);

    // What is written afterwards has the state type's own spelling.
    EXPECT_EQ (processor.parameters.state.getType().toString(), "FerulonIdentifier");
    // After loading, the state type keeps its own spelling, so a save writes FerulonIdentifier.
    EXPECT_TRUE (editor.createPresetText().contains ("\r\n<FerulonIdentifier>\r\n"));
}

// A file written after the menu was built is not listed until item 2 is chosen. Choosing it lists
// the file as 100 and leaves the current preset, Default at 1000002, selected and named.
TEST_F (PresetFiles, RescanPicksUpNewFilesAndShowsTheCurrentPresetAgain)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    writeFile ("User", "Fresh.FerulonPreset", "<FerulonIdentifier/>");
    EXPECT_EQ (editor.findPresetItemId (editor.presetComboBox, "Fresh", "User"), -1);

    choose (2);

    EXPECT_EQ (editor.findPresetItemId (editor.presetComboBox, "Fresh", "User"), 100);
    EXPECT_EQ (editor.presetComboBox.getSelectedId(), 1000002);
    EXPECT_EQ (processor.presetName, "Default");
}
} // namespace
