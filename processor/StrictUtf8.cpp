/*
 * Accepts only shortest-form UTF-8 without surrogates or code points above U+10FFFF. It walks the
 * bytes once: ASCII passes, and any other byte must be one of the table's lead bytes. After a lead
 * byte, the first continuation byte must fall in that lead's own narrower range and the rest in
 * 80..BF.
 */
#include "processor/StrictUtf8.h"

namespace
{
// One row per run of lead bytes that share the same continuation count and second-byte range.
struct LeadByte
{
    unsigned char first, last;
    // The allowed range of the first continuation byte; the others take any
    // continuation byte. These ranges exclude overlong forms, surrogates and
    // characters above U+10FFFF.
    unsigned char secondFirst, secondLast;
    int continuationBytes;
};

constexpr unsigned char continuationFirst = 0x80;
constexpr unsigned char continuationLast = 0xbf;

// C0, C1, F5..FF and bare continuation bytes 80..BF have no row, so they fail. E0 needs A0 or
// above to exclude overlong forms, ED stops at 9F to exclude surrogates, F0 starts at 90, and F4
// stops at 8F to stay at or below U+10FFFF.
constexpr LeadByte leadBytes[] = {
    { 0xc2, 0xdf, continuationFirst, continuationLast, 1 },
    { 0xe0, 0xe0, 0xa0, continuationLast, 2 },
    { 0xe1, 0xec, continuationFirst, continuationLast, 2 },
    { 0xed, 0xed, continuationFirst, 0x9f, 2 },
    { 0xee, 0xef, continuationFirst, continuationLast, 2 },
    { 0xf0, 0xf0, 0x90, continuationLast, 3 },
    { 0xf1, 0xf3, continuationFirst, continuationLast, 3 },
    { 0xf4, 0xf4, continuationFirst, 0x8f, 3 },
};

bool isWithin (unsigned char byte, unsigned char first, unsigned char last)
{
    return byte >= first && byte <= last;
}

const LeadByte* findLeadByte (unsigned char byte)
{
    for (const auto& lead : leadBytes)
        if (isWithin (byte, lead.first, lead.last))
            return &lead;

    return nullptr;
}
} // namespace

bool isStrictUtf8 (const char* text, const char* end)
{
    constexpr unsigned char lastAscii = 0x7f;

    for (const char* c = text; c != end;)
    {
        const auto byte = static_cast<unsigned char> (*c++);
        if (byte <= lastAscii)
            continue;

        const auto* lead = findLeadByte (byte);
        // Checking the remaining length first keeps the reads below inside the text and rejects a
        // sequence cut short at the end.
        if (lead == nullptr || end - c < lead->continuationBytes)
            return false;

        // For example, ED A0 80 (U+D800) fails here because ED allows second bytes only up to 9F,
        // and E0 80 80 fails because E0 needs at least A0.
        if (! isWithin (static_cast<unsigned char> (*c++), lead->secondFirst, lead->secondLast))
            return false;

        for (int i = 1; i < lead->continuationBytes; ++i)
            if (! isWithin (static_cast<unsigned char> (*c++), continuationFirst, continuationLast))
                return false;
    }

    return true;
}
