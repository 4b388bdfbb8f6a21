#include "engine/Services.h"

#include <set>

void reportUnreadableFile(const char* kind, const std::string& path)
{
    // A screen asks for its images again each time it is set up; one box per file is
    // enough for the player to know what is broken.
    static std::set<std::string> reported;
    if (!reported.insert(path).second)
        return;
    std::string text = std::string("Unable to load ") + kind + ": " + path;
    // The game names its files the Windows way; the player reads them as this system does.
    for (char& c : text)
        if (c == '\\')
            c = '/';
    showError(text.c_str());
}
