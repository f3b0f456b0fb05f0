/*
 * Tests how the preset menu and loader treat files placed in a preset folder from outside, and how
 * Save As fails. The first test swaps a listed preset for each hostile file, chooses it, and
 * checks whether the file's value was installed, refused with one reported failure, or left out of
 * the menu. The second makes each save fail in a set way (a removed folder, permissions, a
 * file-size limit or a non-regular file). It then checks that the file, the current preset and its
 * changed mark stay as they were, and that one message names the file and the reason. The third
 * saves through a symbolic link.
 */
#include <functional>
#include <string>
#include <vector>

#if ! defined(_WIN32)
 #include <cerrno>
 #include <csignal>
 #include <cstring>
 #include <sys/resource.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

#include "PresetMenuFixture.h"
#include "editor/PresetFileReader.h"
#include "editor/RegularFile.h"

namespace
{
using HostilePresetFiles = PresetMenuFixture;

// A preset that sets "-1" to 12, the one value the tables look at.
const juce::String loadableText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<FerulonIdentifier>\r\n"
                                  "  <PARAM id=\"m12\" value=\"12.0\"/>\r\n</FerulonIdentifier>\r\n";
// The value the loadable preset sets, checked after a successful load.
constexpr float loadedValue = 12.0f;
// Set before each choice, so a refused load leaves this value behind.
constexpr float earlierValue = 3.0f;

void writeBytes (const juce::File& file, const void* data, size_t size)
{
    // A failed write fails the test here and names the file.
    ASSERT_TRUE (file.replaceWithData (data, size)) << file.getFullPathName();
}

void writeText (const juce::File& file, const juce::String& text)
{
    // Writes the UTF-8 bytes without a terminator.
    writeBytes (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The loadable preset, with blanks after its root up to the given size.
juce::String loadableTextOfSize (juce::int64 size)
{
    // Pads with spaces after the closing tag; the text is ASCII, so characters and bytes count the
    // same and the file comes to exactly size bytes.
    return loadableText + juce::String::repeatedString (" ", static_cast<int> (size) - loadableText.length());
}

void writeUtf16WithByteOrderMark (const juce::File& file, const juce::String& text)
{
    juce::MemoryOutputStream out;
    // Writes 0xff then 0xfe, the little-endian UTF-16 byte-order mark.
    out.writeByte (static_cast<char> (0xff));
    out.writeByte (static_cast<char> (0xfe));
    for (auto c = text.getCharPointer(); ! c.isEmpty();)
        out.writeShort (static_cast<short> (c.getAndAdvance()));
    writeBytes (file, out.getData(), out.getDataSize());
}

// A file that claims to be huge without taking the disk space.
void writeSparseFile (const juce::File& file, juce::int64 size)
{
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    // Seeking to one byte short of the size and writing a single byte makes the file that long; on
    // file systems with holes, the skipped range takes no space.
    ASSERT_TRUE (out.setPosition (size - 1));
    out.writeByte ('\n');
}

juce::StringArray everythingBelow (const juce::File& folder)
{
    juce::StringArray names;
    // Lists files and folders at every depth without following links, so a link to a folder adds
    // only itself.
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                juce::File::FollowSymlinks::no))
        names.add (f.getRelativePathFrom (folder));
    // Sorted, so two listings taken at different times compare equal when the contents are the
    // same.
    names.sort (false);
    return names;
}

juce::String fileText (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // EXPECT rather than ASSERT, so a failed read still returns text and the test goes on.
    EXPECT_TRUE (file.loadFileAsData (bytes));
    return bytes.toString();
}

#if ! JUCE_WINDOWS
void makeLink (const char* target, const juce::File& link)
{
    // Replaces whatever is already at the link path.
    ASSERT_TRUE (juce::File (target).createSymbolicLink (link, true)) << target;
}

juce::String systemReason (int error)
{
    // The system's text for an error number, which a save failure message is expected to contain.
    return std::strerror (error);
}

// Root writes through every permission bit, so read-only files and folders
// hold only for other users.
bool permissionsHold()
{
    // Only a non-root user is held back by the permission bits.
    return geteuid() != 0;
}
#endif

// How a hostile file must come out of the test below.
enum class Outcome
{
    loaded,    // listed, and its values installed
    refused,   // listed, and chosen, it is not loaded and says so
    notListed, // left out of the menu; chosen anyway, it is refused all the same
};

struct HostileFile
{
    const char* what;
    // Creates the hostile file at the given path, which is free when it is called.
    std::function<void (const juce::File&)> make;
    Outcome outcome;
};

// Files that arrive in a preset folder from elsewhere. Each one is put in the
// place of a preset the menu already lists, as if changed behind the window's
// back, then chosen; afterwards the menu is built again.
TEST_F (HostilePresetFiles, EachFileIsLoadedOrRefusedAndOnlyRegularFilesAreListed)
{
    // The parameter sits inside 26000 nested elements, so a loader that recursed once per level
    // would go very deep; this file must be refused.
    const juce::String nested = "<FerulonIdentifier>" + juce::String::repeatedString ("<a>", 26000)
                                + "<PARAM id=\"m12\" value=\"12.0\"/></FerulonIdentifier>";
    // Text in a single-byte encoding rather than UTF-8, as the case name says; it must still load.
    const std::string windows1252 = "<FerulonIdentifier><note by=\"Ren\xe9\"/>"
                                    "<PARAM id=\"m12\" value=\"12.0\"/></FerulonIdentifier>";

    const HostileFile files[] = {
        { "nested 26000 levels deep", [&] (const juce::File& f) { writeText (f, nested); }, Outcome::refused },
        { "instruction before text",
          [] (const juce::File& f) {
              // A processing instruction inside the root, followed by text, gets the file refused.
              writeText (f, "<FerulonIdentifier><PARAM id=\"m12\" value=\"12.0\"/><?x y?>a</FerulonIdentifier>");
          },
          Outcome::refused },
        { "document type with an entity",
          [] (const juce::File& f) {
              // The parameter value comes from an entity declared in a document type; such files
              // are refused, so the entity never reaches a parameter.
              writeText (f, "<!DOCTYPE FerulonIdentifier [<!ENTITY v \"12.0\">]>"
                            "<FerulonIdentifier><PARAM id=\"m12\" value=\"&v;\"/></FerulonIdentifier>");
          },
          Outcome::refused },
        { "comment", [] (const juce::File& f) {
              // A plain comment does not stop the file from loading.
              writeText (f, "<FerulonIdentifier><!-- mine --><PARAM id=\"m12\" value=\"12.0\"/></FerulonIdentifier>");
          },
          Outcome::loaded },
        { "exactly the size cap", [] (const juce::File& f) { writeText (f, loadableTextOfSize (maximumPresetFileBytes)); },
          Outcome::loaded },
        { "one byte over the size cap",
          [] (const juce::File& f) { writeText (f, loadableTextOfSize (maximumPresetFileBytes + 1)); }, Outcome::refused },
        { "200 MB", [] (const juce::File& f) { writeSparseFile (f, 200 * 1024 * 1024); }, Outcome::refused },
        { "UTF-8 with byte-order mark",
          [] (const juce::File& f) {
              // The UTF-8 byte-order mark goes in front of the loadable text.
              const std::string bytes = "\xef\xbb\xbf" + loadableText.toStdString();
              writeBytes (f, bytes.data(), bytes.size());
          },
          Outcome::loaded },
        { "UTF-16 with byte-order mark", [] (const juce::File& f) { writeUtf16WithByteOrderMark (f, loadableText); },
          Outcome::loaded },
        // Byte-order marks with nothing, or less than a character, behind them.
        { "only a UTF-8 byte-order mark", [] (const juce::File& f) { writeBytes (f, "\xef\xbb\xbf", 3); },
          Outcome::refused },
        { "UTF-8 byte-order mark and half a character",
          [] (const juce::File& f) { writeBytes (f, "\xef\xbb\xbf\xc3", 4); }, Outcome::refused },
        { "only a UTF-16 byte-order mark", [] (const juce::File& f) { writeBytes (f, "\xff\xfe", 2); },
          Outcome::refused },
        { "UTF-16 byte-order mark and an odd byte", [] (const juce::File& f) { writeBytes (f, "\xfe\xff<", 3); },
          Outcome::refused },
        { "a single byte", [] (const juce::File& f) { writeBytes (f, "<", 1); }, Outcome::refused },
        { "blank lines before the declaration", [] (const juce::File& f) { writeText (f, "\r\n  \n" + loadableText); },
          Outcome::loaded },
        { "Windows-1252 text",
          [&] (const juce::File& f) { writeBytes (f, windows1252.data(), windows1252.size()); }, Outcome::loaded },
#if ! JUCE_WINDOWS
        { "named pipe", [] (const juce::File& f) { ASSERT_EQ (mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); },
          Outcome::notListed },
        { "link to /dev/zero", [] (const juce::File& f) { makeLink ("/dev/zero", f); }, Outcome::notListed },
        { "link to /dev/urandom", [] (const juce::File& f) { makeLink ("/dev/urandom", f); }, Outcome::notListed },
        { "link to a folder", [this] (const juce::File& f) { makeLink (base.getFullPathName().toRawUTF8(), f); },
          Outcome::notListed },
        { "link to a preset elsewhere",
          [this] (const juce::File& f) {
              // The target lies outside the preset folder; a link to a regular file is listed and
              // loaded.
              const auto elsewhere = base.getChildFile ("elsewhere.txt");
              writeText (elsewhere, loadableText);
              makeLink (elsewhere.getFullPathName().toRawUTF8(), f);
          },
          Outcome::loaded },
#endif
    };

    // One file name is reused for every case, in the User folder under the test's base folder.
    const auto file = base.getChildFile ("User/Hostile" + presetExtension);
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());

