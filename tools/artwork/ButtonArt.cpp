/*
 * Draws the three button faces, each in an off and an on form: the dice for the random button, the
 * floppy disk for save, and the logo with its brand text. The dice is a transparent ARGB picture.
 * The disk and the logo start as a piece of the panel background cut at their Layout place, so
 * they carry no alpha. drawLogoMark scales to any square and builds its strokes with the local
 * wave helper.
 */
#include "Artwork.h"

namespace Artwork
{
namespace
{
constexpr int diceSize = 32;
constexpr float diceCorner = 5.0f;
constexpr float pipDiameter = 4.6f;
constexpr int waveSteps = 48;

// Samples one sine line across area in waveSteps + 1 points, so 48 steps give 49 points from the
// left edge to the right. cycles sets how many full periods fit the width. y is subtracted because
// screen y grows downward, so a positive sine rises above the centre line.
juce::Path wave (juce::Rectangle<float> area, float cycles, float amplitude)
{
    juce::Path path;
    for (int i = 0; i <= waveSteps; ++i)
    {
        const float t = (float) i / (float) waveSteps;
        const juce::Point<float> point (area.getX() + t * area.getWidth(),
                                        area.getCentreY()
                                            - amplitude * std::sin (juce::MathConstants<float>::twoPi * cycles * t));
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}
} // namespace

juce::Image drawDice (bool pressed)
{
    juce::Image picture (juce::Image::ARGB, diceSize, diceSize, true);
    juce::Graphics g (picture);

    // The 24-unit face leaves 4 units around it in the 32-unit picture, room for the shadow offset
    // by (1, 1.5).
    const auto face = juce::Rectangle<float> (4.0f, 4.0f, 24.0f, 24.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (face.translated (1.0f, 1.5f), diceCorner);

    const auto top = pressed ? Palette::redBright : juce::Colour (0xfff2f2ee);
    const auto bottom = pressed ? Palette::red.darker (0.2f) : juce::Colour (0xffb9bec2);
    g.setGradientFill (juce::ColourGradient (top, face.getTopLeft(), bottom, face.getBottomRight(), false));
    g.fillRoundedRectangle (face, diceCorner);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawRoundedRectangle (face.reduced (0.5f), diceCorner, 1.0f);

    // Five pips: the four corners and the middle.
    g.setColour (pressed ? juce::Colours::white : juce::Colour (0xff1b1f24));
    // Pips sit 6.5 units inside the face: near = 4 + 6.5 = 10.5 and far = 28 - 6.5 = 21.5.
    const float near = face.getX() + 6.5f;
    const float far = face.getRight() - 6.5f;
    for (const auto pip : { juce::Point<float> (near, near), juce::Point<float> (far, near),
                            juce::Point<float> (near, far), juce::Point<float> (far, far),
                            face.getCentre() })
        g.fillEllipse (juce::Rectangle<float> (pipDiameter, pipDiameter).withCentre (pip));
    return picture;
}

juce::Image drawDisk (const juce::Image& background, bool pressed)
{
    juce::Image picture = cutFromBackground (background, Layout::saveButton);
    juce::Graphics g (picture);

    // The disk fills 20 x 20 of the 30 x 32 save picture, placed at (5, 7).
    const auto disk = juce::Rectangle<float> (5.0f, 7.0f, 20.0f, 20.0f);
    const auto body = pressed ? Palette::red : Palette::caption;
    juce::Path outline;
    // The outline cuts a 4-unit bevel off the top-right corner, the disk's notch.
    outline.startNewSubPath (disk.getX(), disk.getY());
    outline.lineTo (disk.getRight() - 4.0f, disk.getY());
    outline.lineTo (disk.getRight(), disk.getY() + 4.0f);
    outline.lineTo (disk.getRight(), disk.getBottom());
    outline.lineTo (disk.getX(), disk.getBottom());
    outline.closeSubPath();
    g.setColour (body);
    g.fillPath (outline);

    // Metal shutter with its slot, and the paper label.
    g.setColour (Palette::inset);
    g.fillRect (disk.getX() + 4.0f, disk.getY(), 10.0f, 6.5f);
    g.setColour (body);
    g.fillRect (disk.getX() + 10.5f, disk.getY() + 1.5f, 2.0f, 3.5f);
    g.setColour (pressed ? juce::Colours::white : juce::Colour (0xfff0f2f3));
    g.fillRect (disk.getX() + 3.0f, disk.getY() + 10.0f, 14.0f, 8.0f);
    g.setColour (Palette::dimText);
    g.fillRect (disk.getX() + 5.0f, disk.getY() + 12.5f, 10.0f, 1.0f);
    g.fillRect (disk.getX() + 5.0f, disk.getY() + 15.0f, 10.0f, 1.0f);
    return picture;
}

void drawLogoMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    // Every measure is in 24ths of the area's width, so the mark scales with it. The 24-unit
    // square drawLogo passes gives a unit of 1.
    const float unit = area.getWidth() / 24.0f;
    g.setColour (colour);
    g.drawEllipse (area.reduced (1.0f * unit), 2.0f * unit);
    const auto inner = area.reduced (5.0f * unit);
    // A one-cycle wave drawn at full colour, then a thinner two-cycle wave with a smaller
    // amplitude at 55% alpha.
    g.strokePath (wave (inner, 1.0f, 4.0f * unit), juce::PathStrokeType (2.0f * unit));
    g.setColour (colour.withAlpha (0.55f));
    g.strokePath (wave (inner, 2.0f, 2.5f * unit), juce::PathStrokeType (1.2f * unit));
}

juce::Image drawLogo (const juce::Image& background, bool lit)
{
    juce::Image picture = cutFromBackground (background, Layout::logoButton);
    juce::Graphics g (picture);

    // The mark takes the left 24 units of the 96 x 32 picture; the text starts at x 30, just past
    // it.
    drawLogoMark (g, { 2.0f, 4.0f, 24.0f, 24.0f }, lit ? Palette::redBright : Palette::red);
    g.setFont (font (11.0f, true).withExtraKerningFactor (0.12f));
    g.setColour (lit ? juce::Colours::white : Palette::text);
    g.drawText ("BRELVANE", juce::Rectangle<int> (30, 5, 66, 14), juce::Justification::centredLeft, false);
    g.setFont (font (7.5f, false).withExtraKerningFactor (0.2f));
    g.setColour (lit ? Palette::caption : Palette::dimText);
    g.drawText ("AUDIO", juce::Rectangle<int> (30, 18, 66, 10), juce::Justification::centredLeft, false);
    return picture;
}
} // namespace Artwork
