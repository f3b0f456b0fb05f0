/*
 * Watches the size of the component that holds the window and, when that size changes, reports the
 * area below its other visible children; contentChanged records the starting size, and each call
 * to changedArea compares against the last size seen.
 */
#include "editor/StandaloneContentArea.h"

StandaloneContentArea::StandaloneContentArea (const juce::Component& windowInContent) : window (windowInContent)
{
}

void StandaloneContentArea::contentChanged()
{
    const auto* content = window.getParentComponent();
    seenContent = content != nullptr ? content->getLocalBounds() : juce::Rectangle<int>();
}

std::optional<juce::Rectangle<int>> StandaloneContentArea::changedArea()
{
    const auto* content = window.getParentComponent();
    if (content == nullptr || content->getLocalBounds() == seenContent)
        return std::nullopt;

    // Recorded before returning, so each change of size is reported only once.
    seenContent = content->getLocalBounds();
    // Below whatever else the content shows: the banner.
    auto area = seenContent;
    for (const auto* child : content->getChildren())
        if (child != &window && child->isVisible())
            area.setTop (juce::jmax (area.getY(), child->getBottom()));
    return area;
}
