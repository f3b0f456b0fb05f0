/*
 * Draws the fixed window background on the 512-unit design, and provides the shared font, the
 * background cut-out and PNG encoding. drawBackground fills a gradient, adds a seeded metal grain
 * and darkens the edges with a vignette. It then paints the header, the knob scales, the random
 * button's seat, the two filter choosers and the footer at the places Layout gives. The knob
 * scales use the same KnobGeometry as the knob strip, so the ticks and the track share one centre
 * and one angle range.
 */
#include "Artwork.h"

namespace Artwork
{
namespace
{
constexpr int designSize = 512;
constexpr int textureSeed = 1717;
constexpr int textureDepth = 5;
constexpr float insetCorner = 4.0f;
constexpr int tickCount = 11;

// Each row gets a shift from -2 to 2, and each pixel adds -1 to 1 on top, so a channel moves by at
// most 3, clamped to 0 to 255. Colours are rebuilt opaque from red, green and blue.
void addTexture (juce::Image& image)
{
    // A faint horizontal grain, like brushed metal; seeded so the picture is
    // the same on every run.
    juce::Random random (textureSeed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const int rowShift = random.nextInt (textureDepth) - textureDepth / 2;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const int shift = rowShift + random.nextInt (3) - 1;
            const auto colour = pixels.getPixelColour (x, y);
            const auto adjust = [shift] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, v + shift); };
            pixels.setPixelColour (x, y, juce::Colour (adjust (colour.getRed()), adjust (colour.getGreen()),
                                                       adjust (colour.getBlue())));
        }
    }
}

void drawInset (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (Palette::inset);
    g.fillRoundedRectangle (area, insetCorner);
    g.setColour (Palette::insetEdge);
    g.drawRoundedRectangle (area.reduced (0.5f), insetCorner, 1.0f);
    g.setColour (Palette::highlight);
    // A faint light line runs along the bottom edge between the rounded corners, so the well looks
    // sunk.
    g.drawHorizontalLine ((int) area.getBottom(), area.getX() + insetCorner, area.getRight() - insetCorner);
}

void drawCentredText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                      const juce::Font& textFont, juce::Colour colour)
{
    g.setFont (textFont);
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centred, false);
}

void drawHeader (juce::Graphics& g)
{
    const auto header = juce::Rectangle<float> (0.0f, 0.0f, (float) designSize, (float) Layout::headerHeight);
    g.setGradientFill (juce::ColourGradient (Palette::headerTop, 0.0f, 0.0f,
                                             Palette::headerBottom, 0.0f, header.getBottom(), false));
    g.fillRect (header);
    g.setColour (Palette::red);
    g.fillRect (0.0f, header.getBottom(), (float) designSize, 2.0f);
    g.setColour (Palette::highlight);
    g.fillRect (0.0f, header.getBottom() + 2.0f, (float) designSize, 1.0f);

    g.setFont (font (25.0f, true).withExtraKerningFactor (0.06f));
    g.setColour (Palette::text);
    g.drawText ("FERULON", juce::Rectangle<int> (16, 12, 128, 30), juce::Justification::centredLeft, false);
    g.setFont (font (9.0f, true).withExtraKerningFactor (0.18f));
    g.setColour (Palette::red);
    g.drawText ("OCTAVE  GENERATOR", juce::Rectangle<int> (17, 42, 128, 12), juce::Justification::centredLeft, false);

    drawInset (g, Layout::presetBox.toFloat());
}

