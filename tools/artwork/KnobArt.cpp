/*
 * Draws the rotary knob and the film strip of 101 knob frames that the window steps through.
 * drawKnob paints the track, its lit part, the body with its grip ring, the cap and the pointer at
 * any scale. It turns a 0 to 1 position into an angle on the KnobGeometry range. drawKnobStrip
 * calls it once per frame at scale 1.
 */
#include "Artwork.h"

namespace Artwork
{
namespace
{
constexpr int frameCount = 101;
constexpr float arcThickness = 4.0f;
constexpr float pointerInner = 13.0f;
constexpr float pointerOuter = 29.0f;
constexpr float pointerThickness = 3.0f;
constexpr int gripCount = 24;

juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
{
    juce::Path path;
    // addCentredArc measures angles clockwise from twelve o'clock, the same convention as the
    // KnobGeometry range.
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    return path;
}
} // namespace

void drawKnob (juce::Graphics& g, juce::Point<float> centre, float scale, float position)
{
    using namespace KnobGeometry;
    // Position 0 gives 1.2π, 1 gives 2.8π, and 0.5 gives 2π, straight up.
    const float angle = startAngle + (endAngle - startAngle) * position;
    const juce::PathStrokeType arcStroke (arcThickness * scale, juce::PathStrokeType::curved,
                                          juce::PathStrokeType::rounded);

    // The value track, lit red from the start of the range to the pointer.
    g.setColour (Palette::inset);
    g.strokePath (arc (centre, arcRadius * scale, startAngle, endAngle), arcStroke);
    // At position 0 the lit arc would have no length, so frame 0 shows only the dark track.
    if (position > 0.0f)
    {
        g.setColour (Palette::red);
        g.strokePath (arc (centre, arcRadius * scale, startAngle, angle), arcStroke);
    }

    // Body: a dark cap with a grip ring, lit from the top left.
    const float body = bodyRadius * scale;
    const auto bodyArea = juce::Rectangle<float> (2.0f * body, 2.0f * body).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (bodyArea.translated (0.0f, 2.5f * scale).expanded (1.5f * scale));
    g.setGradientFill (juce::ColourGradient (Palette::metalLight, bodyArea.getTopLeft(),
                                             Palette::metalDark, bodyArea.getBottomRight(), false));
    g.fillEllipse (bodyArea);

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    for (int i = 0; i < gripCount; ++i)
    {
        // The grip lines start at the pointer's angle, so the ring turns with the knob from frame
        // to frame.
        const float gripAngle = angle + juce::MathConstants<float>::twoPi * (float) i / (float) gripCount;
        g.drawLine ({ centre.getPointOnCircumference (body - 4.0f * scale, gripAngle),
                      centre.getPointOnCircumference (body - 0.5f * scale, gripAngle) },
                    1.2f * scale);
    }

    const auto cap = bodyArea.reduced (5.0f * scale);
    g.setGradientFill (juce::ColourGradient (Palette::metalLight.brighter (0.15f), cap.getTopLeft(),
                                             Palette::metalDark.brighter (0.1f), cap.getBottomRight(), false));
    g.fillEllipse (cap);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (cap, 1.0f * scale);

    g.setColour (juce::Colours::white);
    g.drawLine ({ centre.getPointOnCircumference (pointerInner * scale, angle),
                  centre.getPointOnCircumference (pointerOuter * scale, angle) },
                pointerThickness * scale);
}

juce::Image drawKnobStrip()
{
    // 101 frames of 120 x 120 are stacked top to bottom, 12120 pixels tall.
    juce::Image strip (juce::Image::ARGB, Layout::knobSize, Layout::knobSize * frameCount, true);
    juce::Graphics g (strip);
    for (int frame = 0; frame < frameCount; ++frame)
    {
        const juce::Point<float> centre (KnobGeometry::centreX,
                                         (float) (frame * Layout::knobSize) + KnobGeometry::centreY);
        // Frame n sits at y n * 120 and gets position n / 100, so frame 50 marks the middle of the
        // range.
        drawKnob (g, centre, 1.0f, (float) frame / (float) (frameCount - 1));
    }
    return strip;
}
} // namespace Artwork
