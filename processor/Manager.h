#pragma once

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/LockFreeRandom.h"
#include "processor/OctaveEngine.h"
#include "processor/PresetFolders.h"
#include "processor/Vec2.h"

class AfxProcessor;
class Manager;

// One parameter value that glides towards its latest target, once per sample.
struct SmoothedParameter
{
    float target = 0.0f;
    float current = 0.0f;
    float coeff = 0.0f;
    juce::RangedAudioParameter* parameter = nullptr;
};

// The after-prepare fade: out, re-prepare the engine, back in.
struct ResetFader
{
    enum State : int
    {
        fadingIn = 0,
        steady = 1,
        fadingOut = 2,
        fadedIn = 4
    };

    explicit ResetFader (Manager* ownerToUse) : owner (ownerToUse) {}

    void advance();

    Manager* owner;
    std::atomic<int> request { 0 };
    std::atomic<int> state { steady };
    float gain = 0.0f;
};

// The smoothed copies of the bypass switch and the five levels, with the
// bypass fade and the randomiser.
struct ParameterBlock
{
    void bindParameters (AfxProcessor& processorToUse, juce::AudioProcessorValueTreeState& state);
    void readTargets();
    void smooth();
    void advanceBypassFade();
    void randomise();
    void randomiseParameter (SmoothedParameter& record);

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    AfxProcessor* processor = nullptr;
    SmoothedParameter bp, dry, m24, m12, p12, p24;
    juce::RangedAudioParameter* lpfParameter = nullptr;
    juce::RangedAudioParameter* hpfParameter = nullptr;
    float bypassFade = 0.0f;
    // Seeded as JUCE seeds its own generators: from the clocks and a
    // process-wide seed.
    LockFreeRandom random { juce::Random().getSeed() };
};

// Stands between the parameters and the octave engine: listens to the
// parameters, smooths them, fades bypass and resets, and runs the engine.
class Manager : public juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit Manager (AfxProcessor* processorToUse);
    ~Manager() override = default;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void addParameterListeners();
    void setupPresetFolders();
    void prepare();
    Vec2 processSample (Vec2 input, int numChannels);
    void resetEngine();

    AfxProcessor* const processor;
    float sampleRate = 0.0f;
    float rateRatio = 0.0f;
    PresetFolders presetFolders;
    ResetFader resetFader { this };
    OctaveEngine engine { this };
    ParameterBlock parameterBlock;

private:
    JUCE_DECLARE_NON_COPYABLE (Manager)
};
