// libFuzzer target: any block handed to setStateInformation must leave the
// processor sound: no crash, every parameter finite, finite audio, and a
// saved state of the effect's own type.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr std::uint32_t binaryXmlMagic = 0x21324356;

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "state fuzzer: %s\n", what);
    std::abort();
}

struct FuzzedProcessor
{
    FuzzedProcessor()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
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
    // type (the parameter-state tree is never replaced by a foreign one).
    void checkSavedStateIsOwn()
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);

        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));
        if (xml == nullptr || ! xml->hasTagName (stateType))
            fail ("the saved state is not the effect's own");
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    AfxProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};

FuzzedProcessor* fuzzed = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The processor unpacks the factory presets below HOME: keep them out of
    // the real one.
    static char home[] = "/tmp/ferulon-fuzz-home-XXXXXX";
    if (mkdtemp (home) == nullptr)
        fail ("no temporary home folder");
    setenv ("HOME", home, 1);

    fuzzed = new FuzzedProcessor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return 0;

    // Odd first bytes hand the rest over as the XML text of a well-formed
    // block, so that the reader behind the header checks gets exercised too.
    if (size > 0 && (data[0] & 1) != 0)
    {
        juce::MemoryOutputStream block;
        block.writeInt (static_cast<int> (binaryXmlMagic));
        block.writeInt (static_cast<int> (size - 1));
        block.write (data + 1, size - 1);
        block.writeByte (0);
        fuzzed->processor.setStateInformation (block.getData(), static_cast<int> (block.getDataSize()));
    }
    else
    {
        fuzzed->processor.setStateInformation (data, static_cast<int> (size));
    }
    fuzzed->checkParametersFinite();
    fuzzed->checkAudioFinite();
    fuzzed->checkSavedStateIsOwn();
    return 0;
}
