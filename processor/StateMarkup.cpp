#include "processor/StateMarkup.h"

#include <algorithm>
#include <string_view>

#include <juce_core/juce_core.h>

#include "processor/AttributeValueTally.h"

namespace
{
// The largest character that a reference may name, and the surrogate halves,
// which name no character.
constexpr juce::int64 lastCharacter = 0x10ffff;
constexpr juce::int64 firstSurrogate = 0xd800;
constexpr juce::int64 lastSurrogate = 0xdfff;

// As many digits as the reader takes in a reference.
constexpr int maximumHexDigits = 8;
constexpr int maximumDecimalDigits = 12;

constexpr unsigned char firstNonAscii = 0x80;

constexpr std::string_view commentStart = "<!--";
constexpr std::string_view commentEnd = "-->";
constexpr std::string_view cdataStart = "<![CDATA[";
constexpr std::string_view cdataEnd = "]]>";
constexpr std::string_view instructionStart = "<?";
constexpr std::string_view instructionEnd = "?>";
constexpr std::string_view declarationStart = "<!";
constexpr std::string_view closingTagStart = "</";
constexpr std::string_view emptyTagEnd = "/>";

// The entities that the reader knows, and what it reads for each, whatever
// their case.
struct KnownEntity
{
    std::string_view name;
    juce::juce_wchar character;
};

constexpr KnownEntity knownEntities[] = {
    { "amp", '&' }, { "quot", '"' }, { "apos", '\'' }, { "lt", '<' }, { "gt", '>' },
};

char asciiLowerCase (char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c;
}

// What the reader reads for a named reference: 0 for an unknown entity, of
// which it reads the name.
juce::juce_wchar knownEntityCharacter (std::string_view name)
{
    for (const auto& entity : knownEntities)
        if (name.size() == entity.name.size()
            && std::equal (name.begin(), name.end(), entity.name.begin(),
                           [] (char a, char b) { return asciiLowerCase (a) == b; }))
            return entity.character;

    return 0;
}

bool isXmlBlank (char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isAsciiNameCharacter (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

bool isNonAscii (char c)
{
    return static_cast<unsigned char> (c) >= firstNonAscii;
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
            return countTextSection() && countEscape() && readReference (nullptr);

        if (*c != '<')
        {
            // Before its first element the reader skips white space, which
            // beyond ASCII is what the process's locale says it is.
            if (elements == 0 && isNonAscii (*c))
                return false;

            if (! isXmlBlank (*c) && ! countTextSection())
                return false;

            ++c;
            return true;
        }

        // The reader skips comments within a text section; any other markup
        // ends it.
        if (startsWith (commentStart))
            return skipPast (commentStart, commentEnd);

        isInCountedTextSection = false;

        if (startsWith (closingTagStart))
        {
            // The reader closes the element at the first ">"; without one it
            // reads no further.
            const auto* tagEnd = std::find (c, end, '>');
            c = tagEnd == end ? end : tagEnd + 1;
            return true;
        }

        if (startsWith (cdataStart))
            return countElement() && skipPast (cdataStart, cdataEnd);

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

    // The name at c, empty when there is none or when it is longer than a
    // name may be. Beyond ASCII, the reader takes a character into a name when
    // the C library calls it a letter or digit, which depends on the process's
    // locale: a name holding one would be read in some locales and refused in
    // others, so no name may.
    std::string_view readName()
    {
        const auto* start = c;
        c = std::find_if_not (c, end, isAsciiNameCharacter);
        const auto length = static_cast<size_t> (c - start);
        return length <= maximumStateNameBytes ? std::string_view (start, length) : std::string_view();
    }

    bool countElement()
    {
        return ++elements <= maximumStateElements;
    }

    // A reference in text; those in values are counted with their values.
    bool countEscape()
    {
        return ++escapes <= maximumStateEscapes;
    }

    // The reader makes an element of each section of text that holds more
    // than white space; which characters beyond ASCII are white space depends
    // on the locale, so every section that holds anything but ASCII blanks
    // counts.
    bool countTextSection()
    {
        if (elements == 0 || isInCountedTextSection)
            return true;

        isInCountedTextSection = true;
        return countElement();
    }

    bool readTag()
    {
        ++c;
        if (! skipGap() || readName().empty() || ! countElement())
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
        const auto name = readName();
        if (name.empty() || ++attributes > maximumStateAttributes || ! skipGap() || c == end || *c != '=')
            return false;

        ++c;
        if (! skipGap() || c == end || (*c != '"' && *c != '\''))
            return false;

        const char quote = *c++;
        AttributeValueTally value (name);

        while (c != end && *c != quote)
        {
            if (*c == '&')
            {
                if (! readReference (&value))
                    return false;
            }
            else
            {
                auto next = juce::CharPointer_UTF8 (c);
                value.add (next.getAndAdvance(), false);
                c = next.getAddress();
            }
        }

        if (c == end)
            return false;

        ++c;
        escapes += value.escapes();
        return escapes <= maximumStateEscapes && value.isWithinBounds();
    }

    // "&name;" or a character reference, with no more digits than the reader
    // takes and naming a character; the reader would read anything else on up
    // to the next ";" wherever that is. What it reads goes into the value, if
    // the reference is in one.
    bool readReference (AttributeValueTally* value)
    {
        ++c;
        if (c == end || *c != '#')
            return readEntity (value);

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
        if (value != nullptr)
            value->add (static_cast<juce::juce_wchar> (code), true);

        return true;
    }

    bool readEntity (AttributeValueTally* value)
    {
        const auto name = readName();
        if (name.empty() || c == end || *c++ != ';')
            return false;

        if (value == nullptr)
            return true;

        if (const auto character = knownEntityCharacter (name); character != 0)
            value->add (character, true);
        else
            value->addUnknownEntity (name.data(), static_cast<int> (name.size()));

        return true;
    }

    const char* c;
    const char* const end;
    int elements = 0;
    bool isInCountedTextSection = false;
    int attributes = 0;
    int escapes = 0;
};
} // namespace

bool hasOnlyStateMarkup (const char* text, const char* end)
{
    return MarkupScan (text, end).run();
}
