/*
 * Tests the knob look and the two switch looks by drawing them into cleared ARGB images and
 * inspecting the pixels. For the knob, a numbered strip gives frame k a red value of k, so one
 * pixel shows which frame the look chose. paintedArea measures where anything was drawn, and
 * samePixels compares a drawing with the shipped strip or the switch pictures. The value-box
 * label, the look's colours and the outline of the typing field are checked as well. The switch
 * looks are checked for their off and on pictures and for how those pictures scale to the button's
 * width.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "editor/AfxLookAndFeel.h"
#include "editor/MonoLookAndFeel.h"
#include "editor/SliderLookAndFeelM.h"

namespace
{
juce::Image transparentImage (int width, int height)
{
    // Passing true clears the image, so every pixel starts at alpha 0 and paintedArea finds only
    // what the look drew.
    return juce::Image (juce::Image::ARGB, width, height, true);
}

// The smallest rectangle holding every pixel that is not fully transparent.
juce::Rectangle<int> paintedArea (const juce::Image& image)
{
    // Starts empty; the first painted pixel seeds the rectangle and each later one grows it by
    // union. For example, pixels at (2,3) and (5,3) give (2,3,4,1). An empty result means nothing
    // was drawn.
    juce::Rectangle<int> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                      : area.getUnion ({ x, y, 1, 1 });
    return area;
}

// Compares full colours pixel by pixel over the area and stops at the first difference; both
// images must cover the area.
bool samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Draws at the origin with a default slider, passing 0 and 1 as the start and end angles; only the
// position should decide which frame appears.
juce::Image drawKnob (SliderLookAndFeelM& lookAndFeel, int width, int height, float position)
{
    juce::Slider slider;
    auto image = transparentImage (width, height);
    juce::Graphics g (image);
    lookAndFeel.drawRotarySlider (g, 0, 0, width, height, position, 0.0f, 1.0f, slider);
    return image;
}
} // namespace

namespace
{
// A strip whose frame k is filled with a colour that names k.
juce::Image makeNumberedStrip (int frames)
{
    // Each frame is a 120 by 120 block stacked downwards; red is k, green is 255 minus k and blue
    // is 7. Frame indices up to 100 fit in the red byte, so red reads back the frame index.
    juce::Image strip (juce::Image::ARGB, 120, 120 * frames, true);
    juce::Graphics g (strip);
    for (int k = 0; k < frames; ++k)
    {
        g.setColour (juce::Colour ((juce::uint8) k, (juce::uint8) (255 - k), (juce::uint8) 7));
        g.fillRect (0, 120 * k, 120, 120);
    }
    return strip;
}
} // namespace

// The cases follow float rounding: 0.1f is a little above 0.1, so times 100 in double it is just
// over 10 and the ceiling is 11. Likewise 0.37f gives 38 and 0.001f gives 1. 0.7f is just under
// 0.7, so 69.99999 rounds up to 70, while 0.99f is just over 0.99 and gives 100.
TEST (KnobLookAndFeel, FrameIsTheCeilingOfPositionTimesHundredInDoublePrecision)
{
    const std::pair<float, int> cases[] = { { 0.0f, 0 },   { 0.5f, 50 },   { 1.0f, 100 }, { 0.1f, 11 },
                                            { 0.7f, 70 },  { 0.99f, 100 }, { 0.001f, 1 }, { 0.37f, 38 } };
    SliderLookAndFeelM lookAndFeel;
    lookAndFeel.knobStrip = makeNumberedStrip (101);
    for (const auto& [position, frame] : cases)
    {
        EXPECT_EQ (SliderLookAndFeelM::getFrameForPosition (position), frame) << position;
        // Pixel (60,60) lies inside the 117 drawn rows of the frame, so its red value is the index
        // of the frame that was drawn.
        EXPECT_EQ (drawKnob (lookAndFeel, 120, 117, position).getPixelAt (60, 60).getRed(), frame) << position;
    }

    // Positions outside the range fall outside the strip and draw nothing.
    for (const float position : { 1.01f, -0.02f })
        EXPECT_TRUE (paintedArea (drawKnob (lookAndFeel, 120, 117, position)).isEmpty()) << position;

    // A strip of fewer than 101 rows has frames 0 rows high.
    lookAndFeel.knobStrip = juce::Image (juce::Image::ARGB, 120, 100, true);
    // The strip is filled with white so that any row drawn would show in paintedArea; an empty
    // area shows the 0-row frame drew nothing.
    lookAndFeel.knobStrip.clear (lookAndFeel.knobStrip.getBounds(), juce::Colours::white);
    EXPECT_TRUE (paintedArea (drawKnob (lookAndFeel, 120, 117, 0.5f)).isEmpty());
}

// Odd widths lose a pixel (63 gives 62, 125 gives 124) and even widths are kept. The square is cut
// off by the area's height, so width 63 at height 40 paints (0,0,62,40). The numbered strip is
// opaque, so the painted area equals the drawn area.
TEST (KnobLookAndFeel, KnobIsASquareOfTheAreasWidthAtTheOrigin)
{
    const std::pair<int, int> cases[] = { { 120, 120 }, { 80, 80 }, { 63, 62 }, { 125, 124 } };
    SliderLookAndFeelM lookAndFeel;
    lookAndFeel.knobStrip = makeNumberedStrip (101);
    for (const auto& [width, size] : cases)
    {
        EXPECT_EQ (SliderLookAndFeelM::getKnobSize (width), size) << width;
        for (const int height : { 117, 40, 200 })
            EXPECT_EQ (paintedArea (drawKnob (lookAndFeel, width, height, 0.5f)),
                       juce::Rectangle<int> (0, 0, size, juce::jmin (size, height)))
                << width << " x " << height;
    }
}

// 12120 rows is 101 frames of 120 rows each, one for every position from 0 to 100. Position f/100
// must draw the block that starts at row f*120, for example 0.38f times 100 is just under 38 and
// its ceiling is 38. Only the top 117 rows are compared because that is all the drawing holds.
TEST (KnobLookAndFeel, TheShippedStripHasAFrameForEveryPosition)
{
    SliderLookAndFeelM lookAndFeel;
    ASSERT_EQ (lookAndFeel.knobStrip.getBounds(), juce::Rectangle<int> (0, 0, 120, 12120));
    EXPECT_TRUE (lookAndFeel.knobStrip.hasAlphaChannel());

    for (const int frame : { 0, 38, 100 })
    {
        const auto drawn = drawKnob (lookAndFeel, 120, 117, (float) frame / 100.0f);
        const auto expected = lookAndFeel.knobStrip.getClippedImage ({ 0, frame * 120, 120, 120 });
        EXPECT_TRUE (samePixels (drawn, expected, { 0, 0, 120, 117 })) << "frame " << frame;
    }
    // Successive frames differ: the knob turns.
    EXPECT_FALSE (samePixels (drawKnob (lookAndFeel, 120, 117, 0.0f), drawKnob (lookAndFeel, 120, 117, 1.0f),
                              { 0, 0, 120, 117 }));
}

// With an empty strip the look still paints something, kept inside (40,58,42,59). The centre pixel
// is white once its alpha is forced to 255, so edge smoothing does not affect the check.
TEST (KnobLookAndFeel, AMissingStripShowsNoImageInTheLowerMiddle)
{
    SliderLookAndFeelM lookAndFeel;
    lookAndFeel.knobStrip = {};
    const auto drawn = drawKnob (lookAndFeel, 120, 117, 0.5f);

    const auto area = paintedArea (drawn);
    ASSERT_FALSE (area.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (40, 58, 42, 59).contains (area)) << area.toString();
    EXPECT_EQ (drawn.getPixelAt (area.getCentreX(), area.getCentreY()).withAlpha ((juce::uint8) 255),
               juce::Colours::white);
}

// The font height is read from the label after drawLabel runs, because the look sets it. Widths 42
// and 45 both give 11, so the size moves in steps rather than in proportion to the width.
TEST (KnobLookAndFeel, ValueBoxFontFollowsTheBoxWidth)
{
    const std::pair<int, float> cases[] = { { 60, 15.0f }, { 50, 13.0f }, { 42, 11.0f }, { 40, 10.0f }, { 45, 11.0f } };
    SliderLookAndFeelM lookAndFeel;
    for (const auto& [width, height] : cases)
    {
        juce::Label label ({}, "50.00");
        label.setSize (width, 20);
        auto image = transparentImage (width, 20);
        juce::Graphics g (image);
        lookAndFeel.drawLabel (g, label);
        EXPECT_EQ (label.getFont().getHeight(), height) << width;
    }
}

// The background and outline are set to red so that, if the look drew either one, the corner
// pixels would show it.
TEST (KnobLookAndFeel, ValueBoxIsBareTextFadedWhenDisabled)
{
    SliderLookAndFeelM lookAndFeel;
    juce::Component parent;
    juce::Label label ({}, "88.88");
    parent.addAndMakeVisible (label);
    parent.setSize (60, 20);
    label.setBounds (0, 0, 60, 20);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    label.setColour (juce::Label::outlineColourId, juce::Colours::red);

    // Draws into a fresh transparent image each time, so the enabled and disabled drawings do not
    // mix.
    const auto draw = [&]
    {
        auto image = transparentImage (60, 20);
        juce::Graphics g (image);
        lookAndFeel.drawLabel (g, label);
        return image;
    };
    // Returns the highest alpha found; 255 means some text was drawn at full strength.
    const auto strongestAlpha = [] (const juce::Image& image)
    {
        int strongest = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                strongest = juce::jmax (strongest, (int) image.getPixelAt (x, y).getAlpha());
        return strongest;
    };

    const auto enabled = draw();
    // Neither background nor outline: the corners stay empty.
    EXPECT_EQ (enabled.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (enabled.getPixelAt (59, 19).getAlpha(), 0);
    EXPECT_EQ (strongestAlpha (enabled), 255);

    // The label counts as disabled through its parent, and its text is then drawn at about half
    // alpha (128 give or take 1).
    parent.setEnabled (false);
    EXPECT_NEAR (strongestAlpha (draw()), 128, 1);
}

// The thumb colour is compared as an exact ARGB value; the outline colour is fully transparent.
TEST (KnobLookAndFeel, SetsItsColours)
{
    SliderLookAndFeelM lookAndFeel;
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::thumbColourId), juce::Colour (0xff87cefa));
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0x00000000));
}

// JUCE's text field draws a focused outline of its own, in a colour that the
// value box does not hand down; the knob's look makes it invisible too.
TEST (KnobLookAndFeel, TheTextFieldOpenedForTypingHasNoOutline)
{
    SliderLookAndFeelM lookAndFeel;
    // A rotary knob with its value box below, using the look under test, so that its text field is
    // created by this look.
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    knob.setLookAndFeel (&lookAndFeel);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
    knob.setBounds (0, 0, 120, 137);

    // Opening the text box starts editing in the value label. The loop below finds that label
    // among the knob's children, and getCurrentTextEditor returns the field only while editing is
    // in progress.
    knob.showTextBox();
    juce::TextEditor* field = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* valueBox = dynamic_cast<juce::Label*> (child))
            field = valueBox->getCurrentTextEditor();
    ASSERT_NE (field, nullptr);

    // Both outline colours must be fully transparent: the focused outline and the plain one.
    EXPECT_EQ (field->findColour (juce::TextEditor::focusedOutlineColourId).getAlpha(), 0);
    EXPECT_EQ (field->findColour (juce::TextEditor::outlineColourId).getAlpha(), 0);

    // Ends editing and detaches the look from the knob before either one goes out of scope.
    knob.hideTextBox (true);
    knob.setLookAndFeel (nullptr);
}

// Both looks keep 84 by 20 pictures. Highlight and pressed states do not change the picture, while
// the toggle state switches between off and on. The picture keeps its aspect: width 70 paints 70
// by 16 (20*70/84 is about 16.7), width 57 paints 56 by 13, and width 4 paints nothing.
TEST (SwitchLookAndFeel, DrawsItsPictureScaledToTheButtonsWidth)
{
    AfxLookAndFeel bypassLook;
    MonoLookAndFeel monoLook;

    // References let one loop run the same checks against each look and its pictures.
    struct Case
    {
        juce::LookAndFeel& lookAndFeel;
        const juce::Image& off;
        const juce::Image& on;
    };
    const Case cases[] = { { bypassLook, bypassLook.offImage, bypassLook.onImage },
                           { monoLook, monoLook.offImage, monoLook.onImage } };

    for (const auto& c : cases)
    {
        ASSERT_EQ (c.off.getBounds(), juce::Rectangle<int> (0, 0, 84, 20));
        ASSERT_EQ (c.on.getBounds(), juce::Rectangle<int> (0, 0, 84, 20));

        juce::ToggleButton button;
        const auto draw = [&] (int width, bool highlighted, bool down)
        {
            button.setSize (width, 30);
            // The image is 90 wide, wider than any button tested, so anything drawn past the
            // button's width would show in paintedArea.
            auto image = transparentImage (90, 30);
            juce::Graphics g (image);
            c.lookAndFeel.drawToggleButton (g, button, highlighted, down);
            return image;
        };

        EXPECT_TRUE (samePixels (draw (84, false, false), c.off, { 0, 0, 84, 20 }));
        EXPECT_TRUE (samePixels (draw (84, true, true), c.off, { 0, 0, 84, 20 }));
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (samePixels (draw (84, false, false), c.on, { 0, 0, 84, 20 }));

        EXPECT_EQ (paintedArea (draw (84, false, false)), juce::Rectangle<int> (0, 0, 84, 20));
        EXPECT_EQ (paintedArea (draw (70, false, false)), juce::Rectangle<int> (0, 0, 70, 16));
        EXPECT_EQ (paintedArea (draw (57, false, false)), juce::Rectangle<int> (0, 0, 56, 13));
        EXPECT_TRUE (paintedArea (draw (4, false, false)).isEmpty());
    }
}
