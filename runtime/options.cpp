/*
 * Turns the argument list into a ParseResult in one left-to-right pass, and finds the folders the
 * program starts from. Each argument is split into a name and perhaps an inline value, matched
 * against a chain of names, and checked before the result is accepted; the first problem ends the
 * pass with Action::Error. Rules that involve several options run only after the loop, so the
 * order of options on the command line does not matter to them. defaultAssetsDir() does the
 * environment and disk lookups, and its result is meant to be handed to parseOptions, which
 * touches neither.
 */
#include "runtime/options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/sdl/program_folder.h"

#if __has_include("tovanix_settings_defaults.h")
#include "tovanix_settings_defaults.h"
#endif
#ifndef TOVANIX_VERSION
// Used only when neither the build's flags nor the optional settings header above has defined a
// version, so the check has to stay after that include.
#define TOVANIX_VERSION "dev"
#endif
// Where an installed program's assets are, from its bin folder; the build passes its GNUInstallDirs layout.
#ifndef TOVANIX_ASSETS_FROM_BIN
#define TOVANIX_ASSETS_FROM_BIN "../share/tovanix/assets"
#endif

namespace tvx {
namespace {

constexpr int kMaxSide = 16384;  // larger than any texture a renderer accepts
// Fits an int, the type of Options::frames: a number too big for int already fails in parseNumber,
// and the rest meet this limit.
constexpr int kMaxFrames = 10'000'000;
constexpr uint64_t kMaxMonkeyEvents = 1'000'000'000;
// Less than this holds no screen's art; more than this is no budget.
constexpr int kMinArtBudgetMiB = 16, kMaxArtBudgetMiB = 16384;

// Whole decimal digits only: "+5", "-1", " 5" and "5x" are refused rather than half-read.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    // from_chars would take a leading minus for signed types, so the first character is tested
    // here. This also keeps callers from having to check for negative numbers.
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: ec catches overflow, while the end pointer catches trailing text. For
    // "5x" from_chars succeeds with 5 but stops at the x. out may already have been written then,
    // so callers must not use it after a false return.
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first x: "800x600" gives 800 and 600. In "800x600x2" the second part is "600x2",
// which parseNumber refuses, as it does an empty side in "800x".
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h)) return false;
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args, const std::string& defaultAssetsDir) {
    ParseResult r;
    Options& o = r.options;
    o.assetsDir = defaultAssetsDir;
    bool framesGiven = false;
    // Returns a copy of r, so a branch can report and leave in one statement. The options read so
    // far stay in it, but only the action and error matter then.
    auto fail = [&r](std::string msg) {
        r.action = ParseResult::Action::Error;
        r.error = std::move(msg);
        return r;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            // Only the first equals sign splits, so a value may contain more: "--assets=a=b" gives
            // the value "a=b". Single-dash arguments are not split at all.
            auto eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
                inlineValue = true;
            }
        }
        // Fetches the option's value, from "--name=value" or the next argument.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            // Advances the loop's own index, so the value is not read again as an option on the
            // next round.
            value = args[++i];
            return true;
        };
        // Switches take no value: "--mute=1" returns false and leaves the field alone, and the
        // caller turns that into an error.
        auto flag = [&](bool& field) {
            if (inlineValue) return false;
            field = true;
            return true;
        };

        if (name == "--help" || name == "-h") {
            if (inlineValue) return fail("--help takes no value");
            // Returns at once, so later arguments are not looked at and the combination rules
            // below are skipped. An error in an earlier argument still wins.
            r.action = ParseResult::Action::Help;
            return r;
        }
        if (name == "--version") {
            if (inlineValue) return fail("--version takes no value");
            r.action = ParseResult::Action::Version;
            return r;
        }
        if (name == "--headless") {
            if (!flag(o.headless)) return fail("--headless takes no value");
        } else if (name == "--automation") {
            if (!flag(o.automation)) return fail("--automation takes no value");
        } else if (name == "--open-shell-game") {
            if (!flag(o.openShellGame)) return fail("--open-shell-game takes no value");
        } else if (name == "--startup-probe") {
            if (!flag(o.startupProbe)) return fail("--startup-probe takes no value");
        } else if (name == "--mute") {
            if (!flag(o.mute)) return fail("--mute takes no value");
        } else if (name == "--kiosk") {
            if (!flag(o.kiosk)) return fail("--kiosk takes no value");
        } else if (name == "--fullscreen" || name == "--windowed") {
            if (inlineValue) return fail(name + " takes no value");
            // Both names write the same field, so the last one given decides.
            o.screen = name == "--fullscreen" ? Options::Screen::Fullscreen : Options::Screen::Windowed;
        } else if (name == "--seed") {
            // Read into a plain integer first because o.seed is optional: an explicit 0 is a seed,
            // distinct from none given.
            uint64_t s = 0;
            if (!takeValue() || !parseNumber(value, s)) return fail("--seed needs a whole number");
            o.seed = s;
        } else if (name == "--data-dir" || name == "--assets") {
            if (!takeValue() || value.empty()) return fail(name + " needs a folder");
            (name == "--assets" ? o.assetsDir : o.dataDir) = value;
        } else if (name == "--size") {
            if (!takeValue() || !parseSize(value, o.width, o.height))
                return fail("--size needs WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxSide));
        } else if (name == "--frames") {
            if (!takeValue() || !parseNumber(value, o.frames) || o.frames > kMaxFrames)
                return fail("--frames needs a whole number up to " + std::to_string(kMaxFrames));
            // Recorded apart from o.frames because "--frames 0" is accepted and would look the
            // same as no option.
            framesGiven = true;
        } else if (name == "--monkey") {
            // Zero is refused because a zero in o.monkey means the mode is off.
            if (!takeValue() || !parseNumber(value, o.monkey) || o.monkey == 0 || o.monkey > kMaxMonkeyEvents)
                return fail("--monkey needs a number of events from 1 to " + std::to_string(kMaxMonkeyEvents));
        } else if (name == "--art-budget") {
            if (!takeValue() || !parseNumber(value, o.artBudgetMiB) || o.artBudgetMiB < kMinArtBudgetMiB ||
                o.artBudgetMiB > kMaxArtBudgetMiB)
                return fail("--art-budget needs a number of MiB from " + std::to_string(kMinArtBudgetMiB) + " to " +
                            std::to_string(kMaxArtBudgetMiB));
        } else if (name == "--ads") {
            if (!takeValue()) return fail("--ads needs test or none");
            if (value == "test") o.ads = Options::Ads::Test;
            else if (value == "none") o.ads = Options::Ads::None;
            else return fail("--ads needs test or none, not '" + value + "'");
        } else {
            // Quotes the argument as typed, since name has lost any "=value" part by now.
            return fail("unknown option '" + args[i] + "'");
        }
    }
    // A frame count in a window would be silently ignored: the window runs until closed.
    if (framesGiven && !o.headless) return fail("--frames needs --headless");
    // The monkey drives the game itself, on the virtual clock: nothing else may feed it frames or input.
    if (o.monkey && !o.headless) return fail("--monkey needs --headless");
    if (o.monkey && (o.automation || framesGiven || o.startupProbe))
        return fail("--monkey runs alone: not with --automation, --frames or --startup-probe");
    return r;
}

