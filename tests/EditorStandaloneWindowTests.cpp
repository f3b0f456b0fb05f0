#include <memory>
#include <vector>

#include "EditorFixture.h"
#include "MessageLoop.h"
#include "editor/WindowSize.h"

namespace
{
// JUCE's standalone program, as its template arranges the window: a title
// bar and border, and within them a content component that shows the
// muted-input banner (as it does without a sound card) above the editor.
constexpr int bannerHeight = 30;
constexpr int titleBarHeight = 26;
constexpr int borderThickness = 4;
const juce::BorderSize<int> windowBorder { borderThickness + titleBarHeight, borderThickness, borderThickness,
                                           borderThickness };

// The content: lays the banner on top and fits the editor below it by the
// editor's own constrainer; takes the editor's size (and the banner's) when
// the editor changes its own.
struct StandaloneContent : public juce::Component, private juce::ComponentListener
{
    explicit StandaloneContent (juce::AudioProcessorEditor& editorToHold) : editor (editorToHold)
    {
        editor.addComponentListener (this);
        componentMovedOrResized (editor, false, true);
        addAndMakeVisible (editor);
        addAndMakeVisible (banner);
        componentMovedOrResized (editor, false, true);
    }

    ~StandaloneContent() override
    {
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
    }

    void resized() override
    {
        auto area = getLocalBounds();
        banner.setBounds (area.removeFromTop (bannerHeight));
        if (isFollowingEditor)
            editor.setTopLeftPosition (area.getTopLeft());
        else
            editor.setBoundsConstrained (area);
    }

    void componentMovedOrResized (juce::Component&, bool, bool) override
    {
        const juce::ScopedValueSetter<bool> following (isFollowingEditor, true);
        setSize (editor.getWidth(), editor.getHeight() + (banner.isVisible() ? bannerHeight : 0));
    }

    juce::AudioProcessorEditor& editor;
    juce::Component banner;
    bool isFollowingEditor = false;
};

// The program's window under a window manager: the manager lays it out at a
// size of its own; when the content changes its size the window resizes to
// fit it, which asks the manager, and the manager follows or, as tiling ones
// do, puts its own size back.
struct StandaloneWindow : public juce::Component
{
    enum class WindowManager
    {
        follows,
        keepsItsLayout,
    };

    explicit StandaloneWindow (juce::AudioProcessorEditor& editor) : content (editor)
    {
        addAndMakeVisible (content);
        childBoundsChanged (&content);
        requests.clear();
    }

    void layOut (int width, int height)
    {
        layoutSize = { width, height };
        setSize (width, height);
    }

    void resized() override { content.setBounds (windowBorder.subtractedFrom (getLocalBounds())); }

    void childBoundsChanged (juce::Component* child) override
    {
        const auto fitting = windowBorder.addedTo (child->getLocalBounds()).withZeroOrigin();
        if (fitting == getLocalBounds())
            return;

        requests.push_back (fitting);
        setSize (fitting.getWidth(), fitting.getHeight());
        if (manager == WindowManager::keepsItsLayout)
        {
            juce::MessageManager::callAsync ([window = juce::Component::SafePointer<StandaloneWindow> (this)]
            {
                if (window != nullptr)
                    window->setSize (window->layoutSize.getWidth(), window->layoutSize.getHeight());
            });
        }
    }

    // The editor's area within the content, below the banner.
    juce::Rectangle<int> editorArea() const { return content.getLocalBounds().withTrimmedTop (bannerHeight); }

