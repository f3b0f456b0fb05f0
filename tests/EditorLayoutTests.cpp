/*
 * Checks that the editor lays out its children by scaling one 512-pixel design by the window's
 * width, with tables of expected rectangles at 512, 384 and 341. Each test sets the processor's
 * stored size before openEditor, since the editor takes its size from there when it opens, and
 * resets the editor before the next case. Further tests check how stored sizes become a square
 * window within the limits, the resize limits, the children's order and visibility, and that
 * chooser texts fit beside the arrow. That last check replays JUCE's label fitting and renders the
 * combo box.
 */
#include <cmath>

#include "EditorFixture.h"
#include "MessageLoop.h"

namespace
{
struct PlacedChild
{
    const char* name;
    juce::Rectangle<int> bounds;
};

// Design bounds times width / 512, halves away from zero.
const PlacedChild layoutAt512[] = {
    { "presetComboBox", { 188, 16, 180, 32 } }, { "hpfComboBox", { 96, 448, 92, 32 } },
    { "lpfComboBox", { 352, 448, 92, 32 } },    { "bypassButton", { 32, 80, 84, 20 } },
    { "saveButton", { 158, 16, 30, 32 } },      { "randomButton", { 240, 246, 32, 32 } },
    { "logoButton", { 384, 16, 96, 32 } },      { "m24Slider", { 116, 96, 120, 137 } },
    { "p24Slider", { 276, 96, 120, 137 } },     { "m12Slider", { 68, 248, 120, 137 } },
    { "p12Slider", { 324, 248, 120, 137 } },    { "drySlider", { 196, 340, 120, 137 } },
    { "versionLabel", { 389, 52, 84, 20 } },    { "changedLabel", { 146, 8, 20, 20 } },
};

// The same design at 384, a scale of 0.75: presetComboBox's 188, 16, 180, 32 becomes 141, 12, 135,
// 24, and saveButton's x of 158 gives 118.5, rounded away from zero to 119.
const PlacedChild layoutAt384[] = {
    { "presetComboBox", { 141, 12, 135, 24 } }, { "hpfComboBox", { 72, 336, 69, 24 } },
    { "lpfComboBox", { 264, 336, 69, 24 } },    { "bypassButton", { 24, 60, 63, 15 } },
    { "saveButton", { 119, 12, 23, 24 } },      { "randomButton", { 180, 185, 24, 24 } },
    { "logoButton", { 288, 12, 72, 24 } },      { "m24Slider", { 87, 72, 90, 103 } },
    { "p24Slider", { 207, 72, 90, 103 } },      { "m12Slider", { 51, 186, 90, 103 } },
    { "p12Slider", { 243, 186, 90, 103 } },     { "drySlider", { 147, 255, 90, 103 } },
    { "versionLabel", { 292, 39, 63, 15 } },    { "changedLabel", { 110, 6, 15, 15 } },
};

// At the smallest width the scale is 341 / 512 = 0.666015625: presetComboBox's width of 180 gives
// 119.88, so 120, and its height of 32 gives 21.31, so 21.
const PlacedChild layoutAt341[] = {
    { "presetComboBox", { 125, 11, 120, 21 } }, { "hpfComboBox", { 64, 298, 61, 21 } },
    { "lpfComboBox", { 234, 298, 61, 21 } },    { "bypassButton", { 21, 53, 56, 13 } },
    { "saveButton", { 105, 11, 20, 21 } },      { "randomButton", { 160, 164, 21, 21 } },
    { "logoButton", { 256, 11, 64, 21 } },      { "m24Slider", { 77, 64, 80, 91 } },
    { "p24Slider", { 184, 64, 80, 91 } },       { "m12Slider", { 45, 165, 80, 91 } },
    { "p12Slider", { 216, 165, 80, 91 } },      { "drySlider", { 131, 226, 80, 91 } },
    { "versionLabel", { 259, 35, 56, 13 } },    { "changedLabel", { 97, 5, 13, 13 } },
};

struct LayoutCase
{
    int width;
    const PlacedChild* children;
    size_t count;
    // Where the standalone program puts the mono switch, on the bypass row: 396, 80, 84, 20 at
    // 512, scaled like the rest of the design.
    juce::Rectangle<int> monoBounds;
    // Slider value-box width and height, 60 by 20 scaled: at 341 these give 39.96 and 13.32,
    // rounded to 40 and 13.
    juce::Point<int> valueBox;
    // The font height is 15 scaled without rounding, so 15 times 0.666015625 is exactly
    // 9.990234375.
    float versionFontHeight;
};

const LayoutCase layoutCases[] = {
    { 512, layoutAt512, std::size (layoutAt512), { 396, 80, 84, 20 }, { 60, 20 }, 15.0f },
    { 384, layoutAt384, std::size (layoutAt384), { 297, 60, 63, 15 }, { 45, 15 }, 11.25f },
    { 341, layoutAt341, std::size (layoutAt341), { 264, 53, 56, 13 }, { 40, 13 }, 9.990234375f },
};
} // namespace

