// The options for families on the real game: --mute starts with the speaker button's off state, the speaker's
// last choice is kept across runs (and --mute does not change it), and --kiosk keeps the exit question's "yes"
// from leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/runtime.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;

TEST(FamilyOptions, TheSpeakersLastTapIsKeptAcrossRunsAndMuteLeavesItAsItWas) {
    const json on = {{"isMusicPlaying", true}, {"isSoundPlaying", true}};
    const json off = {{"isMusicPlaying", false}, {"isSoundPlaying", false}};
    Game game;
    auto run = [&](bool mute) {
        if (game.running()) game.stop();
        GameOptions o;
        o.mute = mute;
        game.start(o);
        game.skipSplash();
        ASSERT_TRUE(game.driver().tap("screen/playButton"));
    };
    auto tapSpeaker = [&] { ASSERT_TRUE(game.driver().tap("screen/music_button")); };
    struct Step {
        bool mute, tap;
        json before, after;  // the switches at start, and after the tap (if any)
    };
    const Step steps[] = {
        {false, true, on, off},                             // turned off...
        {false, false, off, off},                           // ...stays off in the next run, the button showing it
        {true, true, off, on},                              // --mute, then a tap: the child's choice is kept
        {false, false, on, on},   {true, false, off, off},  // --mute alone keeps nothing
        {false, false, on, on},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("run " + std::to_string(++n));
        run(s.mute);
        EXPECT_EQ(game.state()["sound"], s.before);
        EXPECT_EQ(game.driver().clipInfo("screen/music_button")["frame"], s.before == on ? 1 : 2);
        if (s.tap) tapSpeaker();
        EXPECT_EQ(game.state()["sound"], s.after);
    }
    // Its own small file: the progress store keeps only its own keys.
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "settings.json"));
    EXPECT_FALSE(game.storeJson()->contains("soundOn"));

    // A damaged file only costs the choice.
    game.stop();
    std::ofstream(game.dataDir() / "settings.json") << "{\"soundOn\": fals";
    run(false);
    EXPECT_EQ(game.state()["sound"], on);
}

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
