#pragma once

// Whether a block in JUCE's binary XML wrapping (magic, text length, text,
// zero byte) is whole enough to be parsed.
//
// JUCE's XML reader accepts text that ends in the middle of a tag as a
// complete element, so a block cut short (or padded with zeros after a failed
// write) would install a partial tree and reset every parameter it lacks; the
// text must therefore be as long as its header says, free of zero bytes, and
// followed by the zero byte. It must also be valid UTF-8: on malformed
// sequences the reader steps past the end of its text. The reader, and the trees built from its result,
// also recurse once per nesting level, so the number of opening tags is bounded
// far above what a state holds, well within any thread's stack.
bool isWholeStateBlock (const void* data, int sizeInBytes);