    for (const auto& hostile : files)
    {
        SCOPED_TRACE (hostile.what);
        // Each case starts from a loadable preset, so the menu lists it.
        writeText (file, loadableText);
        editor.buildPresetMenu();
        // The menu gives this preset id 100, which is chosen below after the file has been
        // swapped.
        ASSERT_EQ (editor.findPresetItemId (editor.presetComboBox, "Hostile", "User"), 100);
        // The name must be free, because mkfifo fails when something already exists there.
        ASSERT_TRUE (file.deleteFile());
        // The menu still shows the old entry, as if the file had changed while the window was
        // open.
        hostile.make (file);

        processor.setPresetName ("Hostile");
        processor.setPresetSubdir ("User");
        // Puts the current preset, a distinct m12 value and the changed mark in place, so a
        // refusal can be seen to leave all of them alone.
        setValue ("m12", earlierValue);
        processor.changed = 1;
        loadFailures.clear();
        choose (100);

        // Not-listed files are still chosen through the stale menu entry, and they must be refused
        // just like refused ones.
        const bool loaded = hostile.outcome == Outcome::loaded;
        EXPECT_EQ (value ("m12"), loaded ? loadedValue : earlierValue);
        EXPECT_EQ (processor.presetName, "Hostile");
        EXPECT_EQ (processor.changed.load(), loaded ? 0 : 1);
        // On a refusal nothing is selected and the box shows the preset name instead.
        EXPECT_EQ (editor.presetComboBox.getSelectedId(), loaded ? 100 : 0);
        EXPECT_EQ (loadFailures.size(), loaded ? 0 : 1);
        if (! loaded)
        {
            EXPECT_EQ (editor.presetComboBox.getTextWhenNothingSelected(), "Hostile");
        }

        editor.buildPresetMenu();
        // A fresh menu lists the file unless it is neither a regular file nor a link to one.
        EXPECT_EQ (editor.findPresetItemId (editor.presetComboBox, "Hostile", "User") == 100,
                   hostile.outcome != Outcome::notListed);

        // Removing the file, or only the link, keeps the next case's write from going into a pipe
        // or through a link.
        ASSERT_TRUE (file.deleteFile());
    }
}

