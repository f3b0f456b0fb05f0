/*
 * Registers one benchmark per slow text on two paths: restoring it as a host's state, and loading
 * it as a preset through the editor's menu. Each path runs over sizes or attribute counts. Each
 * case pairs a text maker with the outcome the text is made for. The text is built and "dry" reset
 * with timing paused, so only the restore or the load is timed. The outcome is checked once, after
 * the loop. main keeps the preset folders in a temporary home outside Windows and deletes it when
 * the runs end.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchedEffect.h"
#include "bench/SlowStateTexts.h"
#include "editor/PresetFileReader.h"
#include "processor/StateBlockCheck.h"
#include "tests/StateBlockText.h"

#if ! JUCE_WINDOWS
 #include "tests/TemporaryHome.h"
#endif

// The time a host's thread spends in setStateInformation, and the window's in
// loading a preset, for texts made to be as slow as possible for JUCE's XML
// reader and for the checks around it: every case is refused or taken in,
// and either must be quick.
namespace
{
constexpr int kilobyte = 1024;
constexpr int megabyte = 1024 * kilobyte;

// The same maker can appear in two cases with different expectations, as longNames does; the
// attribute counts applied to the case decide which outcome applies.
struct Case
{
    std::string (*make) (int);
    Expected expected;
};

void restoreState (benchmark::State& state, Case c)
{
    // Built once, so every iteration restores into the same processor.
    BenchedEffect effect;

    for (auto _ : state)
    {
        // Building a text of megabytes can take longer than restoring it, so it is kept out of the
        // timing. "dry" is reset each time so the check after the loop reflects only the last
        // restore.
        state.PauseTiming();
        const auto block = stateBlockOf (c.make (static_cast<int> (state.range (0))));
        effect.resetDry();
        state.ResumeTiming();

        effect.restore (block);
    }

    // Only the last iteration's outcome is checked; with Iterations(1) from measure, that is the
    // one that was timed.
    reportOutcome (state, c.expected, effect.tookInText());
}

void loadPreset (benchmark::State& state, Case c)
{
    BenchedEffect effect;
    if (! effect.isReady())
    {
        state.SkipWithError ("the preset file cannot be written");
        return;
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        // writePreset also selects the preset's menu item, so the load below reads this text.
        const bool written = effect.writePreset (c.make (static_cast<int> (state.range (0))));
        effect.resetDry();
        state.ResumeTiming();

        if (! written)
            state.SkipWithError ("the preset file cannot be written");
        // The timed part is the editor's combo handler, which loads the selected preset as a click
        // would.
        effect.loadChosenPreset();
    }

    reportOutcome (state, c.expected, effect.tookInText());
}

void restoreSizes (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    // 16 kB, 1 MB, 2 MB less 1 kB (2,096,128 bytes) and 4 MB.
    benchmark->Arg (16 * kilobyte)->Arg (megabyte)->Arg (2 * megabyte - kilobyte)->Arg (4 * megabyte);
}

void presetSizes (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    // 16 kB and 1 MB less 1 kB (1,047,552 bytes).
    benchmark->Arg (16 * kilobyte)->Arg (megabyte - kilobyte);
}

// Attribute counts for the texts of long names past those taken in: one
// more, and the most that the markup check lets in; then one more still.
void attributesRefusedBySave (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    // A save writes 2 × 9 + 6 = 24 attributes, so these counts are maximumStateAttributes − 23 and
    // maximumStateAttributes − 2.
    benchmark->Arg (mostAttributesTakenIn + 1)->Arg (mostAttributesInMarkup);
}

void attributesPastBound (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    // maximumStateAttributes − 1 added attributes, plus the two of "dry", gives one attribute more
    // than the bound.
    benchmark->Arg (mostAttributesInMarkup + 1);
}

// The attribute counts of 2 kB names that were timed before names were
// bounded: one taken in then, one refused.
constexpr int attributesTimedBefore[] = { 1000, 1024 };

void attributesOfOldTimings (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    // One run is registered for each count.
    for (const auto attributes : attributesTimedBefore)
        benchmark->Arg (attributes);
}

// Cases marked either are those whose maker sizes let some texts pass and others not, so any
// outcome is accepted.
const Case ampersandsCase { ampersands, Expected::either };
const Case referencesBehindPlainTextCase { referencesBehindPlainText, Expected::either };
const Case distinctAttributesCase { distinctAttributes, Expected::either };
const Case longValuesEndingInReferencesCase { longValuesEndingInReferences, Expected::either };
const Case plainValueCase { plainValue, Expected::either };
const Case sectionsInTurnCase { sectionsInTurn, Expected::refused };
const Case sectionsInTurnOtherRootCase { sectionsInTurnOtherRoot, Expected::refused };
const Case sectionsAtBoundCase { sectionsAtBound, Expected::takenIn };
const Case sectionsPastBoundCase { sectionsPastBound, Expected::refused };
// longNames is made for both outcomes; the attributesTakenIn counts give the first case and
// attributesRefusedBySave or attributesPastBound the second.
const Case longNamesTakenInCase { longNames, Expected::takenIn };
const Case longNamesRefusedCase { longNames, Expected::refused };
const Case namesPastBoundCase { namesPastBound, Expected::refused };
const Case twoKilobyteNamesCase { twoKilobyteNames, Expected::refused };
const Case worstTakenInCase { worstTakenIn, Expected::takenIn };
const Case worstRefusedCase { worstRefused, Expected::refused };
} // namespace

// restoreSizes runs each maker at every restore size. The bounded cases run at the largest state
// size or the attribute counts they were made for.
BENCHMARK_CAPTURE (restoreState, ampersands, ampersandsCase)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, referencesBehindPlainText, referencesBehindPlainTextCase)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, distinctAttributes, distinctAttributesCase)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, longValuesEndingInReferences, longValuesEndingInReferencesCase)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, plainValue, plainValueCase)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, sectionsInTurn, sectionsInTurnCase)->Apply (largestStateSize);
BENCHMARK_CAPTURE (restoreState, sectionsInTurnOtherRoot, sectionsInTurnOtherRootCase)->Apply (largestStateSize);
BENCHMARK_CAPTURE (restoreState, sectionsAtBound, sectionsAtBoundCase)->Apply (largestStateSize);
BENCHMARK_CAPTURE (restoreState, sectionsPastBound, sectionsPastBoundCase)->Apply (largestStateSize);
BENCHMARK_CAPTURE (restoreState, longNamesTakenIn, longNamesTakenInCase)->Apply (attributesTakenIn);
BENCHMARK_CAPTURE (restoreState, longNamesRefusedBySave, longNamesRefusedCase)->Apply (attributesRefusedBySave);
BENCHMARK_CAPTURE (restoreState, longNamesPastAttributeBound, longNamesRefusedCase)->Apply (attributesPastBound);
// namesPastBound uses a count that is taken in, so only the names being one byte too long can
// cause the refusal.
BENCHMARK_CAPTURE (restoreState, namesPastBound, namesPastBoundCase)->Apply (attributesTakenIn);
BENCHMARK_CAPTURE (restoreState, twoKilobyteNames, twoKilobyteNamesCase)->Apply (attributesOfOldTimings);
BENCHMARK_CAPTURE (restoreState, worstTakenIn, worstTakenInCase)->Apply (largestStateSize);
BENCHMARK_CAPTURE (restoreState, worstRefused, worstRefusedCase)->Apply (largestStateSize);

// Preset loads use presetSizes and the largest preset size instead of the state sizes.
BENCHMARK_CAPTURE (loadPreset, ampersands, ampersandsCase)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, referencesBehindPlainText, referencesBehindPlainTextCase)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, distinctAttributes, distinctAttributesCase)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, longValuesEndingInReferences, longValuesEndingInReferencesCase)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, plainValue, plainValueCase)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, sectionsInTurn, sectionsInTurnCase)->Apply (largestPresetSize);
BENCHMARK_CAPTURE (loadPreset, sectionsAtBound, sectionsAtBoundCase)->Apply (largestPresetSize);
BENCHMARK_CAPTURE (loadPreset, sectionsPastBound, sectionsPastBoundCase)->Apply (largestPresetSize);
BENCHMARK_CAPTURE (loadPreset, longNamesTakenIn, longNamesTakenInCase)->Apply (attributesTakenIn);
BENCHMARK_CAPTURE (loadPreset, longNamesRefusedBySave, longNamesRefusedCase)->Apply (attributesRefusedBySave);
BENCHMARK_CAPTURE (loadPreset, longNamesPastAttributeBound, longNamesRefusedCase)->Apply (attributesPastBound);
BENCHMARK_CAPTURE (loadPreset, namesPastBound, namesPastBoundCase)->Apply (attributesTakenIn);
BENCHMARK_CAPTURE (loadPreset, twoKilobyteNames, twoKilobyteNamesCase)->Apply (attributesOfOldTimings);
BENCHMARK_CAPTURE (loadPreset, worstTakenIn, worstTakenInCase)->Apply (largestPresetSize);
BENCHMARK_CAPTURE (loadPreset, worstRefused, worstRefusedCase)->Apply (largestPresetSize);

// The processor makes its preset folders below HOME: keep them out of the
// real one. On Windows they go below the application-data folder of the Wine
// prefix that the benchmarks run in.
int main (int argc, char** argv)
{
#if ! JUCE_WINDOWS
    // makeTemporaryHome returns an empty path when it fails, and then no benchmark runs.
    const auto home = makeTemporaryHome ("ferulon-bench-home");
    if (home.empty())
        return 1;
#endif

    benchmark::Initialize (&argc, argv);
    // Unknown flags end the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

#if ! JUCE_WINDOWS
    // Deleted only after Shutdown, so the preset files the runs wrote are deleted with it.
    juce::File (home).deleteRecursively();
#endif
    return 0;
}
