#include "editor/HostSizeRequest.h"

#include <utility>

namespace
{
// Long enough to see past the sizes a host passes through, and the steps of a
// slow frame drag; short enough that the answer follows the user's release.
constexpr int settleMs = 200;

// Asks the display, not JUCE's record of its own windows' events: the button
// that drags the host's frame is pressed outside the plug-in's window.
bool isAnyMouseButtonDown()
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown();
}
} // namespace

HostSizeRequest::HostSizeRequest (std::function<juce::Rectangle<int>()> askHost) : ask (std::move (askHost))
{
}

void HostSizeRequest::sizeImposed (juce::Rectangle<int> size)
{
    if (isAnyMouseButtonDown())
        forgetAnsweredSize();

    if (size == answeredSize)
    {
        settlingSize.reset();
        stopTimer();
        return;
    }

    settlingSize = size;
    startTimer (settleMs);
}

void HostSizeRequest::ownSizeTaken (juce::Rectangle<int> size)
{
    settlingSize.reset();
    stopTimer();
    if (! isAsking && size != askedForSize)
        forgetAnsweredSize();
}

void HostSizeRequest::forgetAnsweredSize()
{
    answeredSize.reset();
    askedForSize = {};
}

// While a size settles, runs every settling period until the size has held
// still through one with no mouse button down.
void HostSizeRequest::timerCallback()
{
    if (isAnyMouseButtonDown())
        return;

    stopTimer();
    if (! settlingSize.has_value())
        return;

    // The window takes the size it asks for before the request returns, and a
    // host that keeps its own size puts it back at once.
    answeredSize = std::exchange (settlingSize, std::nullopt);
    const juce::ScopedValueSetter<bool> asking (isAsking, true);
    askedForSize = ask();
}
