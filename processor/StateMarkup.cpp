#include "processor/StateMarkup.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include <juce_core/juce_core.h>

namespace
{
// Counting every element bounds the nesting depth as well as the size of the
// tree. A state holds thirteen (the root and twelve children); 256 levels need
// less than 128 kB of stack.
constexpr int maximumElements = 256;

// The largest character that a reference may name, and the surrogate halves,
// which name no character.
constexpr juce::int64 lastCharacter = 0x10ffff;
constexpr juce::int64 firstSurrogate = 0xd800;
constexpr juce::int64 lastSurrogate = 0xdfff;

// As many digits as the reader takes in a reference.
constexpr int maximumHexDigits = 8;
constexpr int maximumDecimalDigits = 12;

// Below this, the reader's name characters are the ASCII ones of its table;
// from here on it asks the C library.
constexpr juce::juce_wchar firstCharacterClassified = 160;
constexpr juce::juce_wchar firstNonAscii = 0x80;

constexpr std::string_view commentStart = "<!--";
constexpr std::string_view commentEnd = "-->";
constexpr std::string_view cdataStart = "<![CDATA[";
constexpr std::string_view cdataEnd = "]]>";
constexpr std::string_view instructionStart = "<?";
constexpr std::string_view instructionEnd = "?>";
constexpr std::string_view declarationStart = "<!";
constexpr std::string_view closingTagStart = "</";
constexpr std::string_view emptyTagEnd = "/>";

bool isXmlBlank (char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isAsciiNameCharacter (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

// The length in bytes of the name character at c as the reader sees it, or 0.
int nameCharacterLength (const char* c)
{
    auto next = juce::CharPointer_UTF8 (c);
    const auto character = next.getAndAdvance();
    const bool isName = character < firstCharacterClassified
                            ? character < firstNonAscii && isAsciiNameCharacter (static_cast<char> (character))
                            : std::iswalnum (static_cast<wint_t> (character)) != 0;

    return isName ? static_cast<int> (next.getAddress() - c) : 0;
}

bool isCharacter (juce::int64 code)
{
    return code > 0 && code <= lastCharacter && (code < firstSurrogate || code > lastSurrogate);
}

class MarkupScan
{
public:
    MarkupScan (const char* text, const char* textEnd) : c (text), end (textEnd) {}

    bool run()
    {
        c = std::find_if_not (c, end, isXmlBlank);
        if (startsWith (instructionStart) && ! skipPast (instructionStart, instructionEnd))
            return false;

        while (c != end)
        {
            if (! readContent())
                return false;
        }

        return true;
    }

private:
    bool startsWith (std::string_view s) const
    {
        return static_cast<size_t> (end - c) >= s.size() && std::equal (s.begin(), s.end(), c);
    }

    // Moves past the first `closing` after the opening; false when there is none.
    bool skipPast (std::string_view opening, std::string_view closing)
    {
        const auto* found = std::search (c + opening.size(), end, closing.begin(), closing.end());
        if (found == end)
            return false;

        c = found + closing.size();
        return true;
    }

    bool readContent()
    {
        if (*c == '&')
            return readReference();

        if (*c != '<')
        {
            ++c;
            return true;
        }

        if (startsWith (closingTagStart))
        {
            // The reader closes the element at the first ">"; without one it
            // reads no further.
            const auto* tagEnd = std::find (c, end, '>');
            c = tagEnd == end ? end : tagEnd + 1;
            return true;
        }

        if (startsWith (commentStart))
            return skipPast (commentStart, commentEnd);

        if (startsWith (cdataStart))
            return skipPast (cdataStart, cdataEnd);

        if (startsWith (declarationStart) || startsWith (instructionStart))
            return false;

        return readTag();
    }

    // Blanks and comments, which the reader skips inside a tag.
    bool skipGap()
    {
        for (;;)
        {
            c = std::find_if_not (c, end, isXmlBlank);

            if (startsWith (instructionStart))
                return false;

            if (! startsWith (commentStart))
                return true;

            if (! skipPast (commentStart, commentEnd))
                return false;
        }
    }

    // The name at c, empty when there is none.
    std::string_view readName()
    {
        const auto* start = c;

        while (c != end)
        {
            const int length = nameCharacterLength (c);
            if (length == 0)
                break;

            c += length;
        }

        return { start, static_cast<size_t> (c - start) };
    }

    bool readTag()
    {
        ++c;
        if (! skipGap() || readName().empty() || ++elements > maximumElements)
            return false;

        for (;;)
        {
            if (! skipGap() || c == end)
                return false;

            if (startsWith (emptyTagEnd) || *c == '>')
            {
                c += *c == '>' ? 1 : emptyTagEnd.size();
                return true;
            }

            if (! readAttribute())
                return false;
        }
    }

    bool readAttribute()
    {
        if (readName().empty() || ! skipGap() || c == end || *c != '=')
            return false;

        ++c;
        if (! skipGap() || c == end || (*c != '"' && *c != '\''))
            return false;

        const char quote = *c++;

        while (c != end && *c != quote)
        {
            if (*c != '&')
                ++c;
            else if (! readReference())
                return false;
        }

        if (c == end)
            return false;

        ++c;
        return true;
    }

    // "&name;" or a character reference, with no more digits than the reader
    // takes and naming a character; the reader would read anything else on up
    // to the next ";" wherever that is.
    bool readReference()
    {
        ++c;
        if (c == end || *c != '#')
        {
            const auto* start = c;
            c = std::find_if_not (c, end, isAsciiNameCharacter);
            return c != start && c != end && *c++ == ';';
        }

        ++c;
        const bool hex = c != end && (*c == 'x' || *c == 'X');
        if (hex)
            ++c;

        const int base = hex ? 16 : 10;
        const int maximumDigits = hex ? maximumHexDigits : maximumDecimalDigits;
        juce::int64 code = 0;
        int digits = 0;

        for (; c != end && *c != ';'; ++c)
        {
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (*c))
                                  : (*c >= '0' && *c <= '9' ? *c - '0' : -1);
            if (digit < 0 || ++digits > maximumDigits)
                return false;

            code = code * base + digit;
        }

        if (c == end || ! isCharacter (code))
            return false;

        ++c;
        return true;
    }

    const char* c;
    const char* const end;
    int elements = 0;
};
} // namespace

bool hasOnlyStateMarkup (const char* text, const char* end)
{
    return MarkupScan (text, end).run();
}
