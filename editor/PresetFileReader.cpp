#include "editor/PresetFileReader.h"

#include "editor/RegularFile.h"
#include "processor/SharedConstants.h"
#include "processor/StateBlockCheck.h"

namespace
{
constexpr char endMark = '\0';

const juce::String missingProblem { "The file is no longer there: it was moved, renamed or deleted." };
const juce::String emptyProblem { "The file holds no text." };
const juce::String notStateTextProblem { "The file holds characters or markup that a preset never holds." };
const juce::String notXmlProblem { "The file is damaged or not a preset: its text is not XML." };
const juce::String otherRootProblem { "The file holds something other than a preset of this effect." };

juce::String tooLargeProblem()
{
    return "The file is larger than " + juce::File::descriptionOfSizeInBytes (maximumPresetFileBytes)
           + ", far larger than any preset.";
}

PresetFileXml refused (const juce::String& problem)
{
    return { nullptr, problem };
}
} // namespace

PresetFileXml readPresetXml (const juce::File& file)
{
    if (! file.exists())
        return refused (missingProblem);

    if (! isRegularFile (file))
        return refused (notARegularFileProblem);

    if (file.getSize() > maximumPresetFileBytes)
        return refused (tooLargeProblem());

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return refused ("The file could not be opened: " + stream.getStatus().getErrorMessage());

    // A file that grew after its size was taken is still read no further.
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes, maximumPresetFileBytes + 1);
    if (static_cast<juce::int64> (bytes.getSize()) > maximumPresetFileBytes)
        return refused (tooLargeProblem());

    // Decoded as JUCE reads any text file: byte-order marks are honoured, and
    // text that is not UTF-8 is taken as Windows-1252. The decoder looks at the
    // byte just past text that is only a UTF-8 byte-order mark; a zero that is
    // not counted as data is what it finds there. Every other way through it
    // stays within the size it is given.
    const auto size = static_cast<int> (bytes.getSize());
    bytes.append (&endMark, sizeof (endMark));
    const auto text = juce::String::createStringFromData (bytes.getData(), size);
    if (text.trim().isEmpty())
        return refused (emptyProblem);

    if (! isStateText (text.toRawUTF8(), static_cast<int> (text.getNumBytesAsUTF8())))
        return refused (notStateTextProblem);

    auto xml = juce::XmlDocument::parse (text);
    if (xml == nullptr)
        return refused (notXmlProblem);

    // The same test as the state restore's, which ignores case.
    if (! xml->hasTagName (stateType))
        return refused (otherRootProblem);

    return { std::move (xml), {} };
}
