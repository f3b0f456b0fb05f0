#pragma once

#include <atomic>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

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

    // The name and folder change on the message thread only, but a state save
    // on another thread reads them.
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
    // values into the tree.
    std::unique_ptr<juce::XmlElement> createLiveTreeXml() const;

    Manager manager { this };
    juce::AudioProcessorValueTreeState parameters;
    std::atomic<int> sizeX { 512 };
    std::atomic<int> sizeY { 512 };
    juce::String presetName;
    juce::String presetSubdir;
    int lastSeenChanged = 0;
    std::atomic<int> changed { 0 };
    std::atomic<bool> monoIn { false };

private:
    // Held by a state save on any thread while it copies the parameter state
    // (which also writes the latest values into the live tree), and on the
    // message thread wherever the live tree is written or read outside the
    // parameter-state object's own lock, or the preset name and folder change.
    juce::CriticalSection stateLock;

    // A state save off the message thread leaves the live tree alone; this
    // brings the fields' children into it afterwards, as a save on the message
    // thread does at once.
    MessageThreadCall liveTreeFieldsUpdate { [this] {
        const juce::ScopedLock lock (stateLock);
        updateFieldChildren (parameters.state);
    } };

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
