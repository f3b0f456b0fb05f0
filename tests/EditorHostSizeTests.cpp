#include <functional>
#include <memory>
#include <vector>

#include "EditorFixture.h"
#include "MessageLoop.h"
#include "editor/WindowSize.h"

namespace
{
// The frame that JUCE's VST3 wrapper puts around the window, as it behaves:
// a size from the host reaches the window through the frame's layout, and a
// size the window gives itself goes on to the host as a request, which the
// host answers in one of the ways below. At a host scale factor the window
// is scaled, and the frame measures it in the host's whole pixels.
struct HostFrame : public juce::Component
{
    enum class Answer
    {
        takesTheSize,
        keepsItsSize,
        // From its event loop, as Ardour does.
        takesTheSizeLater,
        // Follows for a moment, then puts its own size back from its event loop.
        putsItsSizeBackLater,
        // Follows, and puts its own size back well after the window has settled.
        putsItsSizeBackMuchLater,
    };

    explicit HostFrame (juce::AudioProcessorEditor& windowToHold) : window (windowToHold)
    {
        const juce::ScopedValueSetter<bool> answering (isAnsweringRequest, true);
        setSize (window.getWidth(), window.getHeight());
        addAndMakeVisible (window);
        lastWindowSize = getLocalBounds();
    }

    ~HostFrame() override { removeChildComponent (&window); }

    // What a host does when it sets the size without asking first.
    void imposeSize (int width, int height) { setSize (width, height); }
    void imposeSize (juce::Rectangle<int> size) { imposeSize (size.getWidth(), size.getHeight()); }

    // What the wrapper does when the host gives it a scale factor: the window
    // keeps its size and the host is asked for the window's new size in its
    // pixels.
    void setScaleFactor (float scale)
    {
        {
            const juce::ScopedValueSetter<bool> laying (isLayingOutWindow, true);
            const auto windowSize = window.getLocalBounds();
            window.setScaleFactor (scale);
            window.setBounds (windowSize);
        }
        lastWindowSize = windowSizeInFramePixels();
        request (lastWindowSize);
    }

    juce::Rectangle<int> windowSizeInFramePixels() const { return getLocalArea (&window, window.getLocalBounds()); }

    void resized() override
    {
        if (isAnsweringRequest)
            return;
        const juce::ScopedValueSetter<bool> laying (isLayingOutWindow, true);
        window.setBounds (window.getLocalArea (this, getLocalBounds()).withPosition (0, 0));
        lastWindowSize = getLocalBounds();
    }

    void childBoundsChanged (juce::Component*) override
    {
        if (isLayingOutWindow || windowSizeInFramePixels() == lastWindowSize)
            return;
        lastWindowSize = windowSizeInFramePixels();
        request (lastWindowSize);
    }

    void request (juce::Rectangle<int> size)
    {
        requests.push_back (size);
        const auto ownSize = getLocalBounds();
        switch (answer)
        {
            case Answer::takesTheSize:
                take (size);
                break;
            case Answer::keepsItsSize:
                break;
            case Answer::takesTheSizeLater:
                later ([size] (HostFrame& frame) { frame.imposeSize (size); });
                break;
            case Answer::putsItsSizeBackLater:
                take (size);
                later ([ownSize] (HostFrame& frame) { frame.imposeSize (ownSize); });
                break;
            case Answer::putsItsSizeBackMuchLater:
                take (size);
                muchLater ([ownSize] (HostFrame& frame) { frame.imposeSize (ownSize); });
                break;
        }
    }

    void take (juce::Rectangle<int> size)
    {
        const juce::ScopedValueSetter<bool> answering (isAnsweringRequest, true);
        setSize (size.getWidth(), size.getHeight());
    }

    void later (std::function<void (HostFrame&)> answerFromEventLoop)
    {
        juce::MessageManager::callAsync ([frame = juce::Component::SafePointer<HostFrame> (this), answerFromEventLoop]
        {
            if (frame != nullptr)
                answerFromEventLoop (*frame);
        });
    }

