/*
 * Checks the embedded factory preset archive and PresetFolders::initialise, which makes the base,
 * User and factory folders and unpacks the archive into them. The archive tests compare each zip
 * entry with the plain source files, so a stale archive shows up as a byte difference. The fixture
 * tests start in an empty base folder given by FreshHomeTest, call initialise one or more times,
 * edit or delete files between calls, and then check what was written: the whole archive when the
 * factory folder is missing, only the default preset when just that file is gone, and nothing
 * while both exist.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "processor/AfxProcessor.h"
#include "processor/PresetFolders.h"
#include "processor/SharedConstants.h"
#include "tests/PresetFoldersTestHome.h"

namespace
{
// The plain preset files that the archive is packed from.
juce::File sourcePresets()
{
    // The path comes from a macro set at build time; the tests only read these files.
    return juce::File (FERULON_SOURCE_PRESETS);
}

// One expected preset: its folder below the base folder, its name without the extension, and its
// exact size in bytes, CR LF line ends included.
struct Preset
{
    const char* folder;
    const char* name;
    int bytes;
};

// Eleven presets in the factory folder and three in the second, sorted by name within each folder.
// The archive test relies on this order when it builds the expected entry list.
const Preset factoryPresets[] = {
    { "Factory", "Bright Organ", 430 },
    { "Factory", "Classic Suboctave", 428 },
    { "Factory", "Default", 85 },
    { "Factory", "Fat Organ", 431 },
    { "Factory", "For Bass Solo", 431 },
    { "Factory", "Gentle  2Up 2Sub", 429 },
    { "Factory", "Let It Doom", 431 },
    { "Factory", "Melodic Whistler", 430 },
    { "Factory", "Rich Midrange", 431 },
    { "Factory", "Twelve-String Guitar", 428 },
    { "Factory", "Underworld Monsters", 428 },
    { "Ilvar Senkett", "Delicate 12-Strings", 441 },
    { "Ilvar Senkett", "Put Me Before OD", 455 },
    { "Ilvar Senkett", "Synthorgan", 467 },
};

// Joins the parts with a forward slash, so the same string serves as a zip entry name and, through
// getChildFile, as a path below a folder.
juce::String relativePath (const Preset& preset)
{
    return juce::String (preset.folder) + "/" + preset.name + ".FerulonPreset";
}

// The result of loadFileAsData is not checked; the callers compare the blocks, so a read that
// fails shows up as a mismatch.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// A root element with no children, CR LF line ends and a blank line after the XML declaration.
const char* const defaultPresetText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                      "\r\n"
                                      "<FerulonIdentifier>\r\n"
                                      "</FerulonIdentifier>\r\n";

// One PARAM line per parameter in ID order, then the monoIn element; the fixture of the menu tests
// builds its texts in the same layout.
const char* const synthorganText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                   "\r\n"
                                   "<FerulonIdentifier>\r\n"
                                   "  <PARAM id=\"bp\" value=\"0.0\"/>\r\n"
                                   "  <PARAM id=\"dry\" value=\"0.0\"/>\r\n"
                                   "  <PARAM id=\"hpfCombo\" value=\"1.0\"/>\r\n"
                                   "  <PARAM id=\"lpfCombo\" value=\"1.0\"/>\r\n"
                                   "  <PARAM id=\"m12\" value=\"35.7599983215332\"/>\r\n"
                                   "  <PARAM id=\"m24\" value=\"0.0\"/>\r\n"
                                   "  <PARAM id=\"p12\" value=\"60.64999771118164\"/>\r\n"
                                   "  <PARAM id=\"p24\" value=\"14.10999965667725\"/>\r\n"
                                   "  <PARAM id=\"ramdomBtn\" value=\"0.0\"/>\r\n"
                                   "  <monoIn monoInState=\"0\"/>\r\n"
                                   "</FerulonIdentifier>\r\n";

// Written over presets to mark them as changed by the user; any unpack that rewrote such a file
// would put the archive text back.
const char* const editedText = "edited by the user";

// Each test gets a new PresetFolders object in a new base folder and calls initialise itself, so
// no state carries over between tests.
class PresetFoldersTest : public FreshHomeTest
{
protected:
    juce::File presetFile (const Preset& preset) const { return baseFolder().getChildFile (relativePath (preset)); }
    juce::File factoryFile (const char* name) const
    {
        return baseFolder().getChildFile ("Factory").getChildFile (juce::String (name) + ".FerulonPreset");
    }

    // ASSERT_TRUE in a helper only returns from the helper, so a failed write stops the loop but
    // the calling test carries on.
    void editAllPresets() const
    {
        for (const auto& preset : factoryPresets)
            ASSERT_TRUE (presetFile (preset).replaceWithText (editedText));
    }

    // Size and bytes are both compared, the bytes against the source file, so a copy that is
    // truncated or has its line ends changed fails.
    void expectUnpacked (const Preset& preset) const
    {
        SCOPED_TRACE (relativePath (preset).toStdString());
        const auto file = presetFile (preset);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (file.getSize(), preset.bytes);
        EXPECT_EQ (bytesOf (file), bytesOf (sourcePresets().getChildFile (relativePath (preset))));
    }

    void expectEdited (const Preset& preset) const
    {
        SCOPED_TRACE (relativePath (preset).toStdString());
        EXPECT_EQ (presetFile (preset).loadFileAsString(), editedText);
    }

    PresetFolders folders;
};

// Two directory entries and fourteen files make the sixteen.
TEST (FactoryArchive, HoldsTheSixteenEntriesInOrderWithTheSourceTexts)
{
    // The false argument makes the stream read the embedded bytes in place rather than copy them.
    juce::MemoryInputStream stream (BinaryData::FactoryPresets_zip,
                                    static_cast<size_t> (BinaryData::FactoryPresets_zipSize), false);
    juce::ZipFile archive (stream);
    ASSERT_EQ (archive.getNumEntries(), 16);

    juce::StringArray names;
    for (int i = 0; i < archive.getNumEntries(); ++i)
        names.add (archive.getEntry (i)->filename);

    juce::StringArray expected { "Factory/" };
    for (const auto& preset : factoryPresets)
    {
        // The directory entry of the second folder goes in once, just before that folder's first
        // preset, which is where the packed order puts it.
        if (juce::String (preset.folder) == "Ilvar Senkett" && ! expected.contains ("Ilvar Senkett/"))
            expected.add ("Ilvar Senkett/");
        expected.add (relativePath (preset));
    }
    EXPECT_EQ (names, expected);

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto* entry = archive.getEntry (i);
        SCOPED_TRACE (entry->filename.toStdString());
        // Directory entries end in a slash and carry no data; every other entry must unpack to the
        // bytes of its source file.
        if (entry->filename.endsWithChar ('/'))
        {
            EXPECT_EQ (entry->uncompressedSize, 0);
            continue;
        }
        // The stream belongs to the caller, so unique_ptr deletes it at the end of each pass.
        std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (i));
        ASSERT_NE (in, nullptr);
        juce::MemoryBlock unpacked;
        in->readIntoMemoryBlock (unpacked);
        EXPECT_EQ (unpacked, bytesOf (sourcePresets().getChildFile (entry->filename)));
    }
}

// Two texts are compared in full; for all fourteen the length must match the table and the text
// must end in CR LF.
TEST (FactoryArchive, SourceTextsHaveTheFixedLayout)
{
    EXPECT_EQ (sourcePresets().getChildFile ("Factory/Default.FerulonPreset").loadFileAsString(), defaultPresetText);
    EXPECT_EQ (sourcePresets().getChildFile ("Ilvar Senkett/Synthorgan.FerulonPreset").loadFileAsString(),
               synthorganText);

    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (relativePath (preset).toStdString());
        const auto text = sourcePresets().getChildFile (relativePath (preset)).loadFileAsString();
        EXPECT_EQ (text.length(), preset.bytes);
        EXPECT_TRUE (text.endsWith ("\r\n"));
        // Each CR LF pair is removed first, so any CR or LF still found is a lone one, such as a
        // line saved with LF ends only.
        EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";
    }
}

// After the first call the base holds exactly three folders, User, Factory and the second one,
// with User empty and 11 and 3 preset files in the others.
TEST_F (PresetFoldersTest, FirstCallMakesTheFoldersAndUnpacksEveryPreset)
{
    folders.initialise();

    EXPECT_EQ (folders.basePath, baseFolder().getFullPathName());
    EXPECT_EQ (folders.userPath, baseFolder().getFullPathName() + pathSeparator + "User");
    EXPECT_EQ (folders.factoryPath, baseFolder().getFullPathName() + pathSeparator + "Factory");
    EXPECT_TRUE (baseFolder().getChildFile ("User").isDirectory());
    EXPECT_EQ (baseFolder().getChildFile ("User").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (baseFolder().getNumberOfChildFiles (juce::File::findDirectories), 3);
    EXPECT_EQ (baseFolder().getChildFile ("Factory").getNumberOfChildFiles (juce::File::findFiles), 11);
    EXPECT_EQ (baseFolder().getChildFile ("Ilvar Senkett").getNumberOfChildFiles (juce::File::findFiles), 3);

    for (const auto& preset : factoryPresets)
        expectUnpacked (preset);

    EXPECT_EQ (factoryFile ("Default").loadFileAsString(), defaultPresetText);
    EXPECT_EQ (baseFolder().getChildFile ("Ilvar Senkett/Synthorgan.FerulonPreset").loadFileAsString(), synthorganText);

    // The double blank of this name survives the trip through the archive.
    EXPECT_TRUE (factoryFile ("Gentle  2Up 2Sub").existsAsFile());
    // A name with a single blank must not exist, which shows that the double blank was not
    // collapsed on the way.
    EXPECT_FALSE (factoryFile ("Gentle 2Up 2Sub").exists());
}

// Building the processor alone is enough; the test never calls initialise, yet the manager's
// folders point at the fresh base and every preset is unpacked.
TEST_F (PresetFoldersTest, ProcessorConstructionSetsTheFoldersUp)
{
    AfxProcessor processor;
    EXPECT_EQ (processor.manager.presetFolders.basePath, baseFolder().getFullPathName());
    for (const auto& preset : factoryPresets)
        expectUnpacked (preset);
}

// The repeat call on the same object and the call on a second PresetFolders must both leave every
// edited preset as it is.
TEST_F (PresetFoldersTest, LaterCallsWriteNothingWhileFactoryAndDefaultExist)
{
    folders.initialise();
    editAllPresets();

    folders.initialise();
    PresetFolders another;
    another.initialise();

    for (const auto& preset : factoryPresets)
        expectEdited (preset);
}

// Default comes back with the archive text, Bright Organ, deleted at the same time, stays gone,
// and the other twelve keep their edits.
TEST_F (PresetFoldersTest, MissingDefaultIsRestoredAloneAndOtherDeletionsStay)
{
    folders.initialise();
    editAllPresets();
    ASSERT_TRUE (factoryFile ("Default").deleteFile());
    ASSERT_TRUE (factoryFile ("Bright Organ").deleteFile());

    folders.initialise();

    EXPECT_EQ (factoryFile ("Default").loadFileAsString(), defaultPresetText);
    EXPECT_FALSE (factoryFile ("Bright Organ").exists());
    for (const auto& preset : factoryPresets)
        if (juce::String (preset.name) != "Default" && juce::String (preset.name) != "Bright Organ")
            expectEdited (preset);
}

// The second folder's edited presets are overwritten as well, since the whole archive is unpacked.
// A file in User and a file in a folder the archive does not know are kept.
TEST_F (PresetFoldersTest, MissingFactoryFolderRewritesTheWholeArchiveButLeavesUserPresets)
{
    folders.initialise();
    editAllPresets();
    const auto userPreset = baseFolder().getChildFile ("User/Mine.FerulonPreset");
    const auto ownFolderPreset = baseFolder().getChildFile ("Own/Theirs.FerulonPreset");
    ASSERT_TRUE (userPreset.replaceWithText (editedText));
    ASSERT_TRUE (ownFolderPreset.create().wasOk() && ownFolderPreset.replaceWithText (editedText));
    ASSERT_TRUE (baseFolder().getChildFile ("Factory").deleteRecursively());

    folders.initialise();

    for (const auto& preset : factoryPresets)
        expectUnpacked (preset);
    EXPECT_EQ (userPreset.loadFileAsString(), editedText);
    EXPECT_EQ (ownFolderPreset.loadFileAsString(), editedText);
}

// Without User the next call makes it again; without the base folder the next call rebuilds
// everything, as on a first start.
TEST_F (PresetFoldersTest, MissingBaseAndUserFoldersAreRecreated)
{
    folders.initialise();
    ASSERT_TRUE (baseFolder().getChildFile ("User").deleteRecursively());
    folders.initialise();
    EXPECT_TRUE (baseFolder().getChildFile ("User").isDirectory());

    ASSERT_TRUE (baseFolder().deleteRecursively());
    folders.initialise();
    for (const auto& preset : factoryPresets)
        expectUnpacked (preset);
}

// A folder with the default preset's name counts as present: two more calls neither replace it nor
// write into it.
TEST_F (PresetFoldersTest, FolderInPlaceOfDefaultIsLeftAlone)
{
    folders.initialise();
    ASSERT_TRUE (factoryFile ("Default").deleteFile());
    ASSERT_TRUE (factoryFile ("Default").createDirectory().wasOk());

    folders.initialise();
    folders.initialise();

    EXPECT_TRUE (factoryFile ("Default").isDirectory());
    EXPECT_EQ (factoryFile ("Default").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// A plain file with the factory folder's name stops the unpack. The file is left unchanged, the
// second folder is never made, and User is still made. Once the file is deleted, the next call
// unpacks every preset.
TEST_F (PresetFoldersTest, FileInPlaceOfFactoryBlocksUnpackingUntilItIsGone)
{
    ASSERT_TRUE (baseFolder().createDirectory().wasOk());
    const auto blocker = baseFolder().getChildFile ("Factory");
    ASSERT_TRUE (blocker.replaceWithText (editedText));

    folders.initialise();

    EXPECT_EQ (blocker.loadFileAsString(), editedText);
    EXPECT_FALSE (baseFolder().getChildFile ("Ilvar Senkett").exists());
    EXPECT_TRUE (baseFolder().getChildFile ("User").isDirectory());

    ASSERT_TRUE (blocker.deleteFile());
    folders.initialise();
    for (const auto& preset : factoryPresets)
        expectUnpacked (preset);
}
} // namespace