struct FailedSave
{
    const char* what;
    juce::File file;
    bool existed;         // something of that name was there before
    juce::String oldText; // what the file held before, if it was a file
    juce::String reason;  // empty: the system's own words, not checked
    // Sets up the failing condition just before the save; after undoes it so later cases and the
    // cleanup are not affected.
    std::function<void()> before;
    std::function<void()> after;
};

// Save As onto a file that cannot be written (or replaced) keeps whatever
// was there, the current preset and its changed mark, and says so; it speaks
// of a file left as it was only when there was one.
TEST_F (HostilePresetFiles, AFailedSaveLosesNothingAndSaysWhy)
{
    // The checks at the end expect the current preset to be Default in Factory throughout.
    writeFactoryPresets();
    const auto user = base.getChildFile ("User");
    const juce::String oldText = "the preset saved earlier";
    // Writes the earlier text into a User preset and returns its file, so a failed save can be
    // shown to leave it intact.
    const auto writeOld = [&] (const char* name) {
        writeText (user.getChildFile (name), oldText);
        return user.getChildFile (name);
    };
    const auto nothing = [] {};

#if JUCE_WINDOWS
    // Empty on Windows, so any message passes the reason check.
    const juce::String missingFolderReason;
    const bool readOnlyHolds = true;
#else
    const juce::String missingFolderReason = systemReason (ENOENT);
    // Elsewhere, the read-only cases count only when the test is not run as root.
    const bool readOnlyHolds = permissionsHold();
#endif

    std::vector<FailedSave> saves;
    // The folder named in the path does not exist, so the save fails with the system's text for a
    // missing file.
    saves.push_back ({ "folder deleted", user.getChildFile ("Gone/Lost.FerulonPreset"), false, {}, missingFolderReason,
                       nothing, nothing });

    const auto readOnly = writeOld ("Locked.FerulonPreset");
    // The file is made read-only just before the save and writable again after it.
    if (readOnlyHolds)
        saves.push_back ({ "read-only file", readOnly, true, oldText, "The file is read-only.",
                           [=] { ASSERT_TRUE (readOnly.setReadOnly (true)); },
                           [=] { ASSERT_TRUE (readOnly.setReadOnly (false)); } });

#if ! JUCE_WINDOWS
    const auto lockedFolder = user.getChildFile ("Locked");
    if (permissionsHold())
        saves.push_back ({ "read-only folder", lockedFolder.getChildFile ("New.FerulonPreset"), false, {},
                           systemReason (EACCES),
                           [=] { ASSERT_TRUE (lockedFolder.createDirectory().wasOk());
                                 // With mode 0555 the folder can be read and entered but not
                                 // written, so no new file can be created in it.
                                 ASSERT_EQ (chmod (lockedFolder.getFullPathName().toRawUTF8(), 0555), 0); },
                           [=] { chmod (lockedFolder.getFullPathName().toRawUTF8(), 0755); } });

    // A limit on the size of written files stands in for a full disk: the
    // write stops part-way, as it does when the disk runs out.
    struct rlimit previousLimit {};
    // Holds the SIGXFSZ handler that was in force before fillDisk, so emptyDisk can restore it.
    auto* previousSignal = SIG_DFL;
    const auto fillDisk = [&] {
        ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previousLimit), 0);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process.
        previousSignal = std::signal (SIGXFSZ, SIG_IGN);
        struct rlimit small = previousLimit;
        // A 16-byte limit is less than a whole preset, so the write stops part-way.
        small.rlim_cur = 16;
        ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);
    };
    const auto emptyDisk = [&] {
        // Restores the limit, then the handler, in the reverse order of setting them.
        setrlimit (RLIMIT_FSIZE, &previousLimit);
        std::signal (SIGXFSZ, previousSignal);
    };
    const auto full = writeOld ("Full.FerulonPreset");
    // The existing file must keep its earlier text even though the new text could not all be
    // written.
    saves.push_back ({ "disk full part-way", full, true, oldText, "Not all of it could be written", fillDisk,
                       emptyDisk });
    // The same failure under a new name: no file may be left behind.
    saves.push_back ({ "disk full part-way, new name", user.getChildFile ("New.FerulonPreset"), false, {},
                       "Not all of it could be written", fillDisk, emptyDisk });

    const auto pipe = user.getChildFile ("Pipe.FerulonPreset");
    // The name exists but has no old text, and the pipe must not be replaced by a regular file.
    saves.push_back ({ "named pipe", pipe, true, {}, "It is not a regular file.",
                       [=] { ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0); }, nothing });
    const auto link = user.getChildFile ("Full.Device.FerulonPreset");
    // A link to a device is refused as not a regular file; existed is true because the link itself
    // is there.
    saves.push_back ({ "link to /dev/full", link, true, {}, "It is not a regular file.",
                       [=] { makeLink ("/dev/full", link); }, nothing });