    void muchLater (std::function<void (HostFrame&)> answerFromEventLoop)
    {
        constexpr int muchLaterMs = 1500;
        juce::Timer::callAfterDelay (muchLaterMs,
                                     [frame = juce::Component::SafePointer<HostFrame> (this), answerFromEventLoop]
        {
            if (frame != nullptr)
                answerFromEventLoop (*frame);
        });
    }

    juce::AudioProcessorEditor& window;
    Answer answer = Answer::takesTheSize;
    std::vector<juce::Rectangle<int>> requests;
    juce::Rectangle<int> lastWindowSize;
    bool isLayingOutWindow = false;
    bool isAnsweringRequest = false;
};

juce::Rectangle<int> square (int side) { return { side, side }; }

constexpr juce::uint32 pictureEdgeColour = 0xff14171b;

struct EditorHostSizeTest : public EditorFixture
{
    // As a host opens it: the processor's active window, which a restored
    // state resizes.
    void openInFrame()
    {
        editor.reset (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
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
        frame->answer = HostFrame::Answer::keepsItsSize;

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
    processor.sizeX = 420;
    processor.sizeY = 420;
    openInFrame();
    runMessageLoopAWhile();
    EXPECT_TRUE (frame->requests.empty());
    EXPECT_EQ (editor->getBounds(), square (420));
    EXPECT_EQ (editor->designArea, editor->getLocalBounds());

    // A restored size reaches the open window as its own, beyond its limits.
    frame.reset();
    editor.reset();
    openInFrame();
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (
        *juce::parseXML ("<FerulonIdentifier><editor sizeX=\"700\" sizeY=\"700\"/></FerulonIdentifier>"), state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    runMessageLoopAWhile();

    ASSERT_EQ (frame->requests.size(), 1u);
    EXPECT_EQ (frame->requests[0], square (700));
    EXPECT_EQ (editor->getBounds(), square (700));
    EXPECT_EQ (editor->designArea, editor->getLocalBounds());
    EXPECT_FLOAT_EQ (editor->uiScale, 700.0f / 512.0f);
}

namespace
{
// Runs the message loop for long enough that a host which answers from its
// event loop, and the window's answer to that, would both have come and
// gone several times over.
void runMessageLoopForSeconds (int seconds)
{
    constexpr int whilesPerSecond = 2;
    for (int i = 0; i < seconds * whilesPerSecond; ++i)
        runMessageLoopAWhile();
}

// A mouse button held down, as far as JUCE can tell; with no window on the
// display JUCE answers from its own record.
struct ScopedMouseButtonDown
{
    ScopedMouseButtonDown() { juce::ModifierKeys::currentModifiers = held; }
    ~ScopedMouseButtonDown() { release(); }
    void release() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons(); }

    const juce::ModifierKeys held = juce::ModifierKeys::currentModifiers.withFlags (juce::ModifierKeys::leftButtonModifier);
};

void restoreWindowSize (AfxProcessor& processor, int width, int height)
{
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (
        *juce::parseXML ("<FerulonIdentifier><editor sizeX=\"" + juce::String (width) + "\" sizeY=\""
                         + juce::String (height) + "\"/></FerulonIdentifier>"),
        state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}
} // namespace

// A host that refuses the request and puts its own size back from its event
// loop, at once or long after, is asked once about each size it imposes, not
// again and again; the window keeps the host's size, the design drawn in the
// largest square.
TEST_F (EditorHostSizeTest, AHostThatPutsItsSizeBackIsAskedOncePerSizeItImposes)
{
    for (const auto answer : { HostFrame::Answer::putsItsSizeBackLater, HostFrame::Answer::putsItsSizeBackMuchLater })
    {
        SCOPED_TRACE (answer == HostFrame::Answer::putsItsSizeBackLater ? "at once" : "long after");
        openInFrame();
        frame->answer = answer;

        frame->imposeSize (500, 300);
        runMessageLoopForSeconds (3);
        EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { square (341) }));
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (500, 300));
        EXPECT_EQ (editor->designArea, juce::Rectangle<int> (100, 0, 300, 300));

        frame->imposeSize (600, 400);
        runMessageLoopForSeconds (3);
        EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { square (341), square (400) }));
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (600, 400));
        EXPECT_EQ (editor->designArea, juce::Rectangle<int> (100, 0, 400, 400));

        frame.reset();
        editor.reset();
    }
}

