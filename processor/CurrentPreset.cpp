/*
 * Tracks, under stateLock, the preset the setting came from and whether the setting has changed
 * since. loadPreset and restore installs run inside a ScopedSettingInstall, which records the
 * installing thread. While it is recorded, markSettingChanged calls from other threads are noted,
 * so the setting still ends up changed after the install clears the flag. copyLiveTree and
 * makeSavedPresetCurrent work as a pair: a save copies the tree along with the install count. Its
 * preset becomes current only if no install came in between.
 */
#include "processor/AfxProcessor.h"

#include "processor/LaterSaves.h"
#include "processor/ParameterStateInstaller.h"
#include "processor/XmlCharacters.h"

CurrentPreset AfxProcessor::getCurrentPreset() const
{
    const juce::ScopedLock lock (stateLock);
    return { presetName, presetSubdir, changed.load (std::memory_order_relaxed) };
}

AfxProcessor::PresetLoad AfxProcessor::loadPreset (const juce::XmlElement& preset, const juce::String& name,
                                                   const juce::String& folder)
{
    const juce::ScopedLock lock (stateLock);
    const ScopedSettingInstall install (*this);

    const auto tree = parameterStateFrom (parameters, preset);
    if (! tree.isValid())
        return PresetLoad::givesASettingTwice;

    // Checked with the XML-safe name and folder that makeCurrentPreset will store, so the check
    // covers what later saves actually write.
    if (! laterSavesReadBack (parameters, tree, withCharactersXmlCanHold (name), withCharactersXmlCanHold (folder)))
        return PresetLoad::savesWouldNotReadBack;

    installParameterState (parameters, tree);
    // Counting the install keeps a save copied before this load from making its own preset current
    // afterwards.
    ++settingInstalls;
    // After the install, whose parameter changes marked the setting changed.
    makeCurrentPreset (name, folder);
    return PresetLoad::loaded;
}

void AfxProcessor::makeCurrentPreset (const juce::String& name, const juce::String& folder)
{
    presetName = withCharactersXmlCanHold (name);
    presetSubdir = withCharactersXmlCanHold (folder);
    changed.store (0);
}

void AfxProcessor::markPresetMissing (const juce::String& name, const juce::String& folder)
{
    const juce::ScopedLock lock (stateLock);
    // The name and folder are compared with the stored ones; any other missing preset leaves the
    // flag alone.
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
    // An install since the copy means the saved file no longer holds the live setting, so the
    // current preset is left as it was.
    if (saved.installsBefore == settingInstalls)
        makeCurrentPreset (name, folder);
}

void AfxProcessor::markSettingChanged()
{
    // Noted before the flag is set: an install that reads the note after
    // setting its own flag then either finds it, or this write comes last.
    const auto installer = settingInstaller.load();
    // The installing thread's own changes are the install itself, which then resets the flag, so
    // they are not noted.
    if (installer != nullptr && installer != juce::Thread::getCurrentThreadId())
        changedDuringInstall.store (true);

    changed.store (1);
}

AfxProcessor::ScopedSettingInstall::ScopedSettingInstall (AfxProcessor& p) : processor (p)
{
    processor.changedDuringInstall.store (false);
    processor.settingInstaller.store (juce::Thread::getCurrentThreadId());
}

AfxProcessor::ScopedSettingInstall::~ScopedSettingInstall()
{
    // The install's reset to 0 may have overwritten a change from another thread, so the flag is
    // set again.
    if (processor.changedDuringInstall.exchange (false))
        processor.changed.store (1);

    processor.settingInstaller.store (nullptr);
}