#endif

    for (const auto& save : saves)
    {
        SCOPED_TRACE (save.what);
        // Each case starts from a fresh menu, with the changed mark set and the current preset
        // shown.
        editor.buildPresetMenu();
        processor.changed = 1;
        editor.showCurrentPreset();
        editor.presetComboBox.setSelectedId (1, juce::dontSendNotification); // "Save As..." while the dialog is open
        save.before();
        // Taken after before(), so the pipe, link or locked folder it makes is part of the
        // expected listing.
        const auto filesBefore = everythingBelow (base);
        saveFailures.clear();

        editor.writePresetToFile (save.file);
        save.after();

        // Exactly one failure message per failed save.
        ASSERT_EQ (saveFailures.size(), 1);
        EXPECT_TRUE (saveFailures[0].contains (save.file.getFullPathName())) << saveFailures[0];
        EXPECT_TRUE (saveFailures[0].contains (save.reason)) << saveFailures[0];
        // The note about an existing file appears exactly when something of that name was there
        // before.
        EXPECT_EQ (saveFailures[0].contains ("An existing file of that name was left as it was."), save.existed)
            << saveFailures[0];
        // Any temporary file the save created must be gone.
        EXPECT_EQ (everythingBelow (base), filesBefore) << "a temporary file was left behind";
        if (save.oldText.isNotEmpty())
        {
            EXPECT_EQ (fileText (save.file), save.oldText);
        }
        // Where there was no earlier text, a failed save must not leave a regular file at the
        // name.
        EXPECT_FALSE (isRegularFile (save.file) && save.oldText.isEmpty());

        // The current preset and its changed mark are untouched, and the Save As selection made
        // above is cleared back to the preset's name.
        EXPECT_EQ (processor.presetName, "Default");
        EXPECT_EQ (processor.presetSubdir, "Factory");
        EXPECT_EQ (processor.changed.load(), 1);
        EXPECT_EQ (editor.presetComboBox.getSelectedId(), 0);
        EXPECT_EQ (editor.presetComboBox.getTextWhenNothingSelected(), "Default");
    }
}

