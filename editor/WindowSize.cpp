/*
 * Checks and derives square window sides held within smallestSide and largestSide.
 */
#include "editor/WindowSize.h"

namespace WindowSize
{
bool isAllowed (int width, int height)
{
    return width == height && width >= smallestSide && width <= largestSide;
}

int nearestAllowedSide (int width, int height)
{
    // For example, 800 by 300 gives 341: the smaller side, 300, raised to the minimum.
    return juce::jlimit (smallestSide, largestSide, juce::jmin (width, height));
}

juce::Rectangle<int> designAreaWithin (juce::Rectangle<int> frame)
{
    const int side = juce::jmin (largestSide, frame.getWidth(), frame.getHeight());
    return juce::Rectangle<int> (side, side).withCentre (frame.getCentre());
}
} // namespace WindowSize
