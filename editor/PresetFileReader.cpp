#include "editor/PresetFileReader.h"

#include "editor/RegularFile.h"
#include "processor/StateBlockCheck.h"

namespace
{
constexpr char endMark = '\0';
} // namespace

std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maximumPresetFileBytes)
        return {};

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return {};

    // A file that grew after its size was taken is still read no further.
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes, maximumPresetFileBytes + 1);
    if (static_cast<juce::int64> (bytes.getSize()) > maximumPresetFileBytes)
        return {};

    // Decoded as JUCE reads any text file: byte-order marks are honoured, and
    // text that is not UTF-8 is taken as Windows-1252. The decoder looks at the
    // byte just past text that is only a UTF-8 byte-order mark; a zero that is
    // not counted as data is what it finds there. Every other way through it
    // stays within the size it is given.
    const auto size = static_cast<int> (bytes.getSize());
    bytes.append (&endMark, sizeof (endMark));
    const auto text = juce::String::createStringFromData (bytes.getData(), size);
    if (! isStateText (text.toRawUTF8(), static_cast<int> (text.getNumBytesAsUTF8())))
        return {};

    return juce::XmlDocument::parse (text);
}