#if ! JUCE_WINDOWS
// A preset that is a link to a file elsewhere stays a link; the file it
// points to gets the new text.
TEST_F (HostilePresetFiles, SavingOntoALinkReplacesTheFileItPointsTo)
{
    writeFactoryPresets();
    const auto elsewhere = base.getChildFile ("elsewhere/Shared.txt");
    ASSERT_TRUE (elsewhere.getParentDirectory().createDirectory().wasOk());
    writeText (elsewhere, "the preset saved earlier");
    // A link inside User pointing to a file in another folder.
    const auto link = base.getChildFile ("User/Shared.FerulonPreset");
    makeLink (elsewhere.getFullPathName().toRawUTF8(), link);
    editor.buildPresetMenu();

    // Saving onto the link must write through it.
    editor.writePresetToFile (link);

    EXPECT_TRUE (saveFailures.isEmpty());
    // The link is not replaced by a regular file.
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (fileText (elsewhere), editor.createPresetText());
    // Only the target file is in its folder, so nothing temporary is left beside it.
    EXPECT_EQ (everythingBelow (base.getChildFile ("elsewhere")), juce::StringArray ("Shared.txt"));
    // The preset takes the link's name without its extension, and the changed mark is cleared.
    EXPECT_EQ (processor.presetName, "Shared");
    EXPECT_EQ (processor.changed.load(), 0);
    EXPECT_EQ (editor.presetComboBox.getText(), "Shared");
}
#endif
} // namespace