// A host that follows is asked again about a size it imposed before when the
// user drags its frame there again, or when the window has taken another
// size of its own in between.
TEST_F (EditorHostSizeTest, AFollowingHostIsAskedAgainAboutASizeImposedAgain)
{
    openInFrame();
    frame->imposeSize (500, 300);
    runMessageLoopForSeconds (1);
    {
        ScopedMouseButtonDown button;
        frame->imposeSize (500, 300);
        runMessageLoopAWhile();
    }
    runMessageLoopForSeconds (1);
    frame->imposeSize (420, 420);
    frame->imposeSize (500, 300);
    runMessageLoopForSeconds (1);

    EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { square (341), square (341), square (341) }));
    EXPECT_EQ (editor->getBounds(), square (341));
}

// While a mouse button is held the user may be dragging the host's frame:
// the window follows the frame, drawn in its largest square, and the host is
// asked only once the button is up, about the size the frame then has.
TEST_F (EditorHostSizeTest, NoRequestWhileAMouseButtonIsHeld)
{
    openInFrame();
    {
        ScopedMouseButtonDown button;
        for (const auto& size : { juce::Rectangle<int> (500, 300), juce::Rectangle<int> (480, 320) })
        {
            frame->imposeSize (size);
            runMessageLoopAWhile();
            runMessageLoopAWhile();
            EXPECT_TRUE (frame->requests.empty());
            EXPECT_EQ (editor->getBounds(), size);
            EXPECT_EQ (editor->designArea, WindowSize::designAreaWithin (size));
        }
        button.release();
        runMessageLoopAWhile();
    }

    EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { square (341) }));
    EXPECT_EQ (editor->getBounds(), square (341));
    EXPECT_EQ (processor.sizeX, 341);
}

// A restored size that is not square gives the open window the largest
// square inside it, within the restore's own range: laid out at one scale,
// stored, and asked of the host.
TEST_F (EditorHostSizeTest, ARestoredSizeThatIsNotSquareGivesTheOpenWindowTheLargestSquareInsideIt)
{
    struct SizeCase
    {
        int width, height, side;
    };
    const SizeCase cases[] = { { 600, 400, 400 }, { 400, 500, 400 }, { 700, 600, 600 }, { 1024, 300, 300 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        processor.sizeX = processor.sizeY = 512;
        openInFrame();

        restoreWindowSize (processor, c.width, c.height);
        runMessageLoopAWhile();

        EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { square (c.side) }));
        EXPECT_EQ (editor->getBounds(), square (c.side));
        EXPECT_EQ (editor->designArea, square (c.side));
        EXPECT_FLOAT_EQ (editor->uiScale, (float) c.side / 512.0f);
        EXPECT_EQ (processor.sizeX, c.side);
        EXPECT_EQ (processor.sizeY, c.side);
        for (const auto& [name, child] : childrenByName())
        {
            EXPECT_TRUE (square (c.side).contains (child->getBounds())) << name;
        }

        frame.reset();
        editor.reset();
    }
}

// A restored size that the window already has, as one the host imposed, is
// now its own: laid out over the whole window, and nothing asked.
TEST_F (EditorHostSizeTest, ARestoredSizeThatTheWindowAlreadyHasIsLaidOutAsItsOwn)
{
    openInFrame();
    frame->answer = HostFrame::Answer::keepsItsSize;
    frame->imposeSize (600, 600);
    runMessageLoopAWhile();
    ASSERT_EQ (editor->designArea, juce::Rectangle<int> (44, 44, 512, 512));

    restoreWindowSize (processor, 600, 600);
    runMessageLoopAWhile();

    EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { square (512) }));
    EXPECT_EQ (editor->getBounds(), square (600));
    EXPECT_EQ (editor->designArea, editor->getLocalBounds());
    EXPECT_FLOAT_EQ (editor->uiScale, 600.0f / 512.0f);
    EXPECT_EQ (editor->saveButton.getBounds(), juce::Rectangle<int> (185, 19, 35, 38));
    EXPECT_EQ (processor.sizeX, 600);
    EXPECT_EQ (processor.sizeY, 600);
}

