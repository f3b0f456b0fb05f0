/*
 * Drives the processor and its editor the way a benchmark needs them. A state block can be
 * restored into the processor. A text can be written to a preset file in the user folder and
 * loaded through the editor's menu. A Save As can be run through the editor. The editor reports
 * failures only through callbacks, so those callbacks set flags that are cleared before the step
 * they check. The free functions here set up how each benchmark run is measured and reported.
 */
#include "bench/BenchedEffect.h"

#include <algorithm>

#include "bench/SlowStateTexts.h"
#include "processor/PresetText.h"
#include "processor/SharedConstants.h"
#include "processor/StateBlockCheck.h"

namespace
{
const juce::String presetName { "Slow" };
const juce::String savedPresetName { "Saved" };

constexpr int repetitions = 7;
} // namespace

BenchedEffect::BenchedEffect()
{
    // These lambdas capture this; the editor is a member, so it does not outlive the flags they
    // set.
    editor.reportLoadFailure = [this] (const juce::String&) { loadFailed = true; };
    editor.reportSaveFailure = [this] (const juce::String&) { saveFailed = true; };

    const auto user = juce::File (processor.manager.presetFolders.basePath).getChildFile (userFolderName);
    presetFile = user.getChildFile (presetName + presetExtension);
    savedFile = user.getChildFile (savedPresetName + presetExtension);

    // A bare root element is written so that the menu built next lists the preset; writePreset
    // later replaces it with the real text.
    ready = presetFile.replaceWithText ("<FerulonIdentifier/>");
    editor.buildPresetMenu();
    // ready is false if the placeholder could not be written, or if the menu gives an id below
    // zero for the preset.
    ready = ready && presetItemId() >= 0;
}

// Looked up each time: a Save As adds its preset to the menu, which may come
// before this one.
int BenchedEffect::presetItemId()
{
    return editor.findPresetItemId (editor.presetComboBox, presetName, userFolderName);
}

void BenchedEffect::restore (const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

bool BenchedEffect::writePreset (const std::string& text)
{
    loadFailed = false;
    // No notification is sent, so nothing is loaded here; the load happens only when
    // loadChosenPreset runs the combo handler, after the file holds the new text.
    editor.presetComboBox.setSelectedId (presetItemId(), juce::dontSendNotification);
    return presetFile.replaceWithData (text.data(), text.size());
}

void BenchedEffect::loadChosenPreset()
{
    editor.presetComboChanged();
}

bool BenchedEffect::saveAs()
{
    saveFailed = false;
    editor.writePresetToFile (savedFile);
    return ! saveFailed;
}

void BenchedEffect::resetDry()
{
    auto* dry = processor.parameters.getParameter (dryId);
    // setValueNotifyingHost takes a normalized value, and getDefaultValue returns one.
    dry->setValueNotifyingHost (dry->getDefaultValue());
}

bool BenchedEffect::tookInText() const
{
    // Both checks are needed. A restore reports no failure, and a refused load may leave "dry"
    // unchanged. So after resetDry, only the texts' exact raw value of 10.0 shows that the text
    // took effect.
    return ! loadFailed && processor.parameters.getRawParameterValue (dryId)->load() == dryValueOfTexts;
}

void reportOutcome (benchmark::State& state, Expected expected, bool takenIn)
{
    state.SetLabel (takenIn ? "taken in" : "refused");

    // Expected::either never fails a run; a run fails only on a mismatch with takenIn or refused.
    if ((expected == Expected::takenIn && ! takenIn) || (expected == Expected::refused && takenIn))
        state.SkipWithError (takenIn ? "the text was taken in" : "the text was refused");
}

void measure (benchmark::internal::Benchmark* benchmark)
{
    // ReportAggregatesOnly leaves out the seven per-repetition rows and keeps only the aggregates,
    // including the "min" added here.
    benchmark->Unit (benchmark::kMillisecond)
        ->Iterations (1)
        ->Repetitions (repetitions)
        ->ComputeStatistics ("min", [] (const std::vector<double>& v) { return *std::min_element (v.begin(), v.end()); })
        ->ReportAggregatesOnly (true);
}

void largestStateSize (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    benchmark->Arg (maximumStateTextBytes);
}

void largestPresetSize (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    benchmark->Arg (static_cast<int> (maximumPresetFileBytes));
}

void attributesTakenIn (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    benchmark->Arg (mostAttributesTakenIn);
}

void timeSavesAs (benchmark::State& state, BenchedEffect& effect)
{
    bool saved = true;
    // saveAs is called before && reads saved, so every iteration still saves after an earlier
    // failure, and one failure keeps saved false.
    for (auto _ : state)
        saved = effect.saveAs() && saved;

    if (! saved)
        state.SkipWithError ("the Save As failed");
}
