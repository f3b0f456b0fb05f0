/*
 * Tests the three look-and-feel classes used by the editor's choosers: popup item sizes, the
 * chevron path from createComboBoxArrow, how combo boxes are drawn, how their text label is laid
 * out, and the popup background and colours. Most drawing checks render into an offscreen ARGB
 * image and compare its pixels with a reference made by stroking the same chevron directly. Any
 * change to the colour, alpha or stroke thickness therefore shows up as a pixel mismatch.
 */
#include <gtest/gtest.h>

#include "editor/AfxLookAndFeel.h"
#include "editor/FilterComboLookAndFeel.h"
#include "editor/PresetLookAndFeel.h"

namespace
{
// Wraps the out-parameter call so that a size can be compared as one Point, with x as the width
// and y as the height.
juce::Point<int> idealSize (juce::LookAndFeel& lookAndFeel, const juce::String& text, bool separator, int standard)
{
    juce::Point<int> size;
    lookAndFeel.getIdealPopupMenuItemSize (text, separator, standard, size.x, size.y);
    return size;
}

std::vector<juce::Point<float>> pathPoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // Collects the first point of each path element, which gives the chevron's three vertices in
    // drawing order.
    for (juce::Path::Iterator i (path); i.next();)
        points.emplace_back (i.x1, i.y1);
    return points;
}

juce::Image drawCombo (juce::LookAndFeel& lookAndFeel, juce::ComboBox& box)
{
    // The image starts transparent, so any pixel with nonzero alpha was painted by drawComboBox;
    // the button is drawn up, and the button area is the whole box.
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    juce::Graphics g (image);
    lookAndFeel.drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, box.getWidth(), box.getHeight(), box);
    return image;
}

int strongestAlpha (const juce::Image& image)
{
    // Returns the highest alpha over all pixels, which is the opacity of the most solid stroke; 0
    // means nothing was drawn.
    int strongest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            strongest = juce::jmax (strongest, (int) image.getPixelAt (x, y).getAlpha());
    return strongest;
}

juce::Colour backgroundOfPopup (juce::LookAndFeel& lookAndFeel)
{
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    // Painting is limited to the square from (5, 5) to (15, 15), and the pixel sampled at (10, 10)
    // lies inside it.
    g.reduceClipRegion (5, 5, 10, 10);
    lookAndFeel.drawPopupMenuBackground (g, 0, 0);
    return image.getPixelAt (10, 10);
}
} // namespace