// At a host scale factor the frame measures the window in the host's whole
// pixels, and laying the window out in such a frame can round its side up
// by one (512 at 1.3 asks for 666, which gives 513). A frame that holds the
// window's own size holds the window at that size: no letterbox, no request,
// and the stored size stays as it was.
TEST_F (EditorHostSizeTest, AtAHostScaleFactorAFrameThatHoldsTheWindowsOwnSizeKeepsIt)
{
    struct ScaleCase
    {
        float scale;
        int width, height;
    };
    const ScaleCase cases[] = {
        { 1.3f, 512, 512 }, { 1.3f, 420, 420 }, { 1.3f, 341, 341 }, { 1.3f, 400, 400 },
        { 1.25f, 512, 512 }, { 1.25f, 341, 341 }, { 1.25f, 399, 399 }, { 1.5f, 341, 341 },
    };

    for (const auto answer : { HostFrame::Answer::takesTheSize, HostFrame::Answer::takesTheSizeLater })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.scale) + ": " + juce::String (c.width) + "x" + juce::String (c.height)
                          + (answer == HostFrame::Answer::takesTheSize ? " at once" : " later"));
            processor.sizeX = c.width;
            processor.sizeY = c.height;
            openInFrame();
            frame->answer = answer;

            frame->setScaleFactor (c.scale);
            runMessageLoopAWhile();
            // The host passes through 1 x 1 and back to its size, as Ardour
            // does when it shows the window.
            frame->imposeSize (1, 1);
            frame->imposeSize (frame->requests.back());
            runMessageLoopAWhile();

            const auto inHostPixels = juce::Rectangle<float> ((float) c.width, (float) c.height)
                                          .transformedBy (juce::AffineTransform::scale (c.scale))
                                          .getSmallestIntegerContainer();
            EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { inHostPixels }));
            EXPECT_EQ (frame->getLocalBounds(), inHostPixels);
            EXPECT_EQ (frame->windowSizeInFramePixels(), inHostPixels);
            EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (c.width, c.height));
            EXPECT_EQ (editor->designArea, editor->getLocalBounds());
            EXPECT_FLOAT_EQ (editor->uiScale, (float) c.width / 512.0f);
            EXPECT_EQ (processor.sizeX, c.width);
            EXPECT_EQ (processor.sizeY, c.height);

            frame.reset();
            editor.reset();
        }
    }
}

// At a host scale factor a host that imposes a size is asked once for the
// nearest size the window takes, in its own pixels; when it follows, the
// window has exactly that size, not one pixel more.
TEST_F (EditorHostSizeTest, AtAHostScaleFactorAnImposedSizeIsAnsweredInTheHostsPixels)
{
    struct ScaleCase
    {
        float scale;
        int width, height;
        int side;
        juce::Rectangle<int> asked;
    };
    const ScaleCase cases[] = {
        { 1.3f, 500, 300, 341, square (444) },
        { 1.3f, 1040, 1040, 512, square (666) },
        { 1.25f, 500, 300, 341, square (427) },
        { 1.25f, 1000, 1000, 512, square (640) },
    };

    for (const auto answer : { HostFrame::Answer::takesTheSize, HostFrame::Answer::takesTheSizeLater })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.scale) + ": " + juce::String (c.width) + "x" + juce::String (c.height)
                          + (answer == HostFrame::Answer::takesTheSize ? " at once" : " later"));
            openInFrame();
            frame->answer = answer;
            frame->setScaleFactor (c.scale);
            runMessageLoopAWhile();
            frame->requests.clear();

            frame->imposeSize (c.width, c.height);
            runMessageLoopAWhile();
            runMessageLoopAWhile();

            EXPECT_EQ (frame->requests, (std::vector<juce::Rectangle<int>> { c.asked }));
            EXPECT_EQ (frame->getLocalBounds(), c.asked);
            EXPECT_EQ (editor->getLocalBounds(), square (c.side));
            EXPECT_EQ (editor->designArea, editor->getLocalBounds());
            EXPECT_EQ (processor.sizeX, c.side);
            EXPECT_EQ (processor.sizeY, c.side);

            frame.reset();
            editor.reset();
        }
    }
}
