/*
 * Styles the window's controls: toggle buttons become one of two embedded switch pictures scaled
 * to the button, popup menus get a filled dark background and fixed-width items, and combo boxes
 * become square outlined boxes with a stroked chevron. The free helpers do the drawing and sizing
 * so that other look-and-feels can reuse them. The class methods only pass their arguments, plus
 * this object's pictures and colours, on to those helpers. The constructor fills the two picture
 * members that drawToggleButton later reads.
 */
#include "editor/AfxLookAndFeel.h"

#include "BinaryData.h"

namespace
{
// The pixel size the switch pictures were drawn at; only the ratio matters, since the drawn width
// follows the button's width.
constexpr float switchDesignWidth = 84.0f;
constexpr float switchDesignHeight = 20.0f;

const juce::Colour textBoxTextColour { 0xff00aaff };
const juce::Colour popupBackgroundColour { 0xff002233 };
const juce::Colour popupHighlightColour { 0xff113344 };

constexpr int separatorIdealWidth = 50;
constexpr int itemIdealWidth = 121;
// A separator takes a tenth of the standard item height, truncated to whole pixels.
constexpr int separatorHeightDivisor = 10;
constexpr int separatorFallbackHeight = 10;
constexpr float itemHeightPerFontHeight = 1.3f;

constexpr float arrowAlphaEnabled = 0.9f;
constexpr float arrowAlphaDisabled = 0.2f;
constexpr float comboArrowThickness = 2.0f;
constexpr float outlineThickness = 1.0f;
}

AfxLookAndFeel::AfxLookAndFeel()
{
    setColour (juce::Slider::thumbColourId, juce::Colours::lightskyblue);
    setColour (juce::Slider::textBoxTextColourId, textBoxTextColour);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::PopupMenu::backgroundColourId, popupBackgroundColour);
    // The highlight first took the menu's own colour; the lighter one reads better.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, popupBackgroundColour);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, popupHighlightColour);

    // Both pictures come through JUCE's image cache, so every look-and-feel loading the same data
    // gets the cached image.
    offImage = juce::ImageCache::getFromMemory (BinaryData::BPS_OFF_png, BinaryData::BPS_OFF_pngSize);
    onImage = juce::ImageCache::getFromMemory (BinaryData::BPS_ON_png, BinaryData::BPS_ON_pngSize);
}

AfxLookAndFeel::~AfxLookAndFeel() = default;

void AfxLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // Hover and press flags are ignored: the switch only shows on or off.
    drawSwitchPicture (g, button, offImage, onImage);
}

void AfxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    // Falls back to black when no menu background colour is set on this look-and-feel.
    g.fillAll (isColourSpecified (juce::PopupMenu::backgroundColourId)
                   ? findColour (juce::PopupMenu::backgroundColourId)
                   : juce::Colours::black);
}

void AfxLookAndFeel::getIdealPopupMenuItemSize (const juce::String&, bool isSeparator, int standardMenuItemHeight,
                                                int& idealWidth, int& idealHeight)
{
    // The widths ignore the item text, so a long name is not given extra room.
    idealWidth = isSeparator ? separatorIdealWidth : itemIdealWidth;
    idealHeight = getIdealPopupMenuItemHeight (*this, isSeparator, standardMenuItemHeight);
}

void AfxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                   juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 0.0f);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // Inset by half a pixel so the one-pixel outline lands on whole pixels inside the box; jmax
    // keeps a zero-sized box from giving a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0),
                            0.0f, outlineThickness);

    drawComboBoxArrow (g, width, height, box, comboArrowThickness);
}

void drawSwitchPicture (juce::Graphics& g, const juce::ToggleButton& button,
                        const juce::Image& offImage, const juce::Image& onImage)
{
    // Width 168 gives scale 2 and a 168 x 40 picture; width 42 gives 42 x 10; width 2 gives a
    // height of 0, which the check below stops.
    const float scale = (float) button.getWidth() / switchDesignWidth;
    const int targetWidth = (int) (scale * switchDesignWidth);
    const int targetHeight = (int) (scale * switchDesignHeight);

    // A switch too narrow for a single row of the picture shows nothing.
    if (targetWidth <= 0 || targetHeight <= 0)
        return;

    const juce::Image& picture = button.getToggleState() ? onImage : offImage;
    // The picture is drawn from the button's top-left corner, so a button taller than the scaled
    // height leaves space below it.
    g.drawImageAt (picture.rescaled (targetWidth, targetHeight, juce::Graphics::highResamplingQuality), 0, 0);
}

int getIdealPopupMenuItemHeight (juce::LookAndFeel& lookAndFeel, bool isSeparator, int standardMenuItemHeight)
{
    // With a standard height of 25, a separator gets 25 / 10 = 2 and an item 25; with none given
    // and a 14-pixel font, an item gets 18.2, rounded to 18.
    if (isSeparator)
        return standardMenuItemHeight > 0 ? standardMenuItemHeight / separatorHeightDivisor
                                          : separatorFallbackHeight;

    if (standardMenuItemHeight > 0)
        return standardMenuItemHeight;

    return juce::roundToInt (lookAndFeel.getPopupMenuFont().getHeight() * itemHeightPerFontHeight);
}

juce::Path createComboBoxArrow (int width, int height, float scale)
{
    const auto right = (float) width;
    // Integer halving: a height of 33 centres the arrow on 16.
    const auto middle = (float) (height / 2);
    juce::Path arrow;
    // At width 180, height 32 and scale 1, the points are (153, 14), (160, 19) and (167, 14).
    arrow.startNewSubPath (right - (float) (30 - 3) * scale, middle - 2.0f * scale);
    arrow.lineTo (right - 20.0f * scale, middle + 3.0f * scale);
    arrow.lineTo (right - (float) (10 + 3) * scale, middle - 2.0f * scale);
    return arrow;
}

void drawComboBoxArrow (juce::Graphics& g, int width, int height, const juce::ComboBox& box, float thickness,
                        float scale)
{
    const float alpha = box.isEnabled() ? arrowAlphaEnabled : arrowAlphaDisabled;
    // withAlpha replaces the arrow colour's own alpha instead of scaling it.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (alpha));
    // The stroke width shrinks by the same scale as the points.
    g.strokePath (createComboBoxArrow (width, height, scale), juce::PathStrokeType (thickness * scale));
}