void drawKnobScale (juce::Graphics& g, const Layout::Knob& knob)
{
    using namespace KnobGeometry;
    // This is the centre of the knob's 120-unit frame on the panel; for the "-2" knob at (116, 96)
    // it is (176, 160).
    const juce::Point<float> centre ((float) knob.x + centreX, (float) knob.y + centreY);

    // A soft shadow ring that seats the knob in the panel.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The diameter is 2 * (42 + 4) = 92, a little wider than the arc, and the ring is shifted 2
    // units down.
    g.fillEllipse (juce::Rectangle<float> (2.0f * (arcRadius + 4.0f), 2.0f * (arcRadius + 4.0f))
                       .withCentre (centre.translated (0.0f, 2.0f)));

    for (int i = 0; i < tickCount; ++i)
    {
        // The 11 ticks span the range evenly. Ticks 0, 5 and 10 fall on the start, straight up and
        // the end; these major ticks reach 2 units further out.
        const float angle = startAngle + (endAngle - startAngle) * (float) i / (float) (tickCount - 1);
        const bool major = i == 0 || i == tickCount / 2 || i == tickCount - 1;
        const auto inner = centre.getPointOnCircumference (tickInner, angle);
        const auto outer = centre.getPointOnCircumference (major ? tickOuter + 2.0f : tickOuter, angle);
        g.setColour (major ? Palette::caption : Palette::dimText);
        g.drawLine ({ inner, outer }, major ? 2.0f : 1.5f);
    }

    // The 60-wide caption box at x + 30 centres on the frame's centre x of 60.
    drawCentredText (g, knob.caption, { knob.x + 30, knob.y - 2, 60, 14 }, font (13.0f, true), Palette::text);
}

void drawFilterChooser (juce::Graphics& g, juce::Rectangle<int> box, const juce::String& caption)
{
    drawInset (g, box.toFloat());
    // The caption is 14 high and sits 17 units above the box, leaving a 3-unit gap.
    drawCentredText (g, caption, box.withY (box.getY() - 17).withHeight (14), font (12.0f, true), Palette::caption);
}

void drawFooter (juce::Graphics& g)
{
    g.setFont (font (9.0f, false).withExtraKerningFactor (0.15f));
    g.setColour (Palette::dimText);
    g.drawText ("64-BAND POLYPHONIC OCTAVER", juce::Rectangle<int> (0, 490, designSize, 14),
                juce::Justification::centred, false);
}

void drawRandomSeat (juce::Graphics& g)
{
    // The seat is 5 units larger each way than the 32-unit button, 42 across; the caption starts 7
    // units below the button.
    const auto seat = Layout::randomButton.toFloat().expanded (5.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillEllipse (seat);
    g.setColour (Palette::insetEdge);
    g.drawEllipse (seat.reduced (0.5f), 1.0f);
    drawCentredText (g, "RANDOM", { Layout::randomButton.getCentreX() - 30, Layout::randomButton.getBottom() + 7, 60, 12 },
                     font (9.0f, true), Palette::dimText);
}
} // namespace

juce::Font font (float height, bool bold)
{
    return juce::Font ("DejaVu Sans", height, bold ? juce::Font::bold : juce::Font::plain);
}

juce::Image drawBackground()
{
    juce::Image image (juce::Image::RGB, designSize, designSize, true);
    {
        // The block ends this Graphics before addTexture writes pixels straight into the bitmap.
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (Palette::panelTop, 0.0f, 0.0f,
                                                 Palette::panelBottom, 0.0f, (float) designSize, false));
        g.fillAll();
    }
    addTexture (image);

    juce::Graphics g (image);
    // A vignette keeps the eye on the knobs.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, 256.0f, 280.0f,
                                             juce::Colours::black.withAlpha (0.35f), 0.0f, 560.0f, true));
    g.fillAll();

    drawHeader (g);
    for (const auto& knob : Layout::knobs)
        drawKnobScale (g, knob);
    drawRandomSeat (g);
    drawFilterChooser (g, Layout::hpfBox, "HPF");
    drawFilterChooser (g, Layout::lpfBox, "LPF");
    drawFooter (g);
    return image;
}

juce::Image cutFromBackground (const juce::Image& background, juce::Rectangle<int> place)
{
    // The piece is RGB, so it is opaque. Drawing the background at minus the place's origin puts
    // the place's top-left at (0, 0).
    juce::Image picture (juce::Image::RGB, place.getWidth(), place.getHeight(), true);
    juce::Graphics g (picture);
    g.drawImageAt (background, -place.getX(), -place.getY());
    return picture;
}

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return stream.getMemoryBlock();
}
} // namespace Artwork
