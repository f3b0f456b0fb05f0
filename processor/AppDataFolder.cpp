#include "processor/AppDataFolder.h"

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>
 #if JUCE_MSVC
  #pragma comment (lib, "shell32.lib")
 #endif
#endif

juce::File getUserAppDataFolder()
{
#if JUCE_WINDOWS
    // Room for the longest path the shell may hand back (at least MAX_PATH).
    constexpr int pathBufferLength = 520;
    WCHAR path[pathBufferLength] = {};

    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_APPDATA, FALSE))
        return {};

    return juce::File (juce::String (path));
#else
    // On Linux this is $HOME/.config (JUCE reads no XDG_CONFIG_HOME variable).
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
#endif
}
