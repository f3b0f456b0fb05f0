#pragma once

#include <string>

#include <juce_core/juce_core.h>

// The magic number of JUCE's binary XML wrapping.
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

// A block in JUCE's binary XML wrapping (magic, text length, text, zero byte)
// around any text, well-formed or not.
inline juce::MemoryBlock stateBlockOf (const std::string& text)
{
    juce::MemoryOutputStream block;
    block.writeInt (static_cast<int> (binaryXmlMagic));
    block.writeInt (static_cast<int> (text.size()));
    block.write (text.data(), text.size());
    block.writeByte (0);
    return block.getMemoryBlock();
}

inline juce::MemoryBlock stateBlockOf (const juce::String& text)
{
    return stateBlockOf (text.toStdString());
}

inline juce::MemoryBlock stateBlockOf (const char* text)
{
    return stateBlockOf (std::string (text));
}