using EditorLayoutTest = EditorFixture;

TEST_F (EditorLayoutTest, ChildrenFollowTheDesignScaledByWidth)
{
    for (const auto& layout : layoutCases)
    {
        SCOPED_TRACE (layout.width);
        // Both sides are set to the width, a square inside 341 to 512, so the editor opens at it
        // unchanged.
        processor.sizeX = processor.sizeY = layout.width;
        openEditor();
        auto children = childrenByName();

        EXPECT_FLOAT_EQ (editor->uiScale, (float) layout.width / 512.0f);
        for (size_t i = 0; i < layout.count; ++i)
            EXPECT_EQ (children[layout.children[i].name]->getBounds(), layout.children[i].bounds)
                << layout.children[i].name;

        EXPECT_EQ (editor->sliderTextBoxWidth, layout.valueBox.x);
        EXPECT_EQ (editor->sliderTextBoxHeight, layout.valueBox.y);
        EXPECT_EQ (editor->drySlider.getTextBoxWidth(), layout.valueBox.x);
        EXPECT_EQ (editor->drySlider.getTextBoxHeight(), layout.valueBox.y);
        EXPECT_EQ (editor->versionLabel.getFont().getHeight(), layout.versionFontHeight);

        // In a plug-in the mono-input switch never gets a place.
        EXPECT_TRUE (editor->monoButton.getBounds().isEmpty());
        // Destroyed before the next width so that openEditor builds a new editor that reads the
        // new stored size.
        editor.reset();
    }
}

TEST_F (EditorLayoutTest, TheStandaloneProgramPlacesTheMonoSwitchBesideBypass)
{
    ScopedStandaloneProgram standalone;
    for (const auto& layout : layoutCases)
    {
        SCOPED_TRACE (layout.width);
        processor.sizeX = processor.sizeY = layout.width;
        openEditor();
        // On the bypass row at every size, e.g. 297, 60, 63, 15 at 384, which is 396, 80, 84, 20
        // times 0.75.
        EXPECT_EQ (editor->monoButton.getBounds(), layout.monoBounds);
        EXPECT_TRUE (editor->monoButton.isVisible());
        editor.reset();
    }
}

