#pragma once

// What both fuzz targets check after every input: the processor stays sound
// (every parameter finite, finite audio, a saved state of its own type), and
// whatever it took in saves to a state that another processor restores to the
// same nine values. A violation aborts the run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"
#include "processor/StateBlockCheck.h"
#include "tests/StateRoundTrip.h"
#include "tests/TemporaryHome.h"

[[noreturn]] inline void fail (const char* what)
{
    std::fprintf (stderr, "fuzzer: %s\n", what);
    std::abort();
}

// The processor unpacks the factory presets below HOME: keep them out of the
// real one. Called before the first processor is made.
inline void useTemporaryHome()
{
    if (makeTemporaryHome ("ferulon-fuzz-home").empty())
        fail ("no temporary home folder");
}

struct FuzzedProcessor
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 64;

    FuzzedProcessor()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void checkAll()
    {
        checkParametersFinite();
        checkAudioFinite();
        checkSavedStateIsOwn();
        checkRoundTrip();
    }

    void checkParametersFinite()
    {
        for (auto* parameter : processor.getParameters())
            if (! std::isfinite (parameter->getValue()))
                fail ("a parameter is not finite");
    }

    void checkAudioFinite()
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, channel == 0 ? 0.5f : -0.25f);

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    fail ("the output is not finite");
    }

    // Whatever was restored, the processor still saves a state of its own
    // type (the parameter-state tree is never replaced by a foreign one), and
    // one that a restore takes in.
    void checkSavedStateIsOwn()
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);

        if (! isWholeStateBlock (saved.getData(), static_cast<int> (saved.getSize())))
            fail ("the saved state is refused when restored");

        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));
        if (xml == nullptr || ! xml->hasTagName (stateType))
            fail ("the saved state is not the effect's own");
    }

    // The processor that restores is made once, for speed: the saved state
    // holds all nine values and is known to be taken in, so what it held
    // before does not show.
    void checkRoundTrip()
    {
        if (! valuesLostInRoundTrip (processor, restored).isEmpty())
            fail ("the saved state restores to other values");
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    AfxProcessor processor;
    AfxProcessor restored;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};
