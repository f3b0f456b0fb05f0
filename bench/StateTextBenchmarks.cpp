#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>

#include "editor/GenericEditor.h"
#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"
#include "tests/StateBlockText.h"

#if ! JUCE_WINDOWS
 #include "tests/TemporaryHome.h"
#endif

// The time a host's thread spends in setStateInformation, and the window's in
// loading a preset, for texts made to be as slow as possible for JUCE's XML
// reader: every case is refused or accepted, and either must be quick.
namespace
{
constexpr int kilobyte = 1024;
constexpr int megabyte = 1024 * kilobyte;

// The first item of the "User" folder in the preset menu.
constexpr int firstUserPresetId = 100;

std::string repeatedUpTo (const std::string& piece, int bytes)
{
    std::string text;
    text.reserve (static_cast<size_t> (bytes) + piece.size());
    while (static_cast<int> (text.size()) + static_cast<int> (piece.size()) <= bytes)
        text += piece;
    return text;
}

std::string withChildren (const std::string& children)
{
    return "<FerulonIdentifier><PARAM id=\"dry\" value=\"10.0\"/>" + children + "</FerulonIdentifier>";
}

// One value of nothing but references: each one the reader appends to the
// value read so far.
std::string ampersands (int bytes)
{
    return withChildren ("<X a=\"" + repeatedUpTo ("&amp;", bytes) + "\"/>");
}

// A long plain value with references behind it, each appended to all of it.
std::string referencesBehindPlainText (int bytes)
{
    const std::string references = repeatedUpTo ("&amp;", 16 * kilobyte);
    return withChildren ("<X a=\"" + std::string (static_cast<size_t> (bytes) - references.size(), 'x') + references
                         + "\"/>");
}

// Attribute names the reader has never seen, in falling order: each new one
// goes in front of all the others in JUCE's shared pool of names. Every text
// made has names of its own, as a text that arrives from outside would.
std::string distinctAttributes (int bytes)
{
    static int texts = 0;
    const auto prefix = " t" + std::to_string (++texts) + "a";

    std::string attributes;
    for (int i = 9999999; static_cast<int> (attributes.size()) < bytes; --i)
        attributes += prefix + std::to_string (i) + "=\"\"";
    return withChildren ("<X" + attributes + "/>");
}

// Values as long as a value with references may be, each ending in as many
// references as there are pieces of plain text between them, up to the
// bytes given: the worst for the reader that the bounds on escapes let in.
std::string longValuesEndingInReferences (int bytes)
{
    constexpr int valueBytes = 16 * kilobyte;
    constexpr int referencesPerValue = 64;
    const std::string value = std::string (valueBytes - 2 * referencesPerValue, 'x')
                              + repeatedUpTo ("&amp;x", 6 * referencesPerValue);
    return withChildren (repeatedUpTo ("<X a=\"" + value + "\"/>", bytes));
}

// Plain text, which the reader takes in one piece.
std::string plainValue (int bytes)
{
    return withChildren ("<X a=\"" + std::string (static_cast<size_t> (bytes), 'x') + "\"/>");
}

enum class Text
{
    ampersands,
    referencesBehindPlainText,
    distinctAttributes,
    longValuesEndingInReferences,
    plainValue
};

std::string makeText (Text kind, int bytes)
{
    switch (kind)
    {
        case Text::ampersands: return ampersands (bytes);
        case Text::referencesBehindPlainText: return referencesBehindPlainText (bytes);
        case Text::distinctAttributes: return distinctAttributes (bytes);
        case Text::longValuesEndingInReferences: return longValuesEndingInReferences (bytes);
        case Text::plainValue: return plainValue (bytes);
    }
    return {};
}

void restoreState (benchmark::State& state, Text kind)
{
    juce::ScopedJuceInitialiser_GUI juce;
    AfxProcessor processor;

    for (auto _ : state)
    {
        state.PauseTiming();
        const auto block = stateBlockOf (makeText (kind, static_cast<int> (state.range (0))));
        state.ResumeTiming();

        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }
}

void loadPreset (benchmark::State& state, Text kind)
{
    juce::ScopedJuceInitialiser_GUI juce;
    AfxProcessor processor;
    GenericEditor editor (processor, processor.parameters);
    editor.reportLoadFailure = [] (const juce::String&) {};

    const auto file = juce::File (processor.manager.presetFolders.basePath)
                          .getChildFile (userFolderName)
                          .getChildFile ("Slow" + presetExtension);
    if (! file.replaceWithText ("<FerulonIdentifier/>"))
    {
        state.SkipWithError ("the preset file cannot be written");
        return;
    }
    editor.buildPresetMenu();

    for (auto _ : state)
    {
        state.PauseTiming();
        const auto text = makeText (kind, static_cast<int> (state.range (0)));
        const bool written = file.replaceWithData (text.data(), text.size());
        editor.presetComboBox.setSelectedId (firstUserPresetId, juce::dontSendNotification);
        state.ResumeTiming();

        if (! written)
            state.SkipWithError ("the preset file cannot be written");
        editor.presetComboChanged();
    }
}

void measure (benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit (benchmark::kMillisecond)
        ->Iterations (1)
        ->Repetitions (7)
        ->ComputeStatistics ("min", [] (const std::vector<double>& v) { return *std::min_element (v.begin(), v.end()); })
        ->ReportAggregatesOnly (true);
}

void restoreSizes (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    benchmark->Arg (16 * kilobyte)->Arg (megabyte)->Arg (2 * megabyte - kilobyte)->Arg (4 * megabyte);
}

void presetSizes (benchmark::internal::Benchmark* benchmark)
{
    measure (benchmark);
    benchmark->Arg (16 * kilobyte)->Arg (megabyte - kilobyte);
}
} // namespace

BENCHMARK_CAPTURE (restoreState, ampersands, Text::ampersands)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, referencesBehindPlainText, Text::referencesBehindPlainText)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, distinctAttributes, Text::distinctAttributes)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, longValuesEndingInReferences, Text::longValuesEndingInReferences)->Apply (restoreSizes);
BENCHMARK_CAPTURE (restoreState, plainValue, Text::plainValue)->Apply (restoreSizes);
BENCHMARK_CAPTURE (loadPreset, ampersands, Text::ampersands)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, referencesBehindPlainText, Text::referencesBehindPlainText)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, distinctAttributes, Text::distinctAttributes)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, longValuesEndingInReferences, Text::longValuesEndingInReferences)->Apply (presetSizes);
BENCHMARK_CAPTURE (loadPreset, plainValue, Text::plainValue)->Apply (presetSizes);

// The processor makes its preset folders below HOME: keep them out of the
// real one. On Windows they go below the application-data folder of the Wine
// prefix that the benchmarks run in.
int main (int argc, char** argv)
{
#if ! JUCE_WINDOWS
    const auto home = makeTemporaryHome ("ferulon-bench-home");
    if (home.empty())
        return 1;
#endif

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

#if ! JUCE_WINDOWS
    juce::File (home).deleteRecursively();
#endif
    return 0;
}
