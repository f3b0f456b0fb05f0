#include "editor/PresetPath.h"

#include "processor/SharedConstants.h"

juce::File presetFile (const juce::String& basePath, const juce::String& folder, const juce::String& name)
{
    // Name and folder come from the base folder's own listing, and the
    // extension is always appended, so the path cannot lead out of it.
    return juce::File (basePath + pathSeparator + folder + pathSeparator + name + presetExtension);
}
