/*
 * Draws the mono switch from an off and an on picture, loaded once from embedded data through
 * JUCE's image cache; the highlight and pressed flags are ignored, and both pictures go to
 * drawSwitchPicture.
 */
#include "editor/MonoLookAndFeel.h"

#include "BinaryData.h"
#include "editor/AfxLookAndFeel.h"

MonoLookAndFeel::MonoLookAndFeel()
{
    offImage = juce::ImageCache::getFromMemory (BinaryData::MONO_OFF_png, BinaryData::MONO_OFF_pngSize);
    onImage = juce::ImageCache::getFromMemory (BinaryData::MONO_ON_png, BinaryData::MONO_ON_pngSize);
}

MonoLookAndFeel::~MonoLookAndFeel() = default;

void MonoLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawSwitchPicture (g, button, offImage, onImage);
}
