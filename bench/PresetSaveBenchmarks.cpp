#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchedEffect.h"
#include "bench/SlowStateTexts.h"
#include "editor/PresetFileReader.h"
#include "processor/AttributeValueTally.h"
#include "processor/StateBlockCheck.h"
#include "tests/StateBlockText.h"

// The time the window spends in a Save As after a host restored a state or
// the user loaded a preset made to be slow: the worst text that is taken in,
// and one value as long as a text may hold, which a preset writes on one line.
namespace
{
constexpr int kilobyte = 1024;

constexpr int largestPreset = static_cast<int> (maximumPresetFileBytes);

// A preset holds, besides a plain value, the lines of the other parameters
// and what a later save adds to them: the longest value that is taken in is
// shorter than the largest preset by less than this.
constexpr int restOfPreset = 4 * kilobyte;
constexpr int longestPlainValue = largestPreset - restOfPreset;

using TextMaker = std::string (*) (int);

void saveAfterRestore (benchmark::State& state, TextMaker make)
{
    BenchedEffect effect;
    effect.resetDry();
    effect.restore (stateBlockOf (make (static_cast<int> (state.range (0)))));
    if (! effect.tookInText())
    {
        state.SkipWithError ("the state was refused");
        return;
    }

    timeSavesAs (state, effect);
}

void saveAfterPresetLoad (benchmark::State& state, TextMaker make)
{
    BenchedEffect effect;
    effect.resetDry();
    if (! effect.isReady() || ! effect.writePreset (make (static_cast<int> (state.range (0)))))
    {
        state.SkipWithError ("the preset file cannot be written");
        return;
    }
    effect.loadChosenPreset();
    if (! effect.tookInText())
    {
        state.SkipWithError ("the preset was refused");
        return;
    }

    timeSavesAs (state, effect);
}

// Plain values of the lengths that took seconds to save, or crashed, when a
// preset's lines were removed by regular expressions, and the longest.
void plainValueSizes (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    benchmark->Arg (4 * kilobyte)->Arg (16 * kilobyte)->Arg (longestPlainValue);
}

void escapedValueSize (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    benchmark->Arg (AttributeValueTally::maximumEscapedValueBytes);
}

} // namespace

BENCHMARK_CAPTURE (saveAfterRestore, worstTakenIn, worstTakenIn)->Apply (largestStateSize);
BENCHMARK_CAPTURE (saveAfterRestore, longNames, longNames)->Apply (attributesTakenIn);
BENCHMARK_CAPTURE (saveAfterRestore, plainValue, plainValue)->Apply (plainValueSizes);
BENCHMARK_CAPTURE (saveAfterRestore, escapedValue, escapedValue)->Apply (escapedValueSize);

BENCHMARK_CAPTURE (saveAfterPresetLoad, worstTakenIn, worstTakenIn)->Apply (largestPresetSize);
BENCHMARK_CAPTURE (saveAfterPresetLoad, longNames, longNames)->Apply (attributesTakenIn);
BENCHMARK_CAPTURE (saveAfterPresetLoad, plainValue, plainValue)->Apply (plainValueSizes);
BENCHMARK_CAPTURE (saveAfterPresetLoad, escapedValue, escapedValue)->Apply (escapedValueSize);
