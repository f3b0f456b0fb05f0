#include "processor/AfxProcessor.h"

#include "processor/LaterSaves.h"
#include "processor/ParameterStateInstaller.h"
#include "processor/SharedConstants.h"
#include "processor/StateBlockCheck.h"
#include "processor/StateFieldChildren.h"

namespace
{
constexpr double defaultEditorSize = 512.0;

// A restored size is applied as stored, beyond the window's own limits, but
// only within these: the window is rescaled to its size on every paint, so a
// size of 0 or below makes no picture, and one far above the design (a few
// thousand pixels) costs gigabytes. Twice the design size keeps that rescale
// cheap and is far above any size the window takes itself.
constexpr int smallestRestoredEditorSize = 1;
constexpr int largestRestoredEditorSize = 1024;

int restoredEditorSize (const juce::var& stored)
{
    return juce::jlimit (smallestRestoredEditorSize, largestRestoredEditorSize, static_cast<int> (stored));
}

// A "preset" child without "changed" marks the setting as changed, but
// distinguishably from a change made in this session.
constexpr int changedWhenUnknown = 2;

CurrentPreset presetRestoredFrom (const juce::ValueTree& preset)
{
    return { preset.getProperty (presetNameAttribute, defaultPresetName).toString(),
             preset.getProperty (presetSubdirAttribute, factoryFolderName).toString(),
             static_cast<int> (preset.getProperty (changedAttribute, changedWhenUnknown)) };
}
} // namespace

void AfxProcessor::updateFieldChildren (juce::ValueTree tree) const
{
    auto preset = tree.getOrCreateChildWithName (presetTag, nullptr);
    preset.setProperty (presetNameAttribute, presetName, nullptr);
    preset.setProperty (presetSubdirAttribute, presetSubdir, nullptr);
    preset.setProperty (changedAttribute, changed.load (std::memory_order_relaxed), nullptr);

    auto editor = tree.getOrCreateChildWithName (editorTag, nullptr);
    editor.setProperty (sizeXAttribute, sizeX.load (std::memory_order_relaxed), nullptr);
    editor.setProperty (sizeYAttribute, sizeY.load (std::memory_order_relaxed), nullptr);

    auto mono = tree.getOrCreateChildWithName (monoInTag, nullptr);
    mono.setProperty (monoInStateAttribute, monoIn.load (std::memory_order_relaxed), nullptr);
}

void AfxProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree tree;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        const juce::ScopedLock lock (stateLock);
        updateFieldChildren (parameters.state);
        tree = parameters.copyState();
    }
    else
    {
        // Hosts may save from any thread. The live tree is the message
        // thread's, which may be replacing it right now, so the children go
        // into the copy: in the same places, so the bytes are the same.
        {
            const juce::ScopedLock lock (stateLock);
            tree = parameters.copyState();
            updateFieldChildren (tree);
        }
        liveTreeFieldsUpdate.triggerAsyncUpdate();
    }

    const auto xml = tree.createXml();
    copyXmlToBinary (*xml, destData);
}

void AfxProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Cut, malformed or exotic blocks could otherwise parse into a partial
    // tree, or trip up JUCE's reader.
    if (! isWholeStateBlock (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return;

    const bool bringsWindowSize = restoreFrom (*xml);
    if (! bringsWindowSize)
        return;

    // The window is resized outside the lock: a host may answer its resize
    // request on a thread of its own while another of its threads saves.
    if (juce::MessageManager::existsAndIsCurrentThread())
        resizeOpenEditor();
    else
        openEditorResize.triggerAsyncUpdate();
}

bool AfxProcessor::restoreFrom (const juce::XmlElement& xml)
{
    // A state save on another thread sees the state before or after this
    // restore, never a mixture.
    const juce::ScopedLock lock (stateLock);
    const ScopedSettingInstall install (*this);
    ++settingInstalls;

    // Another effect's state, or one whose later saves would not read back,
    // leaves the parameters alone; the fields below still come from the
    // current tree.
    if (const auto tree = parameterStateFrom (parameters, xml); tree.isValid())
    {
        const auto preset = tree.getChildWithName (presetTag);
        const auto restored = preset.isValid() ? presetRestoredFrom (preset) : CurrentPreset { presetName, presetSubdir };
        if (laterSavesReadBack (parameters, tree, restored.name, restored.folder))
            installParameterState (parameters, tree);
    }

    const auto editor = parameters.state.getChildWithName (editorTag);
    if (editor.isValid())
    {
        sizeX = restoredEditorSize (editor.getProperty (sizeXAttribute, defaultEditorSize));
        sizeY = restoredEditorSize (editor.getProperty (sizeYAttribute, defaultEditorSize));
    }

    const auto preset = parameters.state.getChildWithName (presetTag);
    if (preset.isValid())
    {
        const auto restored = presetRestoredFrom (preset);
        presetName = restored.name;
        presetSubdir = restored.folder;
        changed.store (restored.changed);
    }

    const auto mono = parameters.state.getChildWithName (monoInTag);
    if (mono.isValid())
        monoIn.store (static_cast<bool> (mono.getProperty (monoInStateAttribute, false)), std::memory_order_relaxed);

    return editor.isValid();
}

void AfxProcessor::resizeOpenEditor()
{
    // The restored size is applied beyond the window's own limits, but square
    // as the window always is: the largest square inside it. It is stored
    // first, so that the window takes it as its own size. A window that
    // already has it lays itself out again all the same: it may have been
    // showing that size as one a host imposed.
    if (auto* openEditor = getActiveEditor())
    {
        const int side = juce::jmin (sizeX.load(), sizeY.load());
        sizeX = side;
        sizeY = side;
        const juce::Rectangle<int> restoredBounds (openEditor->getX(), openEditor->getY(), side, side);
        if (openEditor->getBounds() == restoredBounds)
            openEditor->resized();
        else
            openEditor->setBounds (restoredBounds);
    }
}
