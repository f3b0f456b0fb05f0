#pragma once

#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

// JUCE's standalone program holds the window in a content component, below
// the muted-input banner when that shows, and fits the window into it by the
// window's own limits and aspect. The window manager may give the program's
// window any size (a frame drag, a tiling layout); the fitted window is then
// clipped, or a strip stands beside it. This follows the content's size, so
// that the window can take the content's whole area instead.
class StandaloneContentArea
{
public:
    explicit StandaloneContentArea (const juce::Component& windowInContent);

    // The window has joined a content, or left it: the content's size as it
    // is now is the one it fitted to the window.
    void contentChanged();

    // The area below the banner, if the content's size has changed since it
    // was last seen.
    std::optional<juce::Rectangle<int>> changedArea();

private:
    const juce::Component& window;
    juce::Rectangle<int> seenContent;
};
