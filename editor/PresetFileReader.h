#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "processor/PresetText.h"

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
