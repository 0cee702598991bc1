// The game asked for a window where no display answers: one line that says so and exit status 1, instead
// of a game running where nobody can see it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_to_end.h"

namespace {

// Runs the game with no display of any kind in reach and gives it `seconds` to end by itself.
tvx::test::ProcessEnd runWithoutDisplay(const std::filesystem::path& home, int seconds) {
    // Wayland's default socket is looked for in XDG_RUNTIME_DIR even without WAYLAND_DISPLAY.
    return tvx::test::runToEnd({"--data-dir", (home / "data").string()},
                               {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR=" + home.string()},
                               seconds);
}

TEST(NoDisplay, AWindowWithNowhereToShowSaysSoInOneLineAndFails) {
    ASSERT_NE(std::getenv("TOVANIX_BIN"), nullptr);
    auto home = std::filesystem::temp_directory_path() / ("tovanix-no-display-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    tvx::test::ProcessEnd o = runWithoutDisplay(home, 20);
    std::filesystem::remove_all(home);
    ASSERT_TRUE(o.exited) << "the game went on running without a display";
    EXPECT_EQ(o.code, 1);
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "more than one line:\n" << o.err;
    EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

}  // namespace
