#include "editor/WholeFileWriter.h"

#include "editor/RegularFile.h"

namespace
{
// Linux resolves no more links than this in one path either.
constexpr int maximumLinkHops = 40;

constexpr size_t unbuffered = 0;

juce::File followLinks (juce::File file)
{
    for (int hop = 0; hop < maximumLinkHops && file.isSymbolicLink(); ++hop)
        file = file.getLinkedTarget();

    return file;
}

// Named apart from the presets, so that one left behind by a crash never
// shows up in the menu, and short, so that it fits wherever the target's
// name fits (a file name holds at most 255 bytes).
juce::File temporarySiblingOf (const juce::File& target)
{
    return target.getSiblingFile (".~" + juce::String::toHexString (juce::Random().nextInt()) + ".tmp");
}
} // namespace

juce::Result writeWholeFile (const juce::File& file, const juce::String& text)
{
    const auto target = followLinks (file);

    if (target.exists() && ! isRegularFile (target))
        return juce::Result::fail (notARegularFileProblem);

    // Renaming over a file would get past its read-only mark.
    if (target.exists() && ! target.hasWriteAccess())
        return juce::Result::fail ("The file is read-only.");

    const juce::TemporaryFile temporary (target, temporarySiblingOf (target));
    {
        // Unbuffered, so that the write's own result tells whether every byte
        // went out; flushing then syncs the file to the disk.
        juce::FileOutputStream stream (temporary.getFile(), unbuffered);
        if (stream.failedToOpen())
            return stream.getStatus();

        const bool whole = stream.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        stream.flush();
        if (stream.getStatus().failed())
            return stream.getStatus();
        if (! whole)
            return juce::Result::fail ("Not all of it could be written; the disk may be full.");
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("The file could not be replaced.");

    return juce::Result::ok();
}
