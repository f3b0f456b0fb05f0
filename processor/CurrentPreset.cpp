#include "processor/AfxProcessor.h"

#include "processor/ParameterStateInstaller.h"

CurrentPreset AfxProcessor::getCurrentPreset() const
{
    const juce::ScopedLock lock (stateLock);
    return { presetName, presetSubdir, changed.load (std::memory_order_relaxed) };
}

bool AfxProcessor::loadPreset (const juce::XmlElement& preset, const juce::String& name, const juce::String& folder)
{
    const juce::ScopedLock lock (stateLock);
    if (! installParameterState (parameters, preset))
        return false;

    ++settingInstalls;
    // After the install, whose parameter changes marked the setting changed.
    makeCurrentPreset (name, folder);
    return true;
}

void AfxProcessor::makeCurrentPreset (const juce::String& name, const juce::String& folder)
{
    presetName = name;
    presetSubdir = folder;
    changed.store (0, std::memory_order_relaxed);
}

void AfxProcessor::markPresetMissing (const juce::String& name, const juce::String& folder)
{
    const juce::ScopedLock lock (stateLock);
    if (presetName == name && presetSubdir == folder)
        changed.store (1, std::memory_order_relaxed);
}

AfxProcessor::LiveTreeCopy AfxProcessor::copyLiveTree() const
{
    const juce::ScopedLock lock (stateLock);
    return { parameters.state.createXml(), settingInstalls };
}

void AfxProcessor::makeSavedPresetCurrent (const juce::String& name, const juce::String& folder,
                                           const LiveTreeCopy& saved)
{
    const juce::ScopedLock lock (stateLock);
    if (saved.installsBefore == settingInstalls)
        makeCurrentPreset (name, folder);
}