    StandaloneContent content;
    WindowManager manager = WindowManager::follows;
    juce::Rectangle<int> layoutSize;
    std::vector<juce::Rectangle<int>> requests;
};

struct EditorStandaloneWindowTest : public EditorFixture
{
    // As the program opens it: the processor's active window, which a
    // restored state resizes.
    void openInWindow()
    {
        editor.reset (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        window = std::make_unique<StandaloneWindow> (*editor);
    }

    void TearDown() override { window.reset(); }

    // Long enough that a window manager which puts its size back would have
    // been asked again and again.
    static void runMessageLoopForSeconds (int seconds)
    {
        constexpr int whilesPerSecond = 2;
        for (int i = 0; i < seconds * whilesPerSecond; ++i)
            runMessageLoopAWhile();
    }

    ScopedStandaloneProgram standalone;
    std::unique_ptr<StandaloneWindow> window;
};

struct ManagedSize
{
    int width, height;
    // The editor's area below the banner, and the square the editor takes.
    juce::Rectangle<int> area;
    int side;
};

const ManagedSize managedSizes[] = {
    { 430, 600, { 0, bannerHeight, 422, 536 }, 422 },
    { 600, 430, { 0, bannerHeight, 592, 366 }, 366 },
    { 800, 800, { 0, bannerHeight, 792, 736 }, 512 },
    { 300, 300, { 0, bannerHeight, 292, 236 }, 341 },
};
} // namespace

// A window manager that keeps its own size for the program's window (a tiling
// layout) sees the whole editor: it fills the area below the banner, its
// design drawn in the largest square there. The manager is asked once for the
// window's nearest size, not again each time it puts its own size back.
TEST_F (EditorStandaloneWindowTest, AWindowManagersSizeThatItKeepsShowsTheWholeEditorLetterboxed)
{
    for (const auto& c : managedSizes)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        openInWindow();
        window->manager = StandaloneWindow::WindowManager::keepsItsLayout;

        window->layOut (c.width, c.height);
        runMessageLoopForSeconds (2);

        EXPECT_EQ (window->getLocalBounds(), juce::Rectangle<int> (c.width, c.height));
        EXPECT_EQ (editor->getBounds(), c.area);
        EXPECT_EQ (editor->designArea, WindowSize::designAreaWithin (editor->getLocalBounds()));
        for (const auto& [name, child] : childrenByName())
        {
            EXPECT_TRUE (editor->designArea.contains (child->getBounds())) << name;
        }
        const auto asked = windowBorder.addedTo (juce::Rectangle<int> (c.side, c.side + bannerHeight)).withZeroOrigin();
        EXPECT_EQ (window->requests, (std::vector<juce::Rectangle<int>> { asked }));

        window.reset();
        editor.reset();
    }
}

// A window manager that follows ends with the window around the nearest size
// the editor takes, the editor square below the banner and stored.
TEST_F (EditorStandaloneWindowTest, AFollowingWindowManagerEndsAroundTheNearestAllowedSize)
{
    for (const auto& c : managedSizes)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        processor.sizeX = processor.sizeY = 512;
        openInWindow();

        window->layOut (c.width, c.height);
        runMessageLoopAWhile();

        const juce::Rectangle<int> square (0, bannerHeight, c.side, c.side);
        EXPECT_EQ (editor->getBounds(), square);
        EXPECT_EQ (window->editorArea(), square);
        EXPECT_EQ (editor->designArea, editor->getLocalBounds());
        EXPECT_EQ (processor.sizeX, c.side);
        EXPECT_EQ (processor.sizeY, c.side);

        window.reset();
        editor.reset();
    }
}

// The editor's own resizer and a restored size still size the program's
// window, without a letterbox.
TEST_F (EditorStandaloneWindowTest, TheEditorsOwnSizesStillSizeTheWindow)
{
    openInWindow();

    editor->setBoundsConstrained ({ 0, bannerHeight, 400, 400 });
    runMessageLoopAWhile();
    EXPECT_EQ (window->editorArea(), juce::Rectangle<int> (0, bannerHeight, 400, 400));
    EXPECT_EQ (editor->designArea, editor->getLocalBounds());

    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (
        *juce::parseXML ("<FerulonIdentifier><editor sizeX=\"450\" sizeY=\"480\"/></FerulonIdentifier>"), state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    runMessageLoopAWhile();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, bannerHeight, 450, 450));
    EXPECT_EQ (window->editorArea(), editor->getBounds());
    EXPECT_EQ (editor->designArea, editor->getLocalBounds());
}
