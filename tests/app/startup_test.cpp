// Start-up through the real layout: the splash alone for 9 seconds, then the host with its first screen;
// what the document sets up on the way (sound registry, advert glue, perspective); alike whether the whole
// layout is read first or the splash's file first, as the game binary starts.
#include <gtest/gtest.h>

#include "app/app_root.h"
#include "app/screen_host.h"
#include "app/sound_table.h"
#include "core/screen.h"
#include "runtime/runtime.h"
#include "services/adverts.h"
#include "sound/sound_registry.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using json = nlohmann::json;

class StartupTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        tvx::test::GameOptions o;
        o.splashFirst = GetParam();
        game.start(o);
    }
    Game game;
};

INSTANTIATE_TEST_SUITE_P(WholeLayoutFirstOrSplashFirst, StartupTest, ::testing::Bool());

TEST_P(StartupTest, OnlyTheSplashShowsForNineSecondsWhateverThePlayerDoes) {
    json st = game.state();
    EXPECT_EQ(st["mainFrame"], 1);
    EXPECT_TRUE(st["hostFrame"].is_null());
    EXPECT_TRUE(st["screen"].is_null());
    EXPECT_TRUE(st["totalMoney"].is_null());
    EXPECT_FALSE(st["roots"]["host"]);

    // Taps all over the splash and the back key change nothing, and the device keeps its back action.
    for (double y : {100.0, 640.0, 1200.0}) game.driver().tap(tvx::Point{400, y});
    EXPECT_FALSE(game.driver().key("back", "down"));
    EXPECT_FALSE(game.driver().key("back", "up"));
    EXPECT_FALSE(game.rt().device.exitRequested());

    game.advanceFrames(9 * 30 - 1 - static_cast<int>(game.rt().scheduler.frame()));
    EXPECT_EQ(game.state()["mainFrame"], 1);
    EXPECT_EQ(game.screenHost(), nullptr);

    game.advanceFrames(1);
    st = game.state();
    EXPECT_DOUBLE_EQ(st["time"].get<double>(), 9.0);
    EXPECT_EQ(st["mainFrame"], 2);
    EXPECT_EQ(st["hostFrame"], 2);
    EXPECT_EQ(st["screen"], "TitleScreen");
    EXPECT_EQ(st["overlays"], json::array());
    EXPECT_TRUE(st["roots"]["host"]);
    EXPECT_TRUE(st["roots"]["screen"]);
    EXPECT_FALSE(st["roots"]["overlay"]);
    ASSERT_NE(game.root(), nullptr);
    EXPECT_EQ(game.root()->host, game.screenHost());

    // The document stays on the host for good.
    game.advanceSeconds(30);
    EXPECT_EQ(game.state()["mainFrame"], 2);
    EXPECT_EQ(game.state()["hostFrame"], 2);
}

TEST_P(StartupTest, TheHostsOverlaysStartHidden) {
    game.skipSplash();
    for (const char* name : {"exitPop", "ratePop", "bannerHolder", "xmlAd", "xmlAd2"}) {
        json c = game.driver().clipInfo(std::string("host/") + name);
        ASSERT_TRUE(c["exists"]) << name;
        EXPECT_FALSE(c["visible"]) << name;
    }
    // The current screen is the host's lowest child.
    EXPECT_EQ(game.screenHost()->getChildAt(0), static_cast<tvx::DisplayObject*>(game.screenHost()->currentScreen()));
}

TEST_P(StartupTest, SoundsAreRegisteredAtOnceButTheMusicStartsWithTheHost) {
    SoundRegistry& sounds = SoundRegistry::singleton();
    const auto& names = sounds.names();
    ASSERT_EQ(names.size(), soundTable().size() - 1);  // "Sparkle" comes twice
    EXPECT_EQ(names.front(), "Click");
    EXPECT_EQ(names.back(), soundTable().back().name);
    for (const std::string& n : names) {
        EXPECT_NE(sounds.getSound(n).sound(), nullptr) << n << " has no sound file";
        EXPECT_EQ(sounds.getSound(n).type(), n == "Music") << n;
    }
    EXPECT_DOUBLE_EQ(sounds.getSound("Sparkle").volume(), 0.8);
    EXPECT_DOUBLE_EQ(sounds.getSound("Music").volume(), 0.3);

    EXPECT_FALSE(sounds.getSound("Music").isPlaying);
    game.skipSplash();
    EXPECT_TRUE(sounds.getSound("Music").isPlaying);
    EXPECT_TRUE(sounds.getSound("Music").isLoop);
}

TEST_P(StartupTest, TheAdvertGlueAndThePerspectiveAreReadyBeforeTheFirstScreen) {
    EXPECT_NE(Adverts::singleton, nullptr);
    EXPECT_NE(AppRoot::singleton, nullptr);
    const auto& p = game.rt().stage->perspective;
    EXPECT_DOUBLE_EQ(p.fieldOfView, 36.045052);
    EXPECT_DOUBLE_EQ(p.center.x, 640);
    EXPECT_DOUBLE_EQ(p.center.y, 400);
}

TEST(StartupRestart, ARestartBuildsAFreshGameAndTheOldOneIsGone) {
    Game game;
    game.start();
    game.skipSplash();
    game.reopen();
    EXPECT_EQ(game.screenHost(), nullptr);
    EXPECT_EQ(game.state()["mainFrame"], 1);
    game.skipSplash();
    EXPECT_EQ(game.state()["screen"], "TitleScreen");
}

}  // namespace
