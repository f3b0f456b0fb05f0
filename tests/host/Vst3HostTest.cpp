// Loads the built VST3 bundle through JUCE's own VST3 hosting, headless, and
// drives it the way a host does: parameters, processing, state.

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#if ! JUCE_WINDOWS
 #include "../TemporaryHome.h"
#endif

namespace
{
juce::String bundlePath;

// The plug-in's own block inside a host's state: the component's part.
juce::MemoryBlock componentBlockOf (const juce::XmlElement& hostState)
{
    juce::MemoryBlock block;
    if (const auto* component = hostState.getChildByName ("IComponent"))
        block.fromBase64Encoding (component->getAllSubText());
    return block;
}

std::unique_ptr<juce::XmlElement> pluginXmlOf (const juce::MemoryBlock& hostState)
{
    const auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    if (host == nullptr)
        return {};
    const auto block = componentBlockOf (*host);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

// The host's state with the plug-in's XML replaced; the wrapper's private data
// behind the plug-in's block stays as it was.
juce::MemoryBlock withPluginXml (const juce::MemoryBlock& hostState, const juce::XmlElement& pluginXml)
{
    constexpr int wrappingBytes = 9; // magic, text length, terminating zero
    const auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    const auto old = componentBlockOf (*host);
    const auto oldEnd = wrappingBytes + juce::ByteOrder::littleEndianInt (static_cast<const char*> (old.getData()) + 4);

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (pluginXml, block);
    block.append (static_cast<const char*> (old.getData()) + oldEnd, old.getSize() - oldEnd);

    auto* component = host->getChildByName ("IComponent");
    component->deleteAllTextElements();
    component->addTextElement (block.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*host, result);
    return result;
}

class Vst3Host : public testing::Test
{
protected:
    void SetUp() override
    {
        formatManager.addFormat (new juce::VST3PluginFormat());
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, bundlePath);
        ASSERT_EQ (types.size(), 1) << "no plug-in found in " << bundlePath;
        description = *types[0];

        juce::String error;
        plugin = formatManager.createPluginInstance (description, sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    juce::AudioBuffer<float> processSine (int blocks)
    {
        plugin->prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto t = static_cast<double> (b * blockSize + i) / sampleRate;
                const auto x = static_cast<float> (0.25 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t));
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, x);
            }
            plugin->processBlock (buffer, midi);
        }
        plugin->releaseResources();
        return buffer;
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;
    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (Vst3Host, DescribesItselfAsTheEffect)
{
    EXPECT_EQ (description.name, "FERULON");
    EXPECT_EQ (description.manufacturerName, "Brelvane");
    EXPECT_EQ (description.version, "1");
    EXPECT_TRUE (description.category.contains ("Fx"));
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST_F (Vst3Host, ListsTheNineParametersInLayoutOrderThenTheWrapperBypass)
{
    const juce::StringArray expected { "BYPASS", "-2", "-1", "DRY", "+1", "+2", "RANDOMIZE", "LPF", "HPF", "Bypass" };
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (parameters[i]->getName (64), expected[i]) << "parameter " << i;
}

TEST_F (Vst3Host, ProcessesFiniteAudioAfterAParameterChange)
{
    auto* p12 = plugin->getParameters()[4];
    p12->setValueNotifyingHost (1.0f);
    EXPECT_FLOAT_EQ (p12->getValue(), 1.0f);

    const auto buffer = processSine (64);
    double energy = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = buffer.getSample (c, i);
            ASSERT_TRUE (std::isfinite (x));
            energy += static_cast<double> (x) * x;
        }
    EXPECT_GT (energy, 0.0);
}

TEST_F (Vst3Host, RoundTripsItsState)
{
    auto& parameters = plugin->getParameters();
    parameters[3]->setValueNotifyingHost (0.25f);  // DRY
    parameters[7]->setValueNotifyingHost (1.0f);   // LPF "3400 HZ"

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    juce::String error;
    auto other = formatManager.createPluginInstance (description, sampleRate, blockSize, error);
    ASSERT_NE (other, nullptr) << error;
    other->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    EXPECT_NEAR (other->getParameters()[3]->getValue(), 0.25f, 1.0e-6f);
    EXPECT_EQ (other->getParameters()[7]->getCurrentValueAsText(), "3400 HZ");
}

// A crafted project can hold any window size. Sizes that no window can take
// are brought into bounds before they reach the open editor, which the
// wrapper follows and whose size it asks the host's view to take.
TEST_F (Vst3Host, RestoredWindowSizesAreBoundedWhileTheEditorIsOpen)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds().getWidth(), 512);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    const auto xml = pluginXmlOf (saved);
    ASSERT_NE (xml, nullptr);
    auto* sizes = xml->getChildByName ("editor");
    ASSERT_NE (sizes, nullptr);

    const struct { const char* sizeX; const char* sizeY; int width, height; } cases[] = {
        { "700", "600", 700, 600 },       { "384", "384", 384, 384 },
        { "0", "0", 1, 1 },               { "-5", "-100000", 1, 1 },
        { "100000", "100000", 1024, 1024 }, { "2147483647", "-2147483648", 1024, 1 },
        { "1024", "1025", 1024, 1024 },   { "1", "512", 1, 512 },
        { "512", "512", 512, 512 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sizeX) + " x " + c.sizeY);
        sizes->setAttribute ("sizeX", c.sizeX);
        sizes->setAttribute ("sizeY", c.sizeY);
        const auto crafted = withPluginXml (saved, *xml);
        plugin->setStateInformation (crafted.getData(), static_cast<int> (crafted.getSize()));

        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);

        juce::MemoryBlock after;
        plugin->getStateInformation (after);
        const auto restored = pluginXmlOf (after);
        ASSERT_NE (restored, nullptr);
        EXPECT_EQ (restored->getChildByName ("editor")->getIntAttribute ("sizeX"), c.width);
        EXPECT_EQ (restored->getChildByName ("editor")->getIntAttribute ("sizeY"), c.height);
    }
}
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s PATH_TO_FERULON.vst3\n", argv[0]);
        return 2;
    }
    bundlePath = argv[1];

    // The plug-in's preset folders go below a home folder of this run's own.
    // On Windows the application-data folder comes from the shell, not from
    // HOME: the Windows tests run under Wine, in a Wine prefix of the build's own.
#if ! JUCE_WINDOWS
    const auto home = makeTemporaryHome ("ferulon-host-home");
    if (home.empty())
        return 1;
#endif

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
#if ! JUCE_WINDOWS
    juce::File (home).deleteRecursively();
#endif
    return result;
}
