#pragma once

#include <string>

#include <benchmark/benchmark.h>

#include "editor/GenericEditor.h"
#include "processor/AfxProcessor.h"

// The processor and its window as the benchmarks drive them: a host's
// restore, a preset chosen from the window's menu, a Save As into the User
// folder. The texts (SlowStateTexts.h) set "dry", so whether one was taken in
// shows there.
class BenchedEffect
{
public:
    BenchedEffect();

    // The preset file could be written and is in the menu.
    bool isReady() const { return ready; }

    void restore (const juce::MemoryBlock& block);

    // The text goes into the preset file, chosen in the menu; loading it is
    // what a click on the item does.
    bool writePreset (const std::string& text);
    void loadChosenPreset();

    // Writes the setting into a preset file of the User folder as the Save
    // As dialog does; false when the window reported a failure.
    bool saveAs();

    // "dry" back at its default, which no text gives it.
    void resetDry();
    bool tookInText() const;

private:
    int presetItemId();

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

public:
    AfxProcessor processor;
    GenericEditor editor { processor, processor.parameters };

private:
    juce::File presetFile;
    juce::File savedFile;
    bool ready = false;
    bool loadFailed = false;
    bool saveFailed = false;
};

// What a text is made to meet: taken in, refused, or either (the older texts,
// some of whose sizes pass and some not).
enum class Expected
{
    takenIn,
    refused,
    either
};

// Labels the run with what became of the text, and fails it when that is not
// what the text was made for: it would then time something else.
void reportOutcome (benchmark::State& state, Expected expected, bool takenIn);

// One timed call per run, repeated, in milliseconds: the cases take from a
// fraction of a millisecond to seconds, and the minimum is the figure to
// compare on a shared machine.
void measure (benchmark::internal::Benchmark* benchmark);

// Runs measured on the largest state text, on the largest preset file, and
// on the most long-named attributes that are taken in.
void largestStateSize (benchmark::internal::Benchmark* benchmark);
void largestPresetSize (benchmark::internal::Benchmark* benchmark);
void attributesTakenIn (benchmark::internal::Benchmark* benchmark);

// Times a Save As per run, and fails the run if one is refused.
void timeSavesAs (benchmark::State& state, BenchedEffect& effect);
