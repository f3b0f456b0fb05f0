#include "editor/PresetPath.h"

#include "editor/RegularFile.h"
#include "processor/SharedConstants.h"

juce::File presetFolder (const juce::String& basePath, const juce::String& folder)
{
    return juce::File (basePath + pathSeparator + folder);
}

juce::File presetFile (const juce::String& basePath, const juce::String& folder, const juce::String& name)
{
    // Name and folder come from the base folder's own listing, and the
    // extension is always appended, so the path cannot lead out of it.
    return juce::File (basePath + pathSeparator + folder + pathSeparator + name + presetExtension);
}

bool isLoadablePresetFile (const juce::File& found, const juce::String& basePath, const juce::String& folder)
{
    const auto loaded = presetFile (basePath, folder, found.getFileNameWithoutExtension());
    return loaded == found && isRegularFile (loaded);
}
