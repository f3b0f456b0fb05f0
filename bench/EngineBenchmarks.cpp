/*
 * Times the octave engine one sample at a time for each band-loop variant, and times the
 * processor's whole processBlock. Both use a fixed two-sine stereo signal at 48 kHz in blocks of
 * 512 samples. Each benchmark builds, prepares and fills its own processor before its timed loop,
 * so that setup is not timed. Every run reports an "x real time" rate counter, and with
 * repetitions also min and max statistics. A variant whose instructions the machine lacks is
 * skipped with a message instead of run.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "processor/AfxProcessor.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Seconds of audio per second of CPU time.
void reportRealTime (benchmark::State& state, std::int64_t samplesPerIteration)
{
    // kIsIterationInvariantRate multiplies by the iteration count and divides by time. Each
    // iteration covers 512 / 48000 ≈ 0.0107 s of audio, so 1000 iterations in 0.1 s report about
    // 107.
    state.counters["x real time"] = benchmark::Counter (static_cast<double> (samplesPerIteration) / rate,
                                                        benchmark::Counter::kIsIterationInvariantRate);
}

std::unique_ptr<AfxProcessor> makePreparedProcessor()
{
    auto processor = std::make_unique<AfxProcessor>();
    // Sets the rate and block size the processor reports before prepareToPlay, as a host does.
    processor->setRateAndBufferSizeDetails (rate, blockSize);
    processor->prepareToPlay (rate, blockSize);
    return processor;
}

std::vector<float> testSignal (int length)
{
    std::vector<float> signal (static_cast<std::size_t> (length));
    for (int i = 0; i < length; ++i)
        signal[static_cast<std::size_t> (i)] = 0.3f * std::sin (0.0577f * static_cast<float> (i)) + 0.1f * std::sin (0.31f * static_cast<float> (i));
    return signal;
}

// The engine alone, stereo, every voice sounding, with the given band loop
// (the widest this processor runs when none is given).
void runEngine (benchmark::State& state, BandLoop bandLoop)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = makePreparedProcessor();
    auto& block = processor->manager.parameterBlock;
    // The five records are set directly on the manager's parameter block, because this benchmark
    // never calls processBlock, which would otherwise bring values to them.
    for (auto* record : { &block.dry, &block.m24, &block.m12, &block.p12, &block.p24 })
        record->current = 0.75f;

    // A null band loop measures the processor's own engine; only a separate engine built with the
    // given loop is prepared here.
    auto engine = bandLoop == nullptr ? nullptr : std::make_unique<OctaveEngine> (&processor->manager, bandLoop);
    if (engine != nullptr)
        engine->prepare();
    OctaveEngine& measured = engine != nullptr ? *engine : processor->manager.engine;

    // processBlock runs with flush-to-zero set; so does the engine here.
    const juce::ScopedNoDenormals noDenormals;
    const auto signal = testSignal (blockSize);
    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
        {
            const double x = signal[static_cast<std::size_t> (i)];
            // Left is the sample and right its negation. DoNotOptimize keeps the compiler from
            // dropping a call whose result is otherwise unused.
            benchmark::DoNotOptimize (measured.processSample (Vec2 (x, -x), 2));
        }

    reportRealTime (state, blockSize);
}

void stereoEngine (benchmark::State& state)
{
    runEngine (state, nullptr);
}

// Each band loop; a processor runs the widest it supports.
void stereoEngineSse2 (benchmark::State& state)
{
    runEngine (state, runBandPairs);
}

void stereoEngineAvx (benchmark::State& state)
{
    // Checked at run time, so the other benchmarks still run on a machine without this support;
    // the skipped run shows its message instead of a time.
    if (! bandQuadsSupported())
        state.SkipWithError ("this processor or its operating system has no AVX");
    else
        runEngine (state, runBandQuads);
}

void stereoEngineAvx512 (benchmark::State& state)
{
    if (! bandOctetsSupported())
        state.SkipWithError ("this processor or its operating system has no AVX-512 F, DQ and VL");
    else
        runEngine (state, runBandOctets);
}

// The whole processBlock: smoothing, fades and the engine, stereo.
void processBlock (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = makePreparedProcessor();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto signal = testSignal (blockSize);

    for (auto _ : state)
    {
        // Refilled every iteration because processBlock writes its output in place; otherwise each
        // block would process the previous block's output.
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, signal.data(), blockSize);
        // The MIDI buffer stays empty.
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    reportRealTime (state, blockSize);
}

// With --benchmark_repetitions: the fastest repetition beside the mean and
// median (for the rate, the largest).
double fastest (const std::vector<double>& times)
{
    return *std::min_element (times.begin(), times.end());
}

double largest (const std::vector<double>& rates)
{
    return *std::max_element (rates.begin(), rates.end());
}

void measure (benchmark::internal::Benchmark* b)
{
    // Each repetition runs for at least 2 s. Both statistics apply to times and to the rate
    // counter: "min" is the best time, "max" the best rate.
    b->MinTime (2.0)->ComputeStatistics ("min", fastest)->ComputeStatistics ("max", largest);
}
} // namespace

BENCHMARK (stereoEngine)->Apply (measure);
BENCHMARK (stereoEngineSse2)->Apply (measure);
BENCHMARK (stereoEngineAvx)->Apply (measure);
BENCHMARK (stereoEngineAvx512)->Apply (measure);
BENCHMARK (processBlock)->Apply (measure);

BENCHMARK_MAIN();
