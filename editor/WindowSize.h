#pragma once

#include <juce_graphics/juce_graphics.h>

// The sizes the window takes of its own: square, with a side between
// smallestSide and largestSide pixels.
namespace WindowSize
{
constexpr int smallestSide = 341;
constexpr int largestSide = 512;

bool isAllowed (int width, int height);

// The allowed size closest to a frame of the given size: the largest square
// that fits into it, brought within the limits.
int nearestAllowedSide (int width, int height);

// Where the window draws its design inside a frame that it cannot fill: the
// largest square that fits, no larger than the largest side, centred.
juce::Rectangle<int> designAreaWithin (juce::Rectangle<int> frame);
} // namespace WindowSize