// A stored size opens as the largest square inside it, within the limits:
// laid out at one scale over the whole window, written back, and kept.
TEST_F (EditorLayoutTest, StoredSizesOpenAsTheLargestAllowedSquareInsideThemAndAreWrittenBack)
{
    struct SizeCase
    {
        int storedWidth, storedHeight, openSide;
    };
    // Each stored size opens at its smaller side clamped into 341 to 512: 600 by 600 gives 512,
    // 400 by 500 gives 400, 1024 by 450 gives 450, and 300 by 300 or 1 by 1 is raised to 341.
    const SizeCase cases[] = {
        { 600, 600, 512 }, { 300, 300, 341 }, { 400, 500, 400 }, { 600, 400, 400 }, { 512, 512, 512 },
        { 300, 600, 341 }, { 700, 200, 341 }, { 420, 420, 420 }, { 341, 512, 341 }, { 1, 1, 341 },
        { 1024, 450, 450 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.storedWidth) + "x" + juce::String (c.storedHeight));
        processor.sizeX = c.storedWidth;
        processor.sizeY = c.storedHeight;
        openEditor();
        // Lets any work the editor posts to the message loop run before the stored size and bounds
        // are checked.
        runMessageLoopAWhile();

        const juce::Rectangle<int> opened (c.openSide, c.openSide);
        EXPECT_EQ (editor->getBounds(), opened);
        EXPECT_EQ (editor->designArea, opened);
        EXPECT_EQ (processor.sizeX, c.openSide);
        EXPECT_EQ (processor.sizeY, c.openSide);
        EXPECT_FLOAT_EQ (editor->uiScale, (float) c.openSide / 512.0f);
        // For a side of 400 this is 120 times 0.78125, 93.75, rounded to 94, so children follow
        // the opened side and not the stored one.
        EXPECT_EQ (editor->drySlider.getBounds().getWidth(), (int) std::round (120.0f * (float) c.openSide / 512.0f));
        // The lowest controls, the filter choosers, are within reach.
        EXPECT_TRUE (opened.contains (editor->hpfComboBox.getBounds()));
        EXPECT_TRUE (opened.contains (editor->lpfComboBox.getBounds()));
        editor.reset();
    }
}

TEST_F (EditorLayoutTest, ResizingKeepsTheWindowSquareWithinItsLimits)
{
    openEditor();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_TRUE (editor->isResizable());
    EXPECT_EQ (constrainer->getMinimumWidth(), 341);
    EXPECT_EQ (constrainer->getMinimumHeight(), 341);
    EXPECT_EQ (constrainer->getMaximumWidth(), 512);
    EXPECT_EQ (constrainer->getMaximumHeight(), 512);
    EXPECT_EQ (constrainer->getFixedAspectRatio(), 1.0);

    // A resize through setBounds must store the new size and lay the children out again.
    editor->setBounds (0, 0, 384, 384);
    EXPECT_EQ (processor.sizeX, 384);
    EXPECT_EQ (processor.sizeY, 384);
    // At 384 the save button's design 158, 16, 30, 32 times 0.75 gives 118.5, 12, 22.5, 24, and
    // halves round away from zero to 119 and 23.
    EXPECT_EQ (editor->saveButton.getBounds(), juce::Rectangle<int> (119, 12, 23, 24));
}

TEST_F (EditorLayoutTest, ChildrenStackInTheirDesignOrderAndAreAllVisible)
{
    openEditor();
    // The required order of these children in getChildren, first to last, which in JUCE is also
    // their painting order.
    const juce::Component* expected[] = { &editor->bypassButton, &editor->monoButton,    &editor->logoButton,
                                          &editor->randomButton, &editor->saveButton,    &editor->m24Slider,
                                          &editor->m12Slider,    &editor->drySlider,     &editor->p12Slider,
                                          &editor->p24Slider,    &editor->versionLabel,  &editor->changedLabel,
                                          &editor->presetComboBox, &editor->lpfComboBox, &editor->hpfComboBox };

    // The resizer corner JUCE adds for a resizable editor comes first.
    std::vector<const juce::Component*> ours;
    for (auto* child : editor->getChildren())
        if (std::find (std::begin (expected), std::end (expected), child) != std::end (expected))
            ours.push_back (child);

    ASSERT_EQ (ours.size(), std::size (expected));
    for (size_t i = 0; i < ours.size(); ++i)
    {
        EXPECT_EQ (ours[i], expected[i]) << "child " << i;
        EXPECT_TRUE (ours[i]->isVisible()) << "child " << i;
    }
}

