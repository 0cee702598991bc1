// The command-line parser: accepted forms, refused values and defaults.
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "runtime/options.h"

namespace tvx {
namespace {

using Action = ParseResult::Action;

// Every test parses through here with one fixed assets directory, so the default can be told from
// a value given by --assets. The list holds no program name: a bare word is refused as a
// positional argument.
ParseResult parse(std::vector<std::string> args) { return parseOptions(args, "/default/assets"); }

TEST(Options, DefaultsWithoutArguments) {
    auto r = parse({});
    // The option checks below mean something only after a successful parse, so any other action
    // ends the test here.
    ASSERT_EQ(r.action, Action::Run);
    const Options& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.automation);
    // An absent seed is kept apart from a seed of 0, which AcceptedForms expects to be stored as a
    // value.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.assetsDir, "/default/assets");
    // An empty value is refused for --data-dir, so an empty string here can only mean that the
    // option was not given.
    EXPECT_EQ(o.dataDir, "");
    EXPECT_EQ(o.screen, Options::Screen::Default);
    // Zero stands for no size given: a width of 0, as in 0x100, is refused on the command line.
    EXPECT_EQ(o.width, 0);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.ads, Options::Ads::None);
    EXPECT_FALSE(o.mute);
    EXPECT_FALSE(o.kiosk);
    // Zero lies below 16, the smallest budget accepted below, so it cannot be confused with one.
    EXPECT_EQ(o.artBudgetMiB, 0);
}

TEST(Options, AcceptedForms) {
    // One command line and a test of the options it should yield. A check looks only at the fields
    // it names, so a side effect on another field goes unnoticed unless the case asks about it.
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const Options&)> check;
    };
    // Values come both as a separate argument and after an equals sign. The largest seed, side and
    // monkey count appear here, and RefusedArguments holds the same numbers plus one. Where
    // options contradict each other the last one wins: --ads=test followed by --ads=none ends as
    // None.
    const Case cases[] = {
        {{"--headless", "--automation"}, [](auto& o) { return o.headless && o.automation; }},
        {{"--seed", "42"}, [](auto& o) { return o.seed == 42u; }},
        {{"--seed=18446744073709551615"}, [](auto& o) { return o.seed == UINT64_MAX; }},
        {{"--seed", "0"}, [](auto& o) { return o.seed == 0u; }},
        {{"--assets", "x/y"}, [](auto& o) { return o.assetsDir == "x/y"; }},
        {{"--data-dir=/tmp/d"}, [](auto& o) { return o.dataDir == "/tmp/d"; }},
        {{"--size", "640x1024"}, [](auto& o) { return o.width == 640 && o.height == 1024; }},
        {{"--size=16384X1"}, [](auto& o) { return o.width == 16384 && o.height == 1; }},
        {{"--headless", "--frames", "3"}, [](auto& o) { return o.frames == 3; }},
        {{"--headless", "--monkey", "1000000000", "--seed", "9"},
         [](auto& o) { return o.monkey == 1000000000u && o.seed == 9u; }},
        {{"--art-budget", "64"}, [](auto& o) { return o.artBudgetMiB == 64; }},
        {{"--art-budget=16"}, [](auto& o) { return o.artBudgetMiB == 16; }},
        {{"--ads", "test"}, [](auto& o) { return o.ads == Options::Ads::Test; }},
        {{"--ads=test", "--ads=none"}, [](auto& o) { return o.ads == Options::Ads::None; }},
        {{"--windowed", "--fullscreen"}, [](auto& o) { return o.screen == Options::Screen::Fullscreen; }},
        {{"--fullscreen", "--windowed"}, [](auto& o) { return o.screen == Options::Screen::Windowed; }},
        {{"--open-shell-game", "--startup-probe"}, [](auto& o) { return o.openShellGame && o.startupProbe; }},
        {{"--mute", "--kiosk"}, [](auto& o) { return o.mute && o.kiosk && !o.headless; }},
        {{"--kiosk", "--fullscreen"},
         [](auto& o) { return o.kiosk && !o.mute && o.screen == Options::Screen::Fullscreen; }},
        // A value that looks like an option is still the value of the option before it.
        {{"--assets", "--headless"}, [](auto& o) { return o.assetsDir == "--headless" && !o.headless; }},
    };
    for (const auto& c : cases) {
        std::string joined;
        // A check is a lambda and cannot be printed, so the joined arguments identify the failing
        // case.
        for (auto& a : c.args) joined += a + " ";
        auto r = parse(c.args);
        // A refused case ends the whole test, leaving later cases unrun, while a failed check
        // below lets the loop go on.
        ASSERT_EQ(r.action, Action::Run) << joined << ": " << r.error;
        EXPECT_TRUE(c.check(r.options)) << joined;
    }
}

TEST(Options, RefusedArguments) {
    // A case about a bad --frames or --monkey value also passes --headless; without it the refusal
    // could come from the missing flag and the value would go untested.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"headless"},  // positional arguments mean nothing
        {"-x"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "+5"},
        {"--seed", "12abc"},
        {"--seed", "18446744073709551616"},  // one past the largest
        {"--seed", ""},
        {"--assets"},
        {"--assets", ""},
        {"--data-dir="},
        {"--size", "800"},
        {"--size", "0x100"},
        {"--size", "100x"},
        {"--size", "x100"},
        {"--size", "16385x100"},
        {"--size", "-8x10"},
        {"--size", "8x10x2"},
        {"--frames", "5"},  // frames only mean something headless
        {"--headless", "--frames", "-1"},
        {"--headless", "--frames", "99999999999"},
        {"--monkey", "5"},  // the monkey plays on the virtual clock only
        {"--headless", "--monkey", "0"},
        {"--headless", "--monkey", "1000000001"},
        {"--headless", "--monkey", "5", "--automation"},  // two drivers of one game
        {"--headless", "--monkey", "5", "--frames", "3"},
        {"--art-budget", "15"},  // less holds no screen
        {"--art-budget", "16385"},
        {"--art-budget", "64MiB"},
        {"--art-budget"},
        {"--ads", "real"},
        {"--ads"},
        {"--headless=1"},
        {"--fullscreen=yes"},
        {"--mute=1"},
        {"--kiosk=no"},  // a value would read as switching it off, which a flag cannot do
        {"--mute", "--kisok"},
        {"--help=1"},
    };
    for (const auto& args : cases) {
        std::string joined;
        // Quotes make an empty argument visible: the case of --seed with an empty value prints as
        // '--seed' ''.
        for (auto& a : args) joined += "'" + a + "' ";
        auto r = parse(args);
        // Not an ASSERT, so one wrongly accepted case does not hide the ones after it.
        EXPECT_EQ(r.action, Action::Error) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
    }
}

TEST(Options, HelpAndVersionWinOverLaterArguments) {
    // Arguments take effect from left to right: --headless is accepted, --help settles the result,
    // and the unknown --bogus after it no longer matters.
    EXPECT_EQ(parse({"--headless", "--help", "--bogus"}).action, Action::Help);
    EXPECT_EQ(parse({"-h"}).action, Action::Help);
    EXPECT_EQ(parse({"--version", "--bogus"}).action, Action::Version);
    // ...but an error before them still counts.
    EXPECT_EQ(parse({"--bogus", "--help"}).action, Action::Error);
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with this prefix.
    EXPECT_EQ(versionText().rfind("tovanix ", 0), 0u);
    EXPECT_NE(usageText("tovanix").find("--automation"), std::string::npos);
}

}  // namespace
}  // namespace tvx
