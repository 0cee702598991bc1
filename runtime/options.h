// Command-line options of the game binary: the parsed form, the parser and the usage text.
// Parsing is pure (no environment, no exit) so it can be tested; main() acts on the result.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tvx {

struct Options {
    bool headless = false;
    bool automation = false;
    std::optional<uint64_t> seed;  // none: seeded from the clock
    std::string dataDir;           // empty: the platform's preference folder
    std::string assetsDir;
    enum class Screen { Default, Fullscreen, Windowed } screen = Screen::Default;
    int width = 0, height = 0;  // --size; 0 when not given
    int frames = 0;             // headless: frames to run before exiting (without --automation)
    enum class Ads { None, Test } ads = Ads::None;
    bool openShellGame = false;
    bool startupProbe = false;  // draw the first frame, print the milliseconds since start, exit
    bool mute = false;          // start with the sound switch off, as the speaker button leaves it
    bool kiosk = false;         // the exit question's "yes" stays in the game
    // --monkey N: headless, N seeded random events over the whole game, checked after every frame; 0 off.
    uint64_t monkey = 0;
    // --art-budget MIB: the memory rasterised art may hold in textures; 0 for the default of the device size.
    int artBudgetMiB = 0;
};

struct ParseResult {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    Options options;
    std::string error;  // Action::Error: what was wrong, one line
};

// args excludes the program name. defaultAssetsDir is used unless --assets is given.
ParseResult parseOptions(const std::vector<std::string>& args, const std::string& defaultAssetsDir);

// TOVANIX_ASSETS when set and not empty, else the "assets" folder beside the executable (the build tree),
// else the installed data folder reached from the executable's bin folder.
std::string defaultAssetsDir();
// Folder holding the running executable, without a trailing slash ("." when unknown).
std::string executableDir();

std::string usageText(const std::string& program);
std::string versionText();  // "tovanix <version>"

}  // namespace tvx