namespace
{
// Returns the first Label among the combo box's children, the one that shows its text, or null if
// there is none.
juce::Label* textOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

// Whether a label draws the text whole, as JUCE's label drawing fits it into
// the label's text area: squeezed a little if need be, never cut.
bool drawnWhole (juce::Label& label, const juce::String& text)
{
    const auto area = label.getLookAndFeel().getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    const auto font = label.getLookAndFeel().getLabelFont (label);
    juce::GlyphArrangement glyphs;
    // The line count is the area height over the font height, at least one, so a 24-pixel area
    // with a 15-pixel font allows one line; the label's minimum horizontal scale sets how far the
    // text may be squeezed.
    glyphs.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), label.getJustificationType(),
                          juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());

    juce::String drawn;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        drawn += juce::String::charToString (glyphs.getGlyph (i).getCharacter());
    // Whole means the glyphs spell the text unchanged and end no more than half a pixel past the
    // area's right edge.
    return drawn == text && glyphs.getBoundingBox (0, -1, false).getRight() <= (float) area.getRight() + 0.5f;
}

// The arrow as the chooser's look draws it, with its stroke.
float arrowLeftEdge (juce::ComboBox& box)
{
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (image);
        box.getLookAndFeel().drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, box.getWidth(),
                                           box.getHeight(), box);
    }
    // Scans columns from the left and returns the first that holds any painted pixel; if nothing
    // is painted it returns the image width.
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return (float) x;
    return (float) image.getWidth();
}
} // namespace

TEST_F (EditorLayoutTest, ChooserTextsAndTheMarkerFitTheirAreasAtEverySize)
{
    const juce::StringArray filterTexts { "OFF", "100 HZ", "300 HZ", "2560 HZ", "3400 HZ" };
    juce::StringArray presetNames { "Untitled", "Default", "Select Preset" };
    for (const auto* name : { "Bright Organ", "Classic Suboctave", "Fat Organ", "For Bass Solo", "Gentle  2Up 2Sub",
                              "Let It Doom", "Melodic Whistler", "Rich Midrange", "Twelve-String Guitar",
                              "Underworld Monsters", "Delicate 12-Strings", "Put Me Before OD", "Synthorgan" })
        presetNames.add (name);

    // A preset name shown whole at the full size is shown whole at every size.
    std::map<juce::String, bool> wholeAtFullSize;

    // 512 comes first, so every full-size result is recorded before the smaller sizes are compared
    // with it.
    for (const int width : { 512, 384, 341 })
    {
        SCOPED_TRACE (width);
        processor.sizeX = processor.sizeY = width;
        openEditor();

        for (auto* box : { &editor->lpfComboBox, &editor->hpfComboBox })
        {
            ASSERT_NE (textOf (*box), nullptr);
            auto& label = *textOf (*box);
            EXPECT_LE ((float) label.getRight(), arrowLeftEdge (*box));
            for (const auto& text : filterTexts)
                EXPECT_TRUE (drawnWhole (label, text)) << text << " in " << label.getWidth() << " px";
        }

        ASSERT_NE (textOf (editor->presetComboBox), nullptr);
        auto& presetLabel = *textOf (editor->presetComboBox);
        EXPECT_LE ((float) presetLabel.getRight(), arrowLeftEdge (editor->presetComboBox));
        for (const auto& name : presetNames)
        {
            const bool whole = drawnWhole (presetLabel, name);
            // At 512 each result is recorded; at smaller widths a name must be whole exactly when
            // it was whole at 512, so a name that fits at full size may not be cut when the window
            // shrinks.
            if (width == 512)
                wholeAtFullSize[name] = whole;
            else
                EXPECT_EQ (whole, wholeAtFullSize[name]) << name;
        }

        EXPECT_TRUE (drawnWhole (editor->changedLabel, "*"));
        editor.reset();
    }

    // At least one long name must fit at full size, so the comparison above cannot pass merely
    // because every name is cut at every size.
    EXPECT_TRUE (wholeAtFullSize["Classic Suboctave"]);
}