TEST (ChooserLookAndFeel, IdealPopupItemSizes)
{
    AfxLookAndFeel afx;
    FilterComboLookAndFeel filter;
    PresetLookAndFeel preset;

    struct Case
    {
        juce::LookAndFeel& lookAndFeel;
        const char* text;
        bool separator;
        int standardHeight;
        juce::Point<int> size;
    };
    // Separators are 10 high when no standard height is given and 3 high at 32. Items are 22 high,
    // or the standard height when one is given. The afx and filter widths stay the same for short
    // and long text. Preset widths step from 119 to 190 between 'eighteen character' (18
    // characters) and 'nineteen characters' (19).
    const Case cases[] = {
        { afx, "", true, 0, { 50, 10 } },         { afx, "3400 HZ", false, 0, { 121, 22 } },
        { afx, "", true, 32, { 50, 3 } },         { afx, "a much longer item text", false, 32, { 121, 32 } },
        { filter, "", true, 0, { 71, 10 } },      { filter, "OFF", false, 0, { 90, 22 } },
        { filter, "", true, 32, { 71, 3 } },      { filter, "a much longer item text", false, 32, { 90, 32 } },
        { preset, "", true, 0, { 119, 10 } },     { preset, "", true, 32, { 119, 3 } },
        { preset, "Classic Suboctave", false, 0, { 119, 22 } },
        { preset, "Underworld Monsters", false, 0, { 190, 22 } },
        { preset, "Twelve-String Guitar", false, 32, { 190, 32 } },
        { preset, "eighteen character", false, 32, { 119, 32 } },
        { preset, "nineteen characters", false, 32, { 190, 32 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (idealSize (c.lookAndFeel, c.text, c.separator, c.standardHeight), c.size)
            << c.text << " separator " << c.separator << " height " << c.standardHeight;

    // Characters are counted, not bytes.
    const auto accented = juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9 \xc3\xa0 la pla\xc3\xa7" "a bon"));
    // The string has 18 characters, the same as 'eighteen character', but 22 bytes in UTF-8, so a
    // byte count would push it to the 190 width.
    ASSERT_EQ (accented.length(), 18);
    EXPECT_EQ (idealSize (preset, accented, false, 32).x, 119);
}

TEST (ChooserLookAndFeel, ArrowIsADownwardChevronNearTheRightEdge)
{
    using Points = std::vector<juce::Point<float>>;
    // Heights 32 and 33 give the same chevron, and widening the box from 92 to 180 shifts every x
    // by 88. The chevron therefore stays 14 wide and 5 tall, with its tip 20 from the right edge
    // (92 - 72).
    EXPECT_EQ (pathPoints (createComboBoxArrow (92, 32)), (Points { { 65, 14 }, { 72, 19 }, { 79, 14 } }));
    EXPECT_EQ (pathPoints (createComboBoxArrow (92, 33)), (Points { { 65, 14 }, { 72, 19 }, { 79, 14 } }));
    EXPECT_EQ (pathPoints (createComboBoxArrow (180, 33)), (Points { { 153, 14 }, { 160, 19 }, { 167, 14 } }));
    EXPECT_FALSE (createComboBoxArrow (92, 32).isEmpty());
}

namespace
{
// The chevron alone, stroked in white at the given alpha and thickness.
juce::Image referenceArrow (int width, int height, float alpha, float thickness)
{
    // The image starts transparent so that only the stroke carries alpha, which lets samePixels
    // compare it with a combo drawn into an image of the same size.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.strokePath (createComboBoxArrow (width, height), juce::PathStrokeType (thickness));
    return image;
}

// Walks only a's dimensions, so both images must be the same size.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (ChooserLookAndFeel, ChoosersDrawOnlyTheArrowThreePixelsThick)
{
    FilterComboLookAndFeel filter;
    PresetLookAndFeel preset;
    for (juce::LookAndFeel* lookAndFeel : { static_cast<juce::LookAndFeel*> (&filter),
                                            static_cast<juce::LookAndFeel*> (&preset) })
    {
        juce::Component parent;
        juce::ComboBox box;
        parent.addAndMakeVisible (box);
        box.setSize (92, 32);
        box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::red);
        box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);

        // Neither background nor outline, whatever the box sets.
        const auto enabled = drawCombo (*lookAndFeel, box);
        // Matching the 3 px reference exactly, but not the 2 px one, pins the stroke thickness;
        // the red background and outline must leave no trace.
        EXPECT_TRUE (samePixels (enabled, referenceArrow (92, 32, 0.9f, 3.0f)));
        EXPECT_FALSE (samePixels (enabled, referenceArrow (92, 32, 0.9f, 2.0f)));
        // 0.9 * 255 is 229.5, hence 230 within one.
        EXPECT_NEAR (strongestAlpha (enabled), 230, 1);

        box.setEnabled (false);
        // Disabling the box itself draws the arrow at 0.2 alpha.
        EXPECT_TRUE (samePixels (drawCombo (*lookAndFeel, box), referenceArrow (92, 32, 0.2f, 3.0f)));
        box.setEnabled (true);
        // Disabling only the parent also dims the arrow, to 0.2 * 255 = 51, because JUCE's
        // isEnabled takes the parents into account.
        parent.setEnabled (false);
        EXPECT_NEAR (strongestAlpha (drawCombo (*lookAndFeel, box)), 51, 1);
    }
}

// Below its design height of 32 a chooser shrinks its arrow, the room left
// for it and its text alike; at 32 and above it keeps JUCE's own layout.
TEST (ChooserLookAndFeel, ChoosersShrinkArrowAndTextBelowTheirDesignHeight)
{
    FilterComboLookAndFeel filter;
    PresetLookAndFeel preset;
    // Each case gives a box size, then the label bounds, side inset and font height expected from
    // positionComboBoxText. Below a height of 32 these scale: at 24 the font is 16 * 24/32 = 12,
    // and at 21 it is 16 * 0.65625 = 10.5, with the inset going 5, 4, 3.
    const struct { int width, height; juce::Rectangle<int> text; int inset; float fontHeight; } cases[] = {
        { 92, 32, { 1, 1, 62, 30 }, 5, 16.0f },   { 180, 40, { 1, 1, 150, 38 }, 5, 16.0f },
        { 69, 24, { 1, 1, 46, 22 }, 4, 12.0f },   { 61, 21, { 1, 1, 41, 19 }, 3, 10.5f },
        { 120, 21, { 1, 1, 100, 19 }, 3, 10.5f },
    };
    for (juce::LookAndFeel* lookAndFeel : { static_cast<juce::LookAndFeel*> (&filter),
                                            static_cast<juce::LookAndFeel*> (&preset) })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
            juce::ComboBox box;
            box.setLookAndFeel (lookAndFeel);
            box.setSize (c.width, c.height);
            box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);

            juce::Label label;
            lookAndFeel->positionComboBoxText (box, label);
            EXPECT_EQ (label.getBounds(), c.text);
            EXPECT_EQ (label.getBorderSize(), juce::BorderSize<int> (1, c.inset, 1, c.inset));
            EXPECT_EQ (label.getFont().getHeight(), c.fontHeight);

            // The scale is clamped at 1, so the 40-high box draws the same size of chevron as a
            // 32-high one.
            const float scale = juce::jmin (1.0f, (float) c.height / 32.0f);
            juce::Image expected (juce::Image::ARGB, c.width, c.height, true);
            {
                juce::Graphics g (expected);
                g.setColour (juce::Colours::white.withAlpha (0.9f));
                g.strokePath (createComboBoxArrow (c.width, c.height, scale), juce::PathStrokeType (3.0f * scale));
            }
            EXPECT_TRUE (samePixels (drawCombo (*lookAndFeel, box), expected));
            box.setLookAndFeel (nullptr);
        }

    using Points = std::vector<juce::Point<float>>;
    // A worked scaled chevron for a 61 x 21 box. Its width falls from 14 to 9.1875 and its height
    // from 5 to 3.28125, both by the factor 0.65625. The tip at 47.875 sits 13.125 from the right
    // edge, which is 20 scaled by the same factor.
    EXPECT_EQ (pathPoints (createComboBoxArrow (61, 21, 0.65625f)),
               (Points { { 43.28125f, 8.6875f }, { 47.875f, 11.96875f }, { 52.46875f, 8.6875f } }));
}

