#include "editor/HostSizeRequest.h"

#include <utility>

namespace
{
// Long enough to see past the sizes a host passes through, and the steps of a
// slow frame drag; short enough that the answer follows the user's release.
constexpr int settleMs = 200;
// A host that refuses a request may put its own size back from its event
// loop, after following it for a moment; a size it imposes that soon after
// the window took a size of its own is its answer, not a new size.
constexpr int answerMs = 1000;

// Asks the display, not JUCE's record of its own windows' events: the button
// that drags the host's frame is pressed outside the plug-in's window.
bool isAnyMouseButtonDown()
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown();
}
} // namespace

HostSizeRequest::HostSizeRequest (std::function<void()> askHost) : ask (std::move (askHost))
{
}

void HostSizeRequest::sizeImposed (juce::Rectangle<int> size)
{
    if (size == askedAboutSize)
    {
        settlingSize.reset();
        stopTimer();
        return;
    }

    settlingSize = size;
    startTimer (settleMs);
}

void HostSizeRequest::ownSizeTaken()
{
    settlingSize.reset();
    if (askedAboutSize.has_value())
        startTimer (answerMs);
    else
        stopTimer();
}

// While a size settles, runs every settling period until the size has held
// still through one with no mouse button down.
void HostSizeRequest::timerCallback()
{
    if (! settlingSize.has_value())
    {
        stopTimer();
        askedAboutSize.reset();
        return;
    }

    if (isAnyMouseButtonDown())
        return;

    stopTimer();
    askedAboutSize = std::exchange (settlingSize, std::nullopt);
    ask();
}
