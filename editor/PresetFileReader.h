#pragma once

#include <memory>

#include <juce_core/juce_core.h>

// The largest preset file that is read. A preset the effect writes is below
// 2 kB (the factory ones are a few hundred bytes), so no real preset comes
// near; a loaded preset's tree is also saved with every host project, and one
// of this size still loads and saves within milliseconds.
constexpr juce::int64 maximumPresetFileBytes = 1024 * 1024;

// A preset file's XML, or, when the file holds none, why not, in words for
// the user.
struct PresetFileXml
{
    std::unique_ptr<juce::XmlElement> xml;
    juce::String problem;
};

// Reads a preset file as XML: only a regular file no larger than the cap,
// decoded as JUCE decodes any text file, only text that passes the same check
// as a state, and only XML whose root is the state type.
PresetFileXml readPresetXml (const juce::File& file);
