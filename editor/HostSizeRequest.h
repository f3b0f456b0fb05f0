#pragma once

#include <functional>
#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

// Asks the host, through a given function, for a size the window can take in
// place of one that the host imposed. A host may pass through sizes on its
// way to the one it means (Ardour gives 1 x 1 before the window's own size),
// or through many while the user drags its frame: it is asked only once the
// size has settled and no mouse button is held, so that the window does not
// snap to another size under the user's hand. A host that keeps its size, or
// puts it back after a request, is asked once about it, not again and again.
class HostSizeRequest : private juce::Timer
{
public:
    explicit HostSizeRequest (std::function<void()> askHost);

    // The host has set a size that the window cannot take.
    void sizeImposed (juce::Rectangle<int> size);

    // The window has a size of its own again: the host's answer, or a size
    // the window gave itself. Once that has held for a while, a size that
    // the host imposes is new, even one asked about before.
    void ownSizeTaken();

private:
    void timerCallback() override;

    std::function<void()> ask;
    std::optional<juce::Rectangle<int>> settlingSize;
    std::optional<juce::Rectangle<int>> askedAboutSize;
};
