// The options for families on the real game: --mute starts with the speaker button's off state, and
// --kiosk keeps the exit question's "yes" from leaving.
#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;

TEST(FamilyOptions, MuteStartsSilentWithTheSpeakerOffAndOneTapTurnsItOn) {
    Game game;
    GameOptions o;
    o.mute = true;
    game.start(o);
    game.skipSplash();
    game.advanceSeconds(2);
    ASSERT_EQ(game.hostFrame(), 2);
    EXPECT_EQ(game.state()["sound"], json({{"isMusicPlaying", false}, {"isSoundPlaying", false}}));
    // The title has no speaker button of its own: the level map's is the first a child sees.
    ASSERT_TRUE(game.driver().tap("screen/playButton"));
    ASSERT_EQ(game.hostFrame(), 3);
    EXPECT_EQ(game.driver().clipInfo("screen/music_button")["frame"], 2);
    // Neither the splash, the title's jingle, the play button's click nor the looping music was started.
    EXPECT_TRUE(game.events("sounds").empty());

    // It is the switch's ordinary off state, not a sound that cannot come back.
    ASSERT_TRUE(game.driver().tap("screen/music_button"));
    EXPECT_EQ(game.driver().clipInfo("screen/music_button")["frame"], 1);
    EXPECT_EQ(game.state()["sound"], json({{"isMusicPlaying", true}, {"isSoundPlaying", true}}));
    bool music = false;
    for (const json& e : game.events("sounds")) music = music || e.value("name", "") == "Music";
    EXPECT_TRUE(music);
}

TEST(FamilyOptions, KioskKeepsTheGameRunningWhenTheQuestionIsAnsweredYes) {
    for (bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "normal");
        Game game;
        GameOptions o;
        o.kiosk = kiosk;
        game.start(o);
        game.skipSplash();
        ASSERT_TRUE(game.driver().key("back", "down"));
        ASSERT_TRUE(game.driver().key("back", "up"));
        ASSERT_TRUE(game.driver().clipInfo("host/exitPop")["onStage"].get<bool>());
        ASSERT_TRUE(game.driver().tap("host/exitPop/yes"));
        game.advanceFrames(5);
        EXPECT_EQ(game.rt().device.exitRequested(), !kiosk);
        if (!kiosk) continue;
        EXPECT_EQ(game.hostFrame(), 2);
        // The way out of the question is still "no".
        ASSERT_TRUE(game.driver().tap("host/exitPop/no"));
        EXPECT_FALSE(game.driver().clipInfo("host/exitPop")["onStage"].get<bool>());
    }
}

}  // namespace
