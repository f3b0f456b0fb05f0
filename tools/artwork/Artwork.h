#pragma once

#include <juce_graphics/juce_graphics.h>

// Everything the artwork program draws. The window is designed on 512 x 512
// units; pictures that sit on the panel without alpha are cut from the drawn
// background so their edges vanish into it.
namespace Artwork
{
namespace Palette
{
const juce::Colour panelTop { 0xff23282e };
const juce::Colour panelBottom { 0xff121518 };
const juce::Colour headerTop { 0xff15181c };
const juce::Colour headerBottom { 0xff0d0f11 };
const juce::Colour inset { 0xff08090b };
const juce::Colour insetEdge { 0xff3a424a };
const juce::Colour highlight { 0x14ffffff };
const juce::Colour text { 0xffdfe4e7 };
const juce::Colour caption { 0xffaab4ba };
const juce::Colour dimText { 0xff6b7780 };
const juce::Colour red { 0xffe3262f };
const juce::Colour redBright { 0xffff6a55 };
const juce::Colour redDark { 0xff5a0a10 };
const juce::Colour lampOff { 0xff3a1518 };
const juce::Colour metalLight { 0xff5c646c };
const juce::Colour metalDark { 0xff1c2024 };
} // namespace Palette

// The controls' places on the 512-unit design, as the window lays them out.
namespace Layout
{
struct Knob
{
    const char* caption;
    int x, y;
};
constexpr int knobSize = 120;
constexpr Knob knobs[] = { { "-2", 116, 96 }, { "+2", 276, 96 }, { "-1", 68, 248 },
                           { "+1", 324, 248 }, { "DRY", 196, 340 } };
const juce::Rectangle<int> presetBox { 188, 16, 180, 32 };
const juce::Rectangle<int> hpfBox { 96, 448, 92, 32 };
const juce::Rectangle<int> lpfBox { 352, 448, 92, 32 };
const juce::Rectangle<int> bypassSwitch { 32, 80, 84, 20 };
const juce::Rectangle<int> monoSwitch { 396, 80, 84, 20 };
const juce::Rectangle<int> saveButton { 158, 16, 30, 32 };
const juce::Rectangle<int> randomButton { 240, 246, 32, 32 };
const juce::Rectangle<int> logoButton { 384, 16, 96, 32 };
constexpr int headerHeight = 72;
} // namespace Layout

// The knob's drawing inside its 120 x 120 frame.
namespace KnobGeometry
{
constexpr float centreX = 60.0f;
constexpr float centreY = 64.0f;
constexpr float arcRadius = 42.0f;
constexpr float bodyRadius = 33.0f;
constexpr float tickInner = 46.0f;
constexpr float tickOuter = 50.0f;
// JUCE's default rotary range, clockwise from twelve o'clock.
constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;
} // namespace KnobGeometry

juce::Font font (float height, bool bold);

juce::Image drawBackground();
juce::Image drawSwitch (const juce::Image& background, juce::Rectangle<int> place, const juce::String& text, bool lit);
void drawKnob (juce::Graphics& g, juce::Point<float> centre, float scale, float position);
juce::Image drawKnobStrip();
juce::Image drawDice (bool pressed);
juce::Image drawDisk (const juce::Image& background, bool pressed);
juce::Image drawLogo (const juce::Image& background, bool lit);
void drawLogoMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

juce::Image drawIcon (int size);
juce::MemoryBlock makeIco (const int* sizes, int count);
juce::MemoryBlock makeIcns();

// A copy of the background under a picture's place, as the picture's base.
juce::Image cutFromBackground (const juce::Image& background, juce::Rectangle<int> place);
juce::MemoryBlock encodePng (const juce::Image& image);
} // namespace Artwork
