#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/CurrentPreset.h"
#include "processor/Manager.h"
#include "processor/MessageThreadCall.h"

// The effect's audio processor, created by the VST3 wrapper and by the
// standalone template. Over-aligned (64 bytes) through the engine it holds.
class AfxProcessor : public juce::AudioProcessor
{
public:
    AfxProcessor();
    ~AfxProcessor() override = default;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // The window reaches the live tree and the preset's name, folder and
    // changed flag only through the operations below, which hold the lock that
    // a state save or restore holds: a host saving or restoring on a thread of
    // its own sees a preset load or a restore whole or not at all.

    // The name, folder and changed flag, read together.
    CurrentPreset getCurrentPreset() const;

    // Installs a preset read from its file as the parameter state and makes
    // it the current preset, unless it gives a setting twice or the state or
    // preset that the effect would later save of it would not read back
    // (ParameterStateInstaller.h, LaterSaves.h). A name or folder that holds
    // characters XML cannot hold is taken in with those replaced.
    enum class PresetLoad
    {
        loaded,
        givesASettingTwice,
        savesWouldNotReadBack
    };
    PresetLoad loadPreset (const juce::XmlElement& preset, const juce::String& name, const juce::String& folder);

    // The window found no item for the named preset: the setting counts as
    // changed, unless another preset has become current meanwhile.
    void markPresetMissing (const juce::String& name, const juce::String& folder);

    void setPresetName (juce::String name)
    {
        const juce::ScopedLock lock (stateLock);
        presetName = std::move (name);
    }

    void setPresetSubdir (juce::String subdir)
    {
        const juce::ScopedLock lock (stateLock);
        presetSubdir = std::move (subdir);
    }

    // The live parameter-state tree as XML (null if the tree is invalid),
    // copied under the lock that a state save holds while it writes the latest
    // values into the tree, with the number of restores and preset loads that
    // came before it.
    struct LiveTreeCopy
    {
        std::unique_ptr<juce::XmlElement> xml;
        std::uint64_t installsBefore = 0;
    };
    LiveTreeCopy copyLiveTree() const;

    // After a copy of the live tree was saved as the named preset: it becomes
    // the current preset, unless a restore or a preset load on another thread
    // has replaced the setting since the copy. The name and folder are taken
    // in as loadPreset takes them.
    void makeSavedPresetCurrent (const juce::String& name, const juce::String& folder, const LiveTreeCopy& saved);

    // A listened parameter changed, on whichever thread: the setting is no
    // longer the preset's. Takes no lock. A change on another thread while a
    // restore or preset load installs a setting outlasts the changed flag
    // that the install sets afterwards.
    void markSettingChanged();

    Manager manager { this };
    juce::AudioProcessorValueTreeState parameters;
    std::atomic<int> sizeX { 512 };
    std::atomic<int> sizeY { 512 };
    juce::String presetName;
    juce::String presetSubdir;
    std::atomic<int> changed { 0 };
    std::atomic<bool> monoIn { false };

private:
    // Guards the live tree and the preset's name, folder and changed flag
    // against each other on every path but the audio thread's (which takes no
    // lock and only sets the flag): state saves and restores on any thread,
    // and the window's preset loads, saves and display. It is held while the
    // parameter state is replaced, so while the parameter listeners run and
    // JUCE tells the host of the parameter changes, as JUCE holds the
    // parameter-state object's own lock then.
    juce::CriticalSection stateLock;
    // Restores and preset loads so far; guarded by stateLock.
    std::uint64_t settingInstalls = 0;

    // While a restore or preset load installs a setting and then sets the
    // changed flag: the thread doing it, and whether a parameter changed on
    // another thread meanwhile.
    std::atomic<juce::Thread::ThreadID> settingInstaller { nullptr };
    std::atomic<bool> changedDuringInstall { false };

    class ScopedSettingInstall
    {
    public:
        explicit ScopedSettingInstall (AfxProcessor& processor);
        ~ScopedSettingInstall();

        ScopedSettingInstall (const ScopedSettingInstall&) = delete;
        ScopedSettingInstall& operator= (const ScopedSettingInstall&) = delete;

    private:
        AfxProcessor& processor;
    };

    // A state save off the message thread leaves the live tree alone; this
    // brings the fields' children into it afterwards, as a save on the message
    // thread does at once.
    MessageThreadCall liveTreeFieldsUpdate { [this] {
        const juce::ScopedLock lock (stateLock);
        updateFieldChildren (parameters.state);
    } };

    // The named preset becomes the current one, its setting unchanged: after
    // it was loaded or saved. Called with stateLock held.
    void makeCurrentPreset (const juce::String& name, const juce::String& folder);

    // Creates or updates the children "preset", "editor" and "monoIn" of a
    // state tree from the fields; called with stateLock held.
    void updateFieldChildren (juce::ValueTree tree) const;

    // Restores the fields and the parameters from a parsed state; true when
    // it brought a window size.
    bool restoreFrom (const juce::XmlElement& xml);
    // Gives an open window the stored size, at its position; message thread only.
    void resizeOpenEditor();
    MessageThreadCall openEditorResize { [this] { resizeOpenEditor(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AfxProcessor)
};
