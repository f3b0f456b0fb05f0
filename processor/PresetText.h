#pragma once

#include <string>
#include <string_view>

#include <juce_core/juce_core.h>

// The largest preset file that is read. A preset the effect writes of its own
// setting is below 2 kB (the factory ones are a few hundred bytes); a tree
// loaded from a hand-made file is installed only if the preset that a Save As
// writes of it stays within this size.
constexpr juce::int64 maximumPresetFileBytes = 1024 * 1024;

// The text of a preset file: the parameter-state tree as JUCE writes XML by
// default (indented, attributes wrapped, CR LF line ends), without the lines
// that hold the window's size, the preset's own name and the like, which
// belong to one session's setting rather than to a preset.
//
// The removal works by lines: where the writer wrapped such an element's
// attributes, only the line with its opening "<" goes, and the rest of the
// element stays as text between the root's children, which the reader skips.
juce::String presetTextOf (const juce::XmlElement& tree);

// The text without every line that contains the marker, each removed whole
// with its CR LF. A line ends at any CR or LF; one that does not end in CR LF
// stays. Works in one pass over the text, without recursion, whatever the
// length of its lines.
std::string withoutLinesContaining (std::string_view text, std::string_view marker);

// Why a preset text would not be read back from its file, in words for the
// user; empty when it would.
juce::String presetTextProblem (const juce::String& text);
