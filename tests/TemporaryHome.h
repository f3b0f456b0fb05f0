#pragma once

#include <cstdlib>
#include <string>

// Makes a new folder in the temporary folder (TMPDIR, else /tmp) and points
// HOME at it, so that what a test process writes below HOME never lands in
// the real user's folders. Gives the folder's path, or nothing when it could
// not be made.
inline std::string makeTemporaryHome (const std::string& name)
{
    const char* temporaryFolder = std::getenv ("TMPDIR");
    std::string path = (temporaryFolder != nullptr && *temporaryFolder != '\0' ? temporaryFolder : "/tmp");
    path += "/" + name + "-XXXXXX";
    if (mkdtemp (path.data()) == nullptr)
        return {};
    setenv ("HOME", path.c_str(), 1);
    return path;
}
