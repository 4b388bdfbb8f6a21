#include "engine/Services.h"

#include <set>

void reportUnreadableFile(const char* kind, const std::string& path)
{
    // A screen asks for its images again each time it is set up; one box per file is
    // enough for the player to know what is broken.
    static std::set<std::string> reported;
    if (!reported.insert(path).second)
        return;
    const std::string text = std::string("Unable to load ") + kind + ": " + path;
    showError(text.c_str());
}
