#pragma once

#include <clocale>
#include <string>

// Sets the process's locale for the object's life, as a host may set it
// before it loads the effect.
class ScopedLocale
{
public:
    explicit ScopedLocale (const char* name) : previous (std::setlocale (LC_ALL, nullptr))
    {
        isSet = std::setlocale (LC_ALL, name) != nullptr;
    }

    ~ScopedLocale() { std::setlocale (LC_ALL, previous.c_str()); }

    ScopedLocale (const ScopedLocale&) = delete;
    ScopedLocale& operator= (const ScopedLocale&) = delete;

    bool isSet = false;

private:
    std::string previous;
};

// The C library's letters and blanks beyond ASCII differ between these.
inline const char* const locales[] = { "C", "C.UTF-8" };

inline bool localesAreAvailable()
{
    for (const auto* name : locales)
        if (! ScopedLocale (name).isSet)
            return false;
    return true;
}
