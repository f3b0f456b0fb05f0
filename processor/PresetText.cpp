#include "processor/PresetText.h"

#include <algorithm>

#include "processor/StateBlockCheck.h"

namespace
{
constexpr std::string_view lineEnd = "\r\n";

// The elements whose lines a preset leaves out, by the start of their tags.
constexpr std::string_view removedElementStarts[] = { "<editor", "<preset", "<settings" };

bool isLineBreak (char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

std::string withoutLinesContaining (std::string_view text, std::string_view marker)
{
    std::string kept;
    kept.reserve (text.size());

    for (size_t start = 0; start < text.size();)
    {
        const auto breakAt = std::find_if (text.begin() + static_cast<std::ptrdiff_t> (start), text.end(), isLineBreak);
        const auto end = static_cast<size_t> (breakAt - text.begin());
        const auto line = text.substr (start, end - start);
        const bool endsInCrLf = text.substr (end, lineEnd.size()) == lineEnd;

        if (endsInCrLf && line.find (marker) != std::string_view::npos)
        {
            start = end + lineEnd.size();
            continue;
        }

        // The line, and the one line break after it: a CR of a CR LF starts
        // the next (empty) line only when the LF is not part of this pair.
        const auto next = std::min (end + 1, text.size());
        kept.append (text.substr (start, next - start));
        start = next;
    }

    return kept;
}

juce::String presetTextOf (const juce::XmlElement& tree)
{
    auto text = tree.toString().toStdString();

    for (const auto marker : removedElementStarts)
        text = withoutLinesContaining (text, marker);

    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

juce::String presetTextProblem (const juce::String& text)
{
    const auto bytes = text.getNumBytesAsUTF8();
    if (static_cast<juce::int64> (bytes) > maximumPresetFileBytes)
        return "The preset would be larger than " + juce::File::descriptionOfSizeInBytes (maximumPresetFileBytes)
               + ", the most that is read back.";

    if (! isStateText (text.toRawUTF8(), static_cast<int> (bytes)))
        return "The setting holds more markup than a preset that is read back may hold.";

    return {};
}
