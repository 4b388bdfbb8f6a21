#pragma once
#include <string>
#include <string_view>

// Asset names are written the Windows way ("assets\\textures\\Particle01.png") and do not
// agree on letter case between references to one file. These turn them into paths that
// open on Linux.
namespace platform {

// Backslashes become slashes; the name is taken relative to the data directory (or, for
// the "assets\\saves\\" folder, the save directory when one was given), and every path
// component that does not exist as written is matched without regard to letter case.
// A component with no match is kept as written, so the result can name a file to create.
std::string resolveAssetPath(std::string_view gamePath);

// The folder that holds the save files, resolved the same way.
std::string saveDirectory();

} // namespace platform
