#pragma once

#include <functional>
#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

// Asks the host, through a given function, for a size the window can take in
// place of one that the host imposed. A host may pass through sizes on its
// way to the one it means (Ardour gives 1 x 1 before the window's own size),
// or through many while the user drags its frame: it is asked only once the
// size has settled and no mouse button is held, so that the window does not
// snap to another size under the user's hand.
//
// A host that keeps its size, or follows the request and then puts its own
// size back, is asked once about that size, however long it takes to put it
// back: the size counts as answered until the user drags the frame (a size
// imposed while a mouse button is held) or the window takes a size of its own
// other than the one it asked for.
class HostSizeRequest : private juce::Timer
{
public:
    // The function asks the host and gives the size it asked for.
    explicit HostSizeRequest (std::function<juce::Rectangle<int>()> askHost);

    // The host has set a size that the window cannot take.
    void sizeImposed (juce::Rectangle<int> size);

    // The window has a size of its own: the host's answer, or a size the
    // window gave itself.
    void ownSizeTaken (juce::Rectangle<int> size);

private:
    void timerCallback() override;
    void forgetAnsweredSize();

    std::function<juce::Rectangle<int>()> ask;
    std::optional<juce::Rectangle<int>> settlingSize;
    std::optional<juce::Rectangle<int>> answeredSize;
    juce::Rectangle<int> askedForSize;
    bool isAsking = false;
};
