// Reads the #include lines of the source tree and holds them to its layers: each folder includes only its
// own files and folders below it, the game's folders never include SDL, and no two units (a header with its
// .cpp) reach each other through includes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layers {

// Folders from the bottom up; folders of one rank (stations, minigames) stand side by side and may not
// include each other.
const std::map<std::string, int>& ranks();

// The scene core of the runtime: the display list, its stage, clips, the symbol library, the scheduler and
// scopes call each other by nature (a clip asks the library for its children, the library makes clips), so
// they count as one unit.
const std::vector<std::string>& sceneCore();

struct Include {
    std::string from;  // "stations/station.cpp"
    std::string to;    // "core/screen.h", or "<SDL.h>"
};

// Every #include of the .h, .cpp and .c files under the ranked folders of `root`.
std::vector<Include> readIncludes(const std::filesystem::path& root);

// One line per include that goes up or sideways, and per game file that includes SDL.
std::vector<std::string> wrongWay(const std::vector<Include>& includes);

// One line per cycle of units, naming its units in order.
std::vector<std::string> cycles(const std::vector<Include>& includes);

}  // namespace layers
