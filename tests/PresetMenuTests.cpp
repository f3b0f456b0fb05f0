/*
 * Tests the preset menu of GenericEditor against folders that PresetMenuFixture writes into a
 * temporary base folder. describe flattens the combo box's root menu into text lines, so a whole
 * menu, with headings, submenus, item IDs and disabled or ticked marks, is compared as one list.
 * The tests cover how buildPresetMenu numbers the items of each folder, how showCurrentPreset
 * finds the item for the processor's preset name and folder, or else shows Untitled and sets
 * changed, how IDs map back to folders, and which files are listed and load, including name case
 * and encoding on each platform.
 */
#include <algorithm>
#include <fstream>
#include <string>

#include "PresetMenuFixture.h"

namespace
{
using Lines = std::vector<std::string>;

// The menu as text, one entry a line: "# heading", "---" for a separator,
// "> folder" for a submenu entry with its items indented below it, and
// "id text" for an item; disabled or ticked entries say so.
Lines describe (const juce::PopupMenu& menu, const std::string& indent = {})
{
    Lines lines;
    // Recurses into each submenu with two more spaces of indent, so nesting shows as indentation.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
    {
        const auto& item = items.getItem();
        const std::string text = item.text.toStdString();
        const std::string flags = std::string (item.isEnabled ? "" : " (disabled)") + (item.isTicked ? " (ticked)" : "");

        // Separators and headings are tested first, so their text and flags are never printed.
        if (item.isSeparator)
            lines.push_back (indent + "---");
        else if (item.isSectionHeader)
            lines.push_back (indent + "# " + text);
        else if (item.subMenu != nullptr)
        {
            lines.push_back (indent + "> " + text + flags);
            for (const auto& line : describe (*item.subMenu, indent + "  "))
                lines.push_back (line);
        }
        else
            lines.push_back (indent + std::to_string (item.itemID) + " " + text + flags);
    }
    return lines;
}

// The menu after writeFactoryPresets. User is the first of presetGroups, with base ID 100, but its
// items go in the last section, here empty before the closing separator. Each other folder, in
// name order, gets the next multiple of one million, so its items count up from 1000000, 2000000
// and so on.
const Lines& factoryMenu()
{
    static const Lines lines {
        "# Actions:",
        "1 Save As...",
        "2 Rescan Presets",
        "---",
        "# Predefined presets",
        "> Factory",
        "  1000000 Bright Organ",
        "  1000001 Classic Suboctave",
        "  1000002 Default",
        "  1000003 Fat Organ",
        "  1000004 For Bass Solo",
        "  1000005 Gentle  2Up 2Sub",
        "  1000006 Let It Doom",
        "  1000007 Melodic Whistler",
        "  1000008 Rich Midrange",
        "  1000009 Twelve-String Guitar",
        "  1000010 Underworld Monsters",
        "> Ilvar Senkett",
        "  2000000 Delicate 12-Strings",
        "  2000001 Put Me Before OD",
        "  2000002 Synthorgan",
        "---",
        "# User presets:",
        "---",
    };
    return lines;
}

using PresetMenu = PresetMenuFixture;

// presetGroups has User first with no names, then one group per folder with its base ID and its
// names.
TEST_F (PresetMenu, ListsTheFactoryPresetsInFoldersWithTheirIds)
{
    writeFactoryPresets();
    editor.buildPresetMenu();

    EXPECT_EQ (describe (*editor.presetComboBox.getRootMenu()), factoryMenu());

    ASSERT_EQ (editor.presetGroups.size(), 3);
    EXPECT_EQ (editor.presetGroups[0].baseId, 100);
    EXPECT_EQ (editor.presetGroups[0].folderName, "User");
    EXPECT_TRUE (editor.presetGroups[0].presetNames.isEmpty());
    EXPECT_EQ (editor.presetGroups[1].baseId, 1000000);
    EXPECT_EQ (editor.presetGroups[1].folderName, "Factory");
    EXPECT_EQ (editor.presetGroups[1].presetNames.size(), 11);
    EXPECT_EQ (editor.presetGroups[2].baseId, 2000000);
    EXPECT_EQ (editor.presetGroups[2].folderName, "Ilvar Senkett");

    // A second build replaces the menu rather than adding to it.
    editor.buildPresetMenu();
    EXPECT_EQ (describe (*editor.presetComboBox.getRootMenu()), factoryMenu());
    // The rebuild also resets presetGroups instead of appending three more groups.
    EXPECT_EQ (editor.presetGroups.size(), 3);
}

// Only with changed at 0 is Default's item 1000002 selected and shown. With any other value
// nothing is selected and the text is empty, though the text for no selection stays Default. The
// flag is never changed by showCurrentPreset here. The repeated 0 case checks that a changed state
// does not stick.
TEST_F (PresetMenu, SelectsTheCurrentPresetOnlyWhileItIsUnchanged)
{
    writeFactoryPresets();
    editor.buildPresetMenu();

    struct Case { int changed; int selectedId; };
    // Any flag but 0 counts as changed, as a restored state may bring one.
    for (const auto& c : { Case { 0, 1000002 }, Case { 1, 0 }, Case { 2, 0 }, Case { 0, 1000002 }, Case { 7, 0 },
                           Case { -1, 0 } })
    {
        processor.changed = c.changed;
        editor.showCurrentPreset();

        EXPECT_EQ (editor.presetComboBox.getSelectedId(), c.selectedId) << "changed " << c.changed;
        EXPECT_EQ (editor.presetComboBox.getText(), c.selectedId != 0 ? "Default" : "");
        EXPECT_EQ (editor.presetComboBox.getTextWhenNothingSelected(), "Default");
        EXPECT_EQ (editor.currentPresetName, "Default");
        EXPECT_EQ (processor.changed.load(), c.changed);
    }
}

// For each case no item matches the name and folder exactly, so findPresetItemId gives -1, nothing
// is selected, both empty-box texts read Untitled, and changed is set to 1, while the processor
// keeps the name and folder it was given.
TEST_F (PresetMenu, ShowsUntitledAndMarksChangedForAPresetNotInTheMenu)
{
    writeFactoryPresets();
    editor.buildPresetMenu();

    struct Case { const char* name; const char* folder; };
    const Case cases[] = {
        { "default", "Factory" },       // names match exactly, case included
        { "Default", "factory" },       // and so do folders
        { "Default", "Ilvar Senkett" }, // a name of another folder
        { "Default", "Elsewhere" },     // a folder that is not in the menu
        { "Save As...", "Elsewhere" },  // the actions belong to no folder
        { "Rescan Presets", "" },
        { "", "" },
    };

    for (const auto& c : cases)
    {
        processor.setPresetName (c.name);
        processor.setPresetSubdir (c.folder);
        processor.changed = 0;
        editor.showCurrentPreset();

        EXPECT_EQ (editor.findPresetItemId (editor.presetComboBox, c.name, c.folder), -1) << c.name << " / " << c.folder;
        EXPECT_EQ (editor.presetComboBox.getSelectedId(), 0) << c.name << " / " << c.folder;
        EXPECT_EQ (editor.presetComboBox.getTextWhenNothingSelected(), "Untitled");
        EXPECT_EQ (editor.presetComboBox.getTextWhenNoChoicesAvailable(), "Untitled");
        EXPECT_EQ (editor.currentPresetName, "Untitled");
        EXPECT_EQ (processor.changed.load(), 1);
        EXPECT_EQ (processor.presetName, c.name);
        EXPECT_EQ (processor.presetSubdir, c.folder);
    }
}

// Bass sorts before Factory, so it takes 1000000 and each later folder moves up one million:
// Factory starts at 2000000 and Synthorgan becomes 3000002.
TEST_F (PresetMenu, ANewFolderShiftsTheIdsOfTheFoldersAfterIt)
{
    writeFactoryPresets();
    editor.buildPresetMenu();
    writeFile ("Bass", "Deep.FerulonPreset", "<FerulonIdentifier/>");
    editor.buildPresetMenu();
    editor.showCurrentPreset();

    const Lines menu = describe (*editor.presetComboBox.getRootMenu());
    const Lines expectedStart { "# Actions:", "1 Save As...", "2 Rescan Presets", "---", "# Predefined presets",
                                "> Bass", "  1000000 Deep", "> Factory", "  2000000 Bright Organ" };
    ASSERT_GE (menu.size(), expectedStart.size());
    EXPECT_EQ (Lines (menu.begin(), menu.begin() + (long) expectedStart.size()), expectedStart);
    EXPECT_NE (std::find (menu.begin(), menu.end(), "> Ilvar Senkett"), menu.end());
    EXPECT_NE (std::find (menu.begin(), menu.end(), "  3000002 Synthorgan"), menu.end());

    // Default is found again at its new ID, so the selection is looked up by folder and name after
    // each build, not kept by number.
    EXPECT_EQ (editor.presetComboBox.getSelectedId(), 2000002);
    EXPECT_EQ (getGroupIdForFolder (editor.presetGroups, "Ilvar Senkett"), 3000000);
}

// Only files with the exact extension directly inside a folder are listed, with the extension cut
// off; other files, the presets of a subfolder, and a folder named like a preset are left out.
// Names sort ignoring case, and names beginning with a dot are listed like any other.
TEST_F (PresetMenu, ListsOnlyPresetFilesSortedIgnoringCase)
{
    ASSERT_TRUE (base.getChildFile ("Empty").createDirectory().wasOk());
    for (const char* name : { "b", "A", "C", "My.Patch", ".Hidden" })
        writeFile ("Mixed", juce::String (name) + presetExtension, "<FerulonIdentifier/>");
    writeFile ("Mixed", "Notes.txt", "not a preset");
    writeFile ("Mixed", "Plain", "no extension");
    writeFile ("Mixed/Below", "Deeper.FerulonPreset", "<FerulonIdentifier/>");
    ASSERT_TRUE (base.getChildFile ("Mixed").getChildFile ("Folder.FerulonPreset").createDirectory().wasOk());
    writeFile ("User", "zeta.FerulonPreset", "<FerulonIdentifier/>");
    writeFile ("User", "Alpha.FerulonPreset", "<FerulonIdentifier/>");
    writeFile (".hidden folder", "Secret.FerulonPreset", "<FerulonIdentifier/>");

    editor.buildPresetMenu();

    // A folder without presets keeps its entry, which JUCE shows disabled.
    const Lines expected {
        "# Actions:", "1 Save As...", "2 Rescan Presets", "---", "# Predefined presets",
        "> .hidden folder", "  1000000 Secret",
        "> Empty (disabled)",
        "> Mixed", "  3000000 .Hidden", "  3000001 A", "  3000002 b", "  3000003 C", "  3000004 My.Patch",
        "---", "# User presets:", "100 Alpha", "101 zeta", "---",
    };
    // Empty still takes 2000000 though it has no items, so Mixed starts at 3000000; the User
    // presets count up from 100 in the last section.
    EXPECT_EQ (describe (*editor.presetComboBox.getRootMenu()), expected);
}

// With no base folder, the menu keeps its headings and separators, presetGroups holds only the
// User group, and the current preset, not found, shows as Untitled with changed set to 1.
TEST_F (PresetMenu, WithoutABaseFolderOffersOnlyTheActions)
{
    base.deleteRecursively();
    editor.buildPresetMenu();
    editor.showCurrentPreset();

    const Lines expected { "# Actions:", "1 Save As...", "2 Rescan Presets", "---", "# Predefined presets",
                           "---", "# User presets:", "---" };
    EXPECT_EQ (describe (*editor.presetComboBox.getRootMenu()), expected);
    ASSERT_EQ (editor.presetGroups.size(), 1);
    EXPECT_EQ (editor.presetGroups[0].folderName, "User");
    EXPECT_EQ (editor.currentPresetName, "Untitled");
    EXPECT_EQ (processor.changed.load(), 1);
}

// The same name in three folders gives three items, and both findPresetItemId and
// showCurrentPreset pick the one of the matching folder. In the second folder Default sorts before
// the others, so it takes 2000000.
TEST_F (PresetMenu, FindsTheItemOfTheRightFolderWhenNamesRepeat)
{
    writeFactoryPresets();
    writeFile ("Ilvar Senkett", "Default.FerulonPreset", "<FerulonIdentifier/>");
    writeFile ("User", "Default.FerulonPreset", "<FerulonIdentifier/>");
    editor.buildPresetMenu();

    struct Case { const char* folder; int id; };
    for (const auto& c : { Case { "Factory", 1000002 }, Case { "Ilvar Senkett", 2000000 }, Case { "User", 100 } })
    {
        EXPECT_EQ (editor.findPresetItemId (editor.presetComboBox, "Default", c.folder), c.id) << c.folder;

        processor.setPresetSubdir (c.folder);
        processor.changed = 0;
        editor.showCurrentPreset();
        EXPECT_EQ (editor.presetComboBox.getSelectedId(), c.id) << c.folder;
    }
}

// Where file names ignore case (Windows), "user" is the "User" folder itself,
// and its presets are the user presets. Elsewhere it is a folder of its own,
// and its presets load from there.
TEST_F (PresetMenu, AUserFolderInAnotherCaseIsTheUserFolderOnlyWhereNamesIgnoreCase)
{
    writeFactoryPresets();
    // Probing before user is written tells whether names ignore case here: only then does the
    // existing User folder answer to that name.
    const bool fileNamesIgnoreCase = base.getChildFile ("user").isDirectory();
    writeFile ("user", "Mine.FerulonPreset", "<FerulonIdentifier/>");
    editor.buildPresetMenu();

    EXPECT_EQ (editor.presetGroups[0].folderName, "User");
    Lines expected = factoryMenu();
    if (fileNamesIgnoreCase)
    {
        EXPECT_EQ (editor.presetGroups.size(), 3);
        // Mine then lands in the User section, just before the closing separator.
        expected.insert (expected.end() - 1, "100 Mine");
        EXPECT_EQ (editor.findPresetItemId (editor.presetComboBox, "Mine", "User"), 100);
    }
    else
    {
        ASSERT_EQ (editor.presetGroups.size(), 4);
        EXPECT_EQ (editor.presetGroups[3].folderName, "user");
        EXPECT_EQ (editor.presetGroups[3].baseId, 3000000);
        // Otherwise user is a folder of its own; it sorts after the other two folders, so it takes
        // 3000000 and goes before the last three lines of the menu.
        expected.insert (expected.end() - 3, { "> user", "  3000000 Mine" });
        EXPECT_EQ (editor.findPresetItemId (editor.presetComboBox, "Mine", "user"), 3000000);
    }
    EXPECT_EQ (describe (*editor.presetComboBox.getRootMenu()), expected);
}

#if ! JUCE_WINDOWS
// A folder "user" beside "User" neither hides nor takes the place of the
// user presets.
TEST_F (PresetMenu, AUserFolderBesideUserKeepsItsOwnPresets)
{
    writeFactoryPresets();
    writeFile ("User", "Mine.FerulonPreset", "<FerulonIdentifier/>");
    writeFile ("user", "Other.FerulonPreset", "<FerulonIdentifier/>");
    editor.buildPresetMenu();

    Lines expected = factoryMenu();
    expected.insert (expected.end() - 3, { "> user", "  3000000 Other" });
    expected.insert (expected.end() - 1, "100 Mine");
    EXPECT_EQ (describe (*editor.presetComboBox.getRootMenu()), expected);

    // Choosing each item loads from its own folder: 100 sets the processor's folder to User and
    // 3000000 to user.
    for (const int id : { 100, 3000000 })
    {
        choose (id);
        EXPECT_EQ (processor.presetSubdir, id == 100 ? "User" : "user");
    }
    EXPECT_TRUE (loadFailures.isEmpty()) << loadFailures.joinIntoString ("\n");
}
#endif

// The menu lists a file only where choosing it loads that very file.
TEST_F (PresetMenu, ListsOnlyPresetsThatLoadingFinds)
{
    // Names are written as raw bytes through std::ofstream, so names whose bytes are not valid
    // UTF-8 can be placed on disk. Only names that a load would find are expected in the list.
    struct Case
    {
        std::string fileName; // the bytes of the name on disk
        const char* listedAs; // nullptr: not listed
    };
    const Case cases[] = {
        { "Plain.FerulonPreset", "Plain" },
        { "My.Patch.FerulonPreset", "My.Patch" },
        { ".FerulonPreset", nullptr },
#if JUCE_WINDOWS
        { "Shout.FERULONPRESET", "Shout" },
#else
        { "Caf\xc3\xa9.FerulonPreset", "Caf\xc3\xa9" },
        { "Shout.FERULONPRESET", nullptr },
        { "Odd.ferulonPreset", nullptr },
        { "Bad\xff.FerulonPreset", nullptr },
        { "Cut\xc3.FerulonPreset", nullptr },
#endif
    };

    const auto folder = base.getChildFile ("Mixed");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    for (const auto& c : cases)
    {
        std::ofstream out (folder.getFullPathName().toStdString() + "/" + c.fileName, std::ios::binary);
        out << "<FerulonIdentifier/>";
        ASSERT_TRUE (out.good()) << c.fileName;
    }

    editor.buildPresetMenu();

    juce::StringArray expected;
    for (const auto& c : cases)
        if (c.listedAs != nullptr)
            expected.add (juce::String::fromUTF8 (c.listedAs));
    // Sorted ignoring case, as the menu is, so the item with ID 1000000 + i must be expected[i].
    expected.sort (true);
    ASSERT_EQ (editor.presetGroups.size(), 2);
    EXPECT_EQ (editor.presetGroups[1].presetNames, expected);

    // Each listed item must load with no failure report and leave changed at 0, which shows that
    // the loader opens the file the scan found.
    for (int i = 0; i < expected.size(); ++i)
    {
        choose (1000000 + i);
        EXPECT_EQ (processor.presetName, expected[i]);
        EXPECT_EQ (processor.changed.load(), 0) << expected[i];
    }
    EXPECT_TRUE (loadFailures.isEmpty()) << loadFailures.joinIntoString ("\n");
}

// IDs up to 99 belong to no folder, User holds 100 to 999999, and each other folder its own
// million. An ID past the last folder, or below zero, gives an empty folder name.
// getGroupIdForFolder matches names exactly, case included, and gives -1 for any other name.
TEST_F (PresetMenu, MapsEveryIdBackToItsFolder)
{
    writeFactoryPresets();
    editor.buildPresetMenu();

    struct Case { int id; const char* folder; };
    const Case cases[] = {
        { 0, "" },         { 1, "" },         { 2, "" },
        { 99, "" },        { 100, "User" },   { 999999, "User" },
        { 1000000, "Factory" },               { 1999999, "Factory" },
        { 2000000, "Ilvar Senkett" },         { 2999999, "Ilvar Senkett" },
        { 3000000, "" },   { -5, "" },        { -1000000, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (getFolderForItemId (editor.presetGroups, c.id), c.folder) << c.id;

    EXPECT_EQ (getGroupIdForFolder (editor.presetGroups, "User"), 100);
    EXPECT_EQ (getGroupIdForFolder (editor.presetGroups, "Factory"), 1000000);
    EXPECT_EQ (getGroupIdForFolder (editor.presetGroups, "factory"), -1);
    EXPECT_EQ (getGroupIdForFolder (editor.presetGroups, ""), -1);
}

// A folder is kept only if its whole range of a million IDs fits an int. F2146 would start at
// 2147000000, which fits, but its last ID 2147999999 passes the largest int, 2147483647, so of
// 2150 folders only the first 2146 are kept after User, and the last one, F2145, starts at
// 2146000000.
TEST_F (PresetMenu, LeavesOutFoldersWhoseIdsWouldNotFitAnInt)
{
    constexpr int folders = 2150;
    for (int i = 0; i < folders; ++i)
        ASSERT_TRUE (base.getChildFile (juce::String::formatted ("F%04d", i)).createDirectory().wasOk());

    juce::Array<PresetGroup> groups;
    scanPresetFolders (base.getFullPathName(), groups);

    ASSERT_EQ (groups.size(), 1 + 2146);
    EXPECT_EQ (groups.getLast().folderName, "F2145");
    EXPECT_EQ (groups.getLast().baseId, 2146000000);
}
} // namespace
