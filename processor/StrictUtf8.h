#pragma once

// Whether the bytes are strict UTF-8: every character in its shortest form, no
// encoded surrogate halves, nothing above U+10FFFF, no sequence cut short and
// no continuation byte on its own. JUCE decodes looser forms (an overlong pair
// such as C0 B2) but writes their characters back differently, so text that
// passed only a looser test could come back as bytes that fail it.
bool isStrictUtf8 (const char* text, const char* end);
