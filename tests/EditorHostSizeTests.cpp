#include <memory>
#include <vector>

#include "EditorFixture.h"
#include "MessageLoop.h"

namespace
{
// The frame that JUCE's VST3 wrapper puts around the window, as it behaves:
// a size from the host reaches the window through the frame's layout, and a
// size the window gives itself goes on to the host as a request, which the
// host follows or not.
struct HostFrame : public juce::Component
{
    explicit HostFrame (juce::Component& windowToHold) : window (windowToHold)
    {
        const juce::ScopedValueSetter<bool> answering (isAnsweringRequest, true);
        setSize (window.getWidth(), window.getHeight());
        addAndMakeVisible (window);
    }

    ~HostFrame() override { removeChildComponent (&window); }

    // What a host does when it sets the size without asking first.
    void imposeSize (int width, int height) { setSize (width, height); }

    void resized() override
    {
        if (isAnsweringRequest)
            return;
        const juce::ScopedValueSetter<bool> laying (isLayingOutWindow, true);
        window.setBounds (getLocalBounds());
    }

    void childBoundsChanged (juce::Component*) override
    {
        if (isLayingOutWindow)
            return;
        requests.push_back (window.getBounds().withZeroOrigin());
        if (hostFollows)
        {
            const juce::ScopedValueSetter<bool> answering (isAnsweringRequest, true);
            setSize (window.getWidth(), window.getHeight());
        }
    }

    juce::Component& window;
    bool hostFollows = true;
    std::vector<juce::Rectangle<int>> requests;
    bool isLayingOutWindow = false;
    bool isAnsweringRequest = false;
};

juce::Rectangle<int> square (int side) { return { side, side }; }

constexpr juce::uint32 pictureEdgeColour = 0xff14171b;

struct EditorHostSizeTest : public EditorFixture
{
    void openInFrame()
    {
        openEditor();
        frame = std::make_unique<HostFrame> (*editor);
    }

    void TearDown() override { frame.reset(); }

    std::unique_ptr<HostFrame> frame;
};
} // namespace

// A host that keeps a size the window cannot take is asked once for the
// nearest size it can; meanwhile the background and every control share one
// scale, in the largest square that fits (no larger than the design), and the
// rest of the window is filled.
TEST_F (EditorHostSizeTest, AKeptHostSizeShowsTheDesignInTheLargestSquareThatFitsAndIsAskedAboutOnce)
{
    struct SizeCase
    {
        int width, height;
        juce::Rectangle<int> designArea, saveButton, drySlider;
        int askedSide;
    };
    const SizeCase cases[] = {
        { 500, 300, { 100, 0, 300, 300 }, { 193, 9, 18, 19 }, { 215, 199, 70, 80 }, 341 },
        { 800, 800, { 144, 144, 512, 512 }, { 302, 160, 30, 32 }, { 340, 484, 120, 137 }, 512 },
        { 200, 200, { 0, 0, 200, 200 }, { 62, 6, 12, 13 }, { 77, 133, 47, 54 }, 341 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        openInFrame();
        frame->hostFollows = false;

        frame->imposeSize (c.width, c.height);
        runMessageLoopAWhile();
        runMessageLoopAWhile();

        ASSERT_EQ (frame->requests.size(), 1u);
        EXPECT_EQ (frame->requests[0], square (c.askedSide));
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (c.width, c.height));
        EXPECT_EQ (editor->designArea, c.designArea);
        EXPECT_FLOAT_EQ (editor->uiScale, (float) c.designArea.getWidth() / 512.0f);
        EXPECT_EQ (editor->saveButton.getBounds(), c.saveButton);
        EXPECT_EQ (editor->drySlider.getBounds(), c.drySlider);
        for (const auto& [name, child] : childrenByName())
        {
            if (! child->getBounds().isEmpty())
            {
                EXPECT_TRUE (c.designArea.contains (child->getBounds())) << name;
            }
        }

        // The margins take the colour of the picture's edge (the resizer sits in the
        // bottom right corner).
        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        for (const auto corner : { juce::Point<int> (0, c.height - 1), juce::Point<int> (c.width - 1, 0) })
        {
            if (! c.designArea.contains (corner))
            {
                EXPECT_EQ (picture.getPixelAt (corner.x, corner.y).getARGB(), pictureEdgeColour);
            }
        }

        frame.reset();
        editor.reset();
    }
}

// A host that follows the request ends at the nearest size the window takes,
// laid out as the window lays out any size of its own.
TEST_F (EditorHostSizeTest, AFollowingHostEndsAtTheNearestAllowedSize)
{
    struct SizeCase
    {
        int width, height, finalSide;
        size_t requests;
    };
    const SizeCase cases[] = {
        { 500, 300, 341, 1 }, { 800, 800, 512, 1 }, { 200, 200, 341, 1 },
        { 420, 420, 420, 0 }, { 341, 512, 341, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        openInFrame();

        frame->imposeSize (c.width, c.height);
        runMessageLoopAWhile();

        EXPECT_EQ (frame->requests.size(), c.requests);
        EXPECT_EQ (frame->getLocalBounds(), square (c.finalSide));
        EXPECT_EQ (editor->getBounds(), square (c.finalSide));
        EXPECT_EQ (editor->designArea, square (c.finalSide));
        EXPECT_EQ (processor.sizeX, c.finalSide);
        EXPECT_EQ (processor.sizeY, c.finalSide);

        frame.reset();
        editor.reset();
    }
}

// A host may pass through a size on its way to the one it means (Ardour gives
// 1 x 1 before the size the window asked for): only a size that stays is
// answered.
TEST_F (EditorHostSizeTest, APassingHostSizeIsNotAnswered)
{
    openInFrame();
    frame->imposeSize (1, 1);
    runMessageLoopUntilIdle();
    frame->imposeSize (512, 512);
    runMessageLoopAWhile();

    EXPECT_TRUE (frame->requests.empty());
    EXPECT_EQ (editor->getBounds(), square (512));
    EXPECT_EQ (processor.sizeX, 512);
    EXPECT_EQ (processor.sizeY, 512);
}

// Sizes the window gives itself are kept as they are, and the host is told.
TEST_F (EditorHostSizeTest, SizesTheWindowGivesItselfAreNotConstrained)
{
    processor.sizeX = 400;
    processor.sizeY = 500;
    openInFrame();
    runMessageLoopAWhile();
    EXPECT_TRUE (frame->requests.empty());
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (400, 500));
    EXPECT_EQ (editor->designArea, editor->getLocalBounds());

    // A restored size reaches the open window as its own.
    frame.reset();
    editor.reset (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    frame = std::make_unique<HostFrame> (*editor);
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (
        *juce::parseXML ("<FerulonIdentifier><editor sizeX=\"700\" sizeY=\"600\"/></FerulonIdentifier>"), state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    runMessageLoopAWhile();

    ASSERT_EQ (frame->requests.size(), 1u);
    EXPECT_EQ (frame->requests[0], juce::Rectangle<int> (700, 600));
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (700, 600));
    EXPECT_EQ (editor->designArea, editor->getLocalBounds());
    EXPECT_FLOAT_EQ (editor->uiScale, 700.0f / 512.0f);
}
