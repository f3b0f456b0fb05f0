// Loads the built VST3 bundle through JUCE's own VST3 hosting and drives it
// the way a host does: parameters, processing, state, and on Linux the
// plug-in's window in a frame of the test's own on a (virtual) display.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <utility>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#if ! JUCE_WINDOWS
 #include "../TemporaryHome.h"
#endif

#if JUCE_LINUX
 #include "HostedView.h"
#endif

namespace juce
{
// Rectangles in test failures as their numbers, not their bytes.
inline void PrintTo (const Rectangle<int>& rectangle, std::ostream* out)
{
    *out << rectangle.toString();
}
} // namespace juce

namespace
{
juce::String bundlePath;
juce::String screenshotPath;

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
// are brought into bounds and made square (the largest square inside them)
// before they reach the open window, which asks the host to take its new size.
void checkRestoredWindowSizesAreBounded (juce::AudioPluginInstance& plugin,
                                         const std::function<juce::Rectangle<int>()>& windowSize)
{
    EXPECT_EQ (windowSize(), juce::Rectangle<int> (512, 512));

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    const auto xml = pluginXmlOf (saved);
    ASSERT_NE (xml, nullptr);
    auto* sizes = xml->getChildByName ("editor");
    ASSERT_NE (sizes, nullptr);

    const struct { const char* sizeX; const char* sizeY; int width, height; } cases[] = {
        { "700", "600", 600, 600 },       { "384", "384", 384, 384 },
        { "0", "0", 1, 1 },               { "-5", "-100000", 1, 1 },
        { "100000", "100000", 1024, 1024 }, { "2147483647", "-2147483648", 1, 1 },
        { "1024", "1025", 1024, 1024 },   { "1", "512", 1, 1 },
        { "600", "400", 400, 400 },       { "512", "512", 512, 512 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sizeX) + " x " + c.sizeY);
        sizes->setAttribute ("sizeX", c.sizeX);
        sizes->setAttribute ("sizeY", c.sizeY);
        const auto crafted = withPluginXml (saved, *xml);
        plugin.setStateInformation (crafted.getData(), static_cast<int> (crafted.getSize()));

        EXPECT_EQ (windowSize(), juce::Rectangle<int> (c.width, c.height));

        juce::MemoryBlock after;
        plugin.getStateInformation (after);
        const auto restored = pluginXmlOf (after);
        ASSERT_NE (restored, nullptr);
        EXPECT_EQ (restored->getChildByName ("editor")->getIntAttribute ("sizeX"), c.width);
        EXPECT_EQ (restored->getChildByName ("editor")->getIntAttribute ("sizeY"), c.height);
    }
}

#if JUCE_LINUX
// The plug-in's own view in a frame of the test's: the test acts as the host.
class Vst3HostWindow : public Vst3Host
{
protected:
    void SetUp() override
    {
        Vst3Host::SetUp();
        ASSERT_FALSE (HasFatalFailure());
        view = std::make_unique<HostedView> (*plugin, bundlePath);
        ASSERT_TRUE (view->isOpen()) << "the plug-in's view could not be opened on the display";
        view->frame.requests.clear();
    }

    void TearDown() override { view.reset(); }

    std::unique_ptr<HostedView> view;
};

TEST_F (Vst3HostWindow, RestoredWindowSizesAreBoundedWhileTheEditorIsOpen)
{
    checkRestoredWindowSizesAreBounded (*plugin, [this] { return view->frame.window.getLocalBounds(); });
}