TEST (ChooserLookAndFeel, WindowComboBoxIsSquareWithAThinnerArrow)
{
    AfxLookAndFeel afx;
    juce::ComboBox box;
    box.setSize (92, 32);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::blue);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);

    // Unlike the choosers, the window's box draws its fill and its outline.
    const auto image = drawCombo (afx, box);
    // Square corners: the corner pixels belong to the outline.
    for (const auto corner : { juce::Point<int> (0, 0), juce::Point<int> (91, 0), juce::Point<int> (0, 31),
                               juce::Point<int> (91, 31) })
        EXPECT_GT (image.getPixelAt (corner.x, corner.y).getBlue(), 250) << corner.toString();
    EXPECT_EQ (image.getPixelAt (10, 10), juce::Colours::black);

    // Over the black fill the arrow shows as its own alpha in grey.
    const auto arrow = referenceArrow (92, 32, 0.9f, 2.0f);
    const auto wider = referenceArrow (92, 32, 0.9f, 3.0f);
    int matches = 0, widerMatches = 0, painted = 0;
    // Scans the right part of the box, clear of the top and bottom outline rows. Pixels that are
    // black where the reference is transparent are skipped, so painted counts only the pixels that
    // either arrow touches.
    for (int y = 2; y < 30; ++y)
        for (int x = 40; x < 90; ++x)
        {
            const int grey = image.getPixelAt (x, y).getRed();
            if (grey == 0 && arrow.getPixelAt (x, y).getAlpha() == 0)
                continue;
            ++painted;
            matches += std::abs (grey - arrow.getPixelAt (x, y).getAlpha()) <= 1 ? 1 : 0;
            widerMatches += std::abs (grey - wider.getPixelAt (x, y).getAlpha()) <= 1 ? 1 : 0;
        }
    // Every painted pixel must match the 2 px stroke within one, while the 3 px stroke must miss
    // somewhere; together these pin the thinner arrow.
    EXPECT_EQ (matches, painted);
    EXPECT_LT (widerMatches, painted);
}

TEST (ChooserLookAndFeel, PopupBackgroundsAndColours)
{
    AfxLookAndFeel afx;
    FilterComboLookAndFeel filter;
    PresetLookAndFeel preset;

    // The filter and preset choosers share one popup background, and the window's chooser uses its
    // own.
    EXPECT_EQ (backgroundOfPopup (afx), juce::Colour (0xff002233));
    EXPECT_EQ (backgroundOfPopup (filter), juce::Colour (0xff480111));
    EXPECT_EQ (backgroundOfPopup (preset), juce::Colour (0xff480111));

    EXPECT_EQ (afx.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xff113344));
    EXPECT_EQ (afx.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff00aaff));
    // Slider text boxes get a fully transparent outline.
    EXPECT_EQ (afx.findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0x00000000));
    EXPECT_EQ (afx.findColour (juce::Slider::thumbColourId), juce::Colour (0xff87cefa));
    for (juce::LookAndFeel* chooser : { static_cast<juce::LookAndFeel*> (&filter),
                                        static_cast<juce::LookAndFeel*> (&preset) })
    {
        EXPECT_EQ (chooser->findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xff7b001a));
        EXPECT_EQ (chooser->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff113344));
    }
}
