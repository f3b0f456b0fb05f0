/*
 * Draws the bypass and mono switches: a piece of the background at the switch's place, with a
 * round lamp at the left and the caption beside it. The one lit flag decides both the lamp's look
 * in drawLamp and the caption's colour in drawSwitch.
 */
#include "Artwork.h"

namespace Artwork
{
namespace
{
constexpr float lampDiameter = 10.0f;
constexpr float lampX = 6.0f;
constexpr float glowDiameter = 18.0f;

void drawLamp (juce::Graphics& g, juce::Point<float> centre, bool lit)
{
    const auto lamp = juce::Rectangle<float> (lampDiameter, lampDiameter).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (lamp.expanded (1.5f));

    // The lit branch first lays an 18-unit red glow, then only chooses the lamp's gradient. The
    // shared fillEllipse below paints the lamp in either case.
    if (lit)
    {
        g.setGradientFill (juce::ColourGradient (Palette::red.withAlpha (0.55f), centre,
                                                 Palette::red.withAlpha (0.0f),
                                                 centre.translated (glowDiameter * 0.5f, 0.0f), true));
        g.fillEllipse (juce::Rectangle<float> (glowDiameter, glowDiameter).withCentre (centre));
        g.setGradientFill (juce::ColourGradient (Palette::redBright.brighter (0.4f), centre.translated (-1.5f, -1.5f),
                                                 Palette::red, centre.translated (lampDiameter * 0.5f, 0.0f), true));
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (Palette::lampOff.brighter (0.3f), centre.translated (-1.5f, -1.5f),
                                                 Palette::lampOff.darker (0.5f),
                                                 centre.translated (lampDiameter * 0.5f, 0.0f), true));
    }
    g.fillEllipse (lamp);

    // The lens catches the light either way.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.7f : 0.25f));
    g.fillEllipse (juce::Rectangle<float> (3.0f, 2.0f).withCentre (centre.translated (-1.5f, -2.5f)));
}
} // namespace

juce::Image drawSwitch (const juce::Image& background, juce::Rectangle<int> place, const juce::String& text, bool lit)
{
    juce::Image picture = cutFromBackground (background, place);
    juce::Graphics g (picture);

    const auto bounds = picture.getBounds().toFloat();
    // The lamp's centre is 6 + 5 = 11 units from the left, at half the height.
    drawLamp (g, { lampX + lampDiameter * 0.5f, bounds.getCentreY() }, lit);

    g.setFont (font (11.0f, true).withExtraKerningFactor (0.08f));
    g.setColour (lit ? Palette::text : Palette::caption);
    // The text starts after the lamp and a 6-unit gap, at 6 + 10 + 6 = 22, leaving 62 units of the
    // 84-unit switch.
    g.drawText (text, bounds.withTrimmedLeft (lampX + lampDiameter + 6.0f), juce::Justification::centredLeft, false);
    return picture;
}
} // namespace Artwork