// A host that sets the view's size without asking first (Ardour does) gets
// one request for the nearest size the window takes: square, 341 to 512.
TEST_F (Vst3HostWindow, AHostImposedSizeIsAskedBackIntoTheWindowsLimitsOnce)
{
    const struct { int width, height; std::vector<juce::Rectangle<int>> requests; } cases[] = {
        { 500, 300, { { 341, 341 } } },
        { 800, 800, { { 512, 512 } } },
        { 200, 200, { { 341, 341 } } },
        { 420, 420, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        view->frame.requests.clear();
        view->imposeSize (c.width, c.height);
        view->runMessageLoop();

        EXPECT_EQ (view->frame.requests, c.requests);
        const auto finalSize = c.requests.empty() ? juce::Rectangle<int> (c.width, c.height) : c.requests.back();
        EXPECT_EQ (view->frame.window.getLocalBounds(), finalSize);
        EXPECT_EQ (view->size(), finalSize);
    }
}

// Ardour gives the view 1 x 1 before the size the window asked for: a size
// that passes is not answered, so the window opens at its own size.
TEST_F (Vst3HostWindow, APassingSizeIsNotAnswered)
{
    view->imposeSize (1, 1);
    runMessageLoopUntilIdle();
    view->imposeSize (512, 512);
    view->runMessageLoop();

    EXPECT_TRUE (view->frame.requests.empty());
    EXPECT_EQ (view->size(), juce::Rectangle<int> (512, 512));
}

// A host that keeps its size is asked once, not again and again; the window
// then shows its design in the largest square that fits, centred, with the
// picture's edge colour around it.
TEST_F (Vst3HostWindow, AHostThatKeepsItsSizeIsAskedOnceAndSeesTheDesignInASquare)
{
    constexpr juce::uint32 pictureEdgeColour = 0xff14171b;
    view->frame.answer = hosting::Frame::Answer::keepsItsSize;
    view->imposeSize (500, 300);
    view->runMessageLoop();
    view->runMessageLoop();

    EXPECT_EQ (view->frame.requests, (std::vector<juce::Rectangle<int>> { { 341, 341 } }));
    EXPECT_EQ (view->size(), juce::Rectangle<int> (500, 300));

    const auto shot = view->takeScreenshot (screenshotPath);
    ASSERT_TRUE (shot.isValid()) << "no screenshot at " << screenshotPath;
    EXPECT_EQ (shot.getBounds(), juce::Rectangle<int> (500, 300));
    // (The resizer sits in the bottom right corner.)
    for (const auto margin : { juce::Point<int> (0, 0), juce::Point<int> (99, 150), juce::Point<int> (400, 150),
                               juce::Point<int> (0, 299), juce::Point<int> (499, 0) })
        EXPECT_EQ (shot.getPixelAt (margin.x, margin.y).getARGB(), pictureEdgeColour) << margin.toString();

    // The design square is drawn, not filled: the knobs' film strip shows there.
    juce::SortedSet<juce::uint32> colours;
    for (int y = 0; y < 300; y += 3)
        for (int x = 100; x < 400; x += 3)
            colours.add (shot.getPixelAt (x, y).getARGB());
    EXPECT_GT (colours.size(), 100);
}

// Hosts that ask first keep getting the nearest size the window takes.
TEST_F (Vst3HostWindow, AnAskingHostGetsTheConstrainedSize)
{
    const struct { int width, height, side; } cases[] = {
        { 500, 300, 341 }, { 800, 800, 512 }, { 200, 200, 341 }, { 420, 420, 420 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (view->constrained (c.width, c.height), juce::Rectangle<int> (c.side, c.side))
            << c.width << " x " << c.height;
}

// A size restored from a project is the open window's own: 700 stays 700.
TEST_F (Vst3HostWindow, ARestored700StaysAt700)
{
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto xml = pluginXmlOf (saved);
    ASSERT_NE (xml, nullptr);
    xml->getChildByName ("editor")->setAttribute ("sizeX", 700);
    xml->getChildByName ("editor")->setAttribute ("sizeY", 700);
    const auto crafted = withPluginXml (saved, *xml);
    plugin->setStateInformation (crafted.getData(), static_cast<int> (crafted.getSize()));
    view->runMessageLoop();

    EXPECT_EQ (view->frame.requests, (std::vector<juce::Rectangle<int>> { { 700, 700 } }));
    EXPECT_EQ (view->frame.window.getLocalBounds(), juce::Rectangle<int> (700, 700));
    EXPECT_EQ (view->size(), juce::Rectangle<int> (700, 700));
}

// A host that refuses the request and puts its own size back from its event
// loop is asked once, not every time it puts its size back.
TEST_F (Vst3HostWindow, AHostThatPutsItsSizeBackIsAskedOnce)
{
    constexpr int whilesOfSeveralRequestsEach = 5;
    view->frame.answer = hosting::Frame::Answer::putsItsSizeBackLater;
    view->imposeSize (500, 300);
    for (int i = 0; i < whilesOfSeveralRequestsEach; ++i)
        view->runMessageLoop();

    EXPECT_EQ (view->frame.requests, (std::vector<juce::Rectangle<int>> { { 341, 341 } }));
    EXPECT_EQ (view->size(), juce::Rectangle<int> (500, 300));
}

// The first mouse button, pressed on the display away from every window, as
// it is held while the user drags a host's frame.
class HeldMouseButton
{
public:
    HeldMouseButton() : isHeld (xdotool ({ "mousemove", "1279", "1023", "mousedown", "1" })) {}
    ~HeldMouseButton() { release(); }

    void release()
    {
        if (std::exchange (isHeld, false))
            xdotool ({ "mouseup", "1" });
    }

    bool isHeld;

private:
    static bool xdotool (juce::StringArray arguments)
    {
        constexpr int timeoutMs = 10000;
        arguments.insert (0, "xdotool");
        juce::ChildProcess process;
        return process.start (arguments) && process.waitForProcessToFinish (timeoutMs) && process.getExitCode() == 0;
    }
};

// While a mouse button is held the host is not asked: the window does not
// snap to another size under the user's hand. Once it is up, the host is
// asked about the size its frame then has.
TEST_F (Vst3HostWindow, NoRequestWhileAMouseButtonIsHeld)
{
    HeldMouseButton button;
    ASSERT_TRUE (button.isHeld) << "xdotool could not press a mouse button on the display";
    for (const auto& size : { juce::Rectangle<int> (500, 300), juce::Rectangle<int> (480, 320) })
    {
        view->imposeSize (size.getWidth(), size.getHeight());
        view->runMessageLoop();
        view->runMessageLoop();
        EXPECT_TRUE (view->frame.requests.empty()) << size.toString();
    }

    button.release();
    view->runMessageLoop();
    EXPECT_EQ (view->frame.requests, (std::vector<juce::Rectangle<int>> { { 341, 341 } }));
    EXPECT_EQ (view->size(), juce::Rectangle<int> (341, 341));
}

// At a host scale factor JUCE's wrapper gives the host the window's size in
// whole pixels, and laying the window out in them can round its side up by
// one. A restored size stays what it is, the host holds it in its pixels,
// and it is what the next state stores.
TEST_F (Vst3HostWindow, AtAHostScaleFactorRestoredSizesStayAsTheyAre)
{
    const struct { float scale; int side; } cases[] = {
        { 1.3f, 512 }, { 1.3f, 420 }, { 1.3f, 341 }, { 1.25f, 512 }, { 1.25f, 341 }, { 1.25f, 399 },
    };
    view->frame.answer = hosting::Frame::Answer::takesTheSizeLater;
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto xml = pluginXmlOf (saved);
    ASSERT_NE (xml, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + ": " + juce::String (c.side));
        view->setScaleFactor (c.scale);
        view->runMessageLoop();
        xml->getChildByName ("editor")->setAttribute ("sizeX", c.side);
        xml->getChildByName ("editor")->setAttribute ("sizeY", c.side);
        const auto crafted = withPluginXml (saved, *xml);
        plugin->setStateInformation (crafted.getData(), static_cast<int> (crafted.getSize()));
        view->runMessageLoop();
        // The host passes through 1 x 1 and back to its size, as Ardour does
        // when it shows the window.
        const auto hostSize = view->frame.window.getLocalBounds();
        view->imposeSize (1, 1);
        runMessageLoopUntilIdle();
        view->imposeSize (hostSize.getWidth(), hostSize.getHeight());
        view->runMessageLoop();

        const auto inHostPixels = juce::Rectangle<float> ((float) c.side, (float) c.side)
                                      .transformedBy (juce::AffineTransform::scale (c.scale))
                                      .getSmallestIntegerContainer();
        EXPECT_EQ (view->frame.requests.back(), inHostPixels);
        EXPECT_EQ (view->frame.window.getLocalBounds(), inHostPixels);
        EXPECT_EQ (view->size(), inHostPixels);

        juce::MemoryBlock after;
        plugin->getStateInformation (after);
        const auto stored = pluginXmlOf (after);
        ASSERT_NE (stored, nullptr);
        EXPECT_EQ (stored->getChildByName ("editor")->getIntAttribute ("sizeX"), c.side);
        EXPECT_EQ (stored->getChildByName ("editor")->getIntAttribute ("sizeY"), c.side);
    }
}
#else
// Without a run loop of the host's the plug-in's window lives on this thread.
TEST_F (Vst3Host, RestoredWindowSizesAreBoundedWhileTheEditorIsOpen)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    checkRestoredWindowSizesAreBounded (*plugin, [&editor] { return editor->getLocalBounds(); });
}
#endif
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s PATH_TO_FERULON.vst3 [SCREENSHOT.png]\n", argv[0]);
        return 2;
    }
    bundlePath = argv[1];
    if (argc > 2)
        screenshotPath = argv[2];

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