std::string executableDir() {
    std::string dir = programFolder();
    return dir.empty() ? "." : dir;
}

std::string defaultAssetsDir() {
#ifdef __EMSCRIPTEN__
    // The web build returns here, before the environment variable or any folder is looked at.
    return "/assets";  // where the page's preloaded data lands
#endif
    const char* env = std::getenv("TOVANIX_ASSETS");
    // Taken as it stands, without checking that the folder exists; an empty variable counts as
    // unset.
    if (env && *env) return env;
    const std::string exe = executableDir();
    // Passing an error code makes is_directory return false on a failure instead of throwing, so
    // the search just moves on.
    std::error_code ec;
    if (std::filesystem::is_directory(exe + "/assets", ec)) return exe + "/assets";
    // The macro must be a string literal, as it is joined to "/" at compile time. Normalising is
    // purely textual: with the default layout, "/opt/t/bin" leads to
    // "/opt/t/share/tovanix/assets".
    auto installed = std::filesystem::path(exe + "/" TOVANIX_ASSETS_FROM_BIN).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
    // Neither exists: the message about the missing layout names the build tree's folder.
    return exe + "/assets";
}

// Written by hand, apart from the option chain in parseOptions: a new option or a changed default
// has to be entered here too.
std::string usageText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless          run without a window on a virtual clock\n"
           "  --automation        read automation requests (JSON lines) on standard input\n"
           "  --frames N          headless: run N frames, then exit (default 0)\n"
           "  --seed N            seed the random numbers (default: from the clock)\n"
           "  --data-dir DIR      keep the game's stores in DIR\n"
           "  --assets DIR        load the layout from DIR (default: $TOVANIX_ASSETS, else the program's own)\n"
           "  --fullscreen        start full screen\n"
           "  --windowed          start in a window (the default)\n"
           "  --size WxH          window or headless device size in pixels\n"
           "  --ads test|none     use the local test advert network, or none (default)\n"
           "  --open-shell-game   start in the shell game\n"
           "  --startup-probe     draw the first frame, print the milliseconds since start, exit\n"
           "  --mute              start with the sound off (the speaker button turns it on)\n"
           "  --kiosk             the exit question's yes stays in the game\n"
           "  --monkey N          headless: play N seeded random events, checking the game after every frame\n"
           "  --art-budget MIB    MiB of rasterised art kept in textures (default: five screenfuls, at least 32)\n"
           "  --version           print the version and exit\n"
           "  --help              print this text and exit\n";
}

std::string versionText() { return std::string("tovanix ") + TOVANIX_VERSION; }

}  // namespace tvx
