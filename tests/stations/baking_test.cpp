// The baking station on the real layout: the tin taken from the shelf while it slides in and caught by
// the hidden tin on the table, "Off" dead until the warning, the baked and the burned bakes with the
// restart of the oven, the way on by product kind, and the home button in the middle of a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "runtime/clip.h"
#include "stations/baking/baking_station.h"
#include "stations/baking/oven_clips.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace {

using json = nlohmann::json;
using tvx::test::StationGame;

class BakingTest : public ::testing::Test {
protected:
    void open(int recipe = 1) {
        game.startAt(frames::Baking, recipe);
        ASSERT_EQ(game.screen().screenClass(), "BakingStation");
        heard();
    }
    BakingStation& cook() { return game.screenAs<BakingStation>(); }
    json info(const std::string& path) { return game.driver().clipInfo(path); }
    bool visible(const std::string& path) { return info(path)["visible"].get<bool>(); }
    int frame(const std::string& path) { return info(path)["frame"].get<int>(); }
    json field(const char* name) { return game.fields()[name]; }

    // The tin to the table and the dough into it, up to the filled tin waiting on the table.
    void fillTin() {
        game.advanceSeconds(BakingStation::kShelfSlide);
        ASSERT_TRUE(game.carry("screen/tavi/tava_1", "screen/body/hitZone"));
        game.advanceSeconds(BakingStation::kDoughAfter + BakingStation::kShelfSlide);
        ASSERT_TRUE(game.carry("screen/aluat", "screen/body/hitZone"));
        game.advanceSeconds(BakingStation::kPouring);
        ASSERT_TRUE(visible("screen/hint_1"));
    }
    // ... then into the oven and the door shut: "On" is next.
    void closeOven() {
        fillTin();
        ASSERT_TRUE(game.carry("screen/body", "screen/dropZone"));
        ASSERT_EQ(cook().oven(), BakingStation::Oven::Loaded);
        ASSERT_TRUE(game.tap("screen/door"));
        ASSERT_EQ(cook().oven(), BakingStation::Oven::Closed);
    }
    // Switches the oven on, waits, switches it off.
    void bake(double secondsOn) {
        ASSERT_TRUE(game.tap("screen/On"));
        game.advanceSeconds(secondsOn);
        ASSERT_TRUE(game.tap("screen/Off"));
    }

    // Effects since the last call, the music left out.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        std::vector<json> all = game.events("sounds");
        for (size_t i = seen_; i < all.size(); ++i)
            if (std::string n = all[i].value("name", ""); n != "Music") out.push_back(n);
        seen_ = all.size();
        return out;
    }

    StationGame game;

private:
    size_t seen_ = 0;
};

TEST_F(BakingTest, TheTinIsTakenWhileTheShelfSlidesInAndTheHiddenTinOnTheTableCatchesIt) {
    open(3);
    EXPECT_FALSE(visible("screen/body"));
    EXPECT_EQ(frame("screen/body"), BakingStation::kEmptyFrame);
    EXPECT_EQ(frame("screen/tavi/tava_1"), 3);

    game.advanceSeconds(BakingStation::kShelfSlide / 2);
    EXPECT_GT(cook().tavi->x, 0);
    ASSERT_TRUE(game.pressAndMove("screen/tavi/tava_1", "screen/table"));
    EXPECT_TRUE(field("stepActive").get<bool>());
    EXPECT_FALSE(visible("screen/tavi/tava_1"));
    EXPECT_EQ(frame("screen/mouseC"), 3);

    // Put down before the shelf has arrived, on the tin that is not shown yet.
    ASSERT_TRUE(game.pressAndMove("screen/table", "screen/body/hitZone"));
    EXPECT_GT(cook().tavi->x, 0);
    EXPECT_FALSE(field("stepActive").get<bool>());
    EXPECT_EQ(field("currentStepNr"), 2);
    EXPECT_TRUE(visible("screen/body"));
    EXPECT_EQ(frame("screen/body"), 3);
    EXPECT_FALSE(info("screen/body/anim")["playing"].get<bool>());
    EXPECT_FALSE(visible("screen/mouseC"));

    // The shelf turns back at once, and no hint ever points at the tin that is already down.
    double last = cook().tavi->x;
    for (int i = 0; i < BakingStation::kShelfSlide * 30; ++i) {
        game.advanceFrames(1);
        ASSERT_LE(cook().tavi->x, last) << "frame " << i;
        last = cook().tavi->x;
    }
    EXPECT_EQ(cook().tavi->x, BakingStation::kTaviOut);
    EXPECT_FALSE(visible("screen/hint_tava"));
    // The dough, a second after the tin, slides in as long as the shelf slides out.
    game.advanceSeconds(BakingStation::kDoughAfter);
    EXPECT_EQ(info("screen/aluat")["x"], BakingStation::kDoughX);
}

// The hint shows when the shelf has arrived, unless the tin already rides on the cursor.
TEST_F(BakingTest, TheShelfHintShowsOnlyWhenTheShelfHasArrivedWithItsTin) {
    for (bool takenOnTheWay : {false, true}) {
        SCOPED_TRACE(takenOnTheWay ? "tin taken on the way" : "tin left on the shelf");
        open();
        game.advanceSeconds(BakingStation::kShelfSlide - 0.5);
        if (takenOnTheWay) {
            ASSERT_TRUE(game.pressAndMove("screen/tavi/tava_1", "screen/table"));
        }
        EXPECT_FALSE(visible("screen/hint_tava"));
        game.advanceSeconds(0.6);
        EXPECT_EQ(visible("screen/hint_tava"), !takenOnTheWay);
        ASSERT_TRUE(game.carry(takenOnTheWay ? "screen/table" : "screen/tavi/tava_1", "screen/body/hitZone"));
        EXPECT_FALSE(visible("screen/hint_tava"));
        EXPECT_FALSE(info("screen/hint_tava")["playing"].get<bool>());
        game.stop();
    }
}

TEST_F(BakingTest, OffDoesNothingUntilTheWarning) {
    open();
    closeOven();
    EXPECT_FALSE(visible("screen/hint_2"));
    EXPECT_TRUE(visible("screen/hint_3"));
    ASSERT_TRUE(game.tap("screen/On"));
    EXPECT_TRUE(field("ovenOn").get<bool>());
    EXPECT_TRUE(info("screen/icon")["playing"].get<bool>());
    EXPECT_FALSE(visible("screen/hint_3"));
    // The door shut once stays shut: pressing it again offers nothing.
    ASSERT_TRUE(game.tap("screen/door"));
    EXPECT_FALSE(visible("screen/hint_3"));
    tvx::Clip* door = game.screen().find("door")->asClip();
    EXPECT_EQ(door->currentFrame(), door->frameOfLabel("Open") - 1);  // where the closing rests
    heard();

    // A few frames short of the warning (the taps above took four).
    game.advanceSeconds(BakingStation::kWarningAfter - 0.3);
    ASSERT_TRUE(game.tap("screen/Off"));
    EXPECT_EQ(cook().oven(), BakingStation::Oven::Heating);
    EXPECT_TRUE(info("screen/icon")["playing"].get<bool>());
    EXPECT_FALSE(visible("screen/hint_4"));
    EXPECT_TRUE(heard().empty());

    game.advanceSeconds(0.2);
    EXPECT_EQ(cook().oven(), BakingStation::Oven::Warned);
    EXPECT_TRUE(visible("screen/hint_4"));
    EXPECT_EQ(heard(), std::vector<std::string>{"Oven"});
    ASSERT_TRUE(game.tap("screen/Off"));
    EXPECT_EQ(cook().oven(), BakingStation::Oven::Baked);
    EXPECT_EQ(heard(), std::vector<std::string>{"Boil2"});
}

// Each product kind draws its own tin and leaves for its own decoration 2 s after a good bake.
TEST_F(BakingTest, ABakedCakeOrCupcakeGoesOnToItsDecoration) {
    struct Case {
        int recipe, tin, emptyCursor, filledCursor, next;
    };
    for (Case c : {Case{1, 1, 1, 11, frames::CakeDeco}, Case{9, 9, 9, 19, frames::CakeDeco},
                   Case{4, 10, 20, 21, frames::CupcakeDeco}, Case{7, 10, 20, 21, frames::CupcakeDeco}}) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe));
        open(c.recipe);
        EXPECT_EQ(frame("screen/tavi/tava_1"), c.tin);
        game.advanceSeconds(BakingStation::kShelfSlide);
        ASSERT_TRUE(game.pressAndMove("screen/tavi/tava_1", "screen/table"));
        EXPECT_EQ(frame("screen/mouseC"), c.emptyCursor);
        ASSERT_TRUE(game.carry("screen/table", "screen/body/hitZone"));
        EXPECT_EQ(frame("screen/body"), c.tin);
        game.advanceSeconds(BakingStation::kDoughAfter + BakingStation::kShelfSlide);
        ASSERT_TRUE(game.pressAndMove("screen/aluat", "screen/table"));
        EXPECT_EQ(frame("screen/mouseC"), BakingStation::kDoughCursor);
        ASSERT_TRUE(game.carry("screen/table", "screen/body/hitZone"));
        EXPECT_TRUE(info("screen/body/anim")["playing"].get<bool>());
        game.advanceSeconds(BakingStation::kPouring);
        ASSERT_TRUE(game.pressAndMove("screen/body", "screen/table"));
        EXPECT_EQ(frame("screen/mouseC"), c.filledCursor);
        ASSERT_TRUE(game.carry("screen/table", "screen/dropZone"));
        EXPECT_EQ(frame("screen/bakeCake"), c.tin);
        EXPECT_EQ(frame("screen/bakeCake/#0"), 1);
        EXPECT_EQ(heard(), std::vector<std::string>{"Obj1"});
        ASSERT_TRUE(game.tap("screen/door"));

        bake(BakingStation::kWarningAfter + 1);
        EXPECT_TRUE(field("baked").get<bool>());
        EXPECT_EQ(frame("screen/bakeCake/#0"), 2);
        EXPECT_FALSE(visible("screen/burned"));
        EXPECT_EQ(frame("screen/heat"), 1);
        game.advanceSeconds(BakingStation::kBakedLeave - 0.1);
        EXPECT_EQ(game.hostFrame(), frames::Baking);
        game.advanceSeconds(0.2);
        EXPECT_EQ(game.hostFrame(), c.next);
        game.stop();
    }
}

// The timer runs 9.5 s: "Off" in its last moments still bakes, once it stands on its last frame the cake
// burns.
TEST_F(BakingTest, TheTimerSetsTheMomentTheCakeBurns) {
    for (auto [secondsOn, burns] : {std::pair{9.3, false}, std::pair{9.6, true}}) {
        SCOPED_TRACE(secondsOn);
        open();
        closeOven();
        bake(secondsOn);
        EXPECT_EQ(field("burned").get<bool>(), burns);
        EXPECT_EQ(visible("screen/burned"), burns);
        EXPECT_EQ(frame("screen/bakeCake/#0"), burns ? 1 : 2);
        game.stop();
    }
}

// Away from the game in the middle of a bake, behind the exit question or in the background, for twelve
// seconds: the oven's timer stands still meanwhile and goes on from where it was afterwards.
TEST_F(BakingTest, TheTimerStandsStillBehindTheExitQuestionAndInTheBackground) {
    struct Case {
        bool background;
        double secondsOn;  // of the game's time, the time away left out
        bool burns;
    };
    const Case cases[] = {{false, 9.0, false}, {false, 9.6, true}, {true, 9.0, false}, {true, 9.6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.background ? "background" : "exit question") + ", " + std::to_string(c.secondsOn) +
                     " s on");
        open();
        closeOven();
        ASSERT_TRUE(game.tap("screen/On"));
        game.advanceSeconds(4);
        if (c.background) {
            game.driver().handle({{"cmd", "app"}, {"event", "deactivate"}});
        } else {
            game.driver().key("back", "down");
            game.driver().key("back", "up");
            ASSERT_TRUE(game.screenHost()->exitPop->visible);
        }
        game.advanceSeconds(12);
        EXPECT_FALSE(field("burned").get<bool>());
        if (c.background) game.driver().handle({{"cmd", "app"}, {"event", "activate"}});
        else ASSERT_TRUE(game.tap("host/exitPop/no"));
        game.advanceSeconds(c.secondsOn - 4);
        ASSERT_TRUE(game.tap("screen/Off"));
        EXPECT_EQ(field("burned").get<bool>(), c.burns);
        game.stop();
    }
}

TEST_F(BakingTest, ABurnedCakeStartsTheOvenOverWithTheRawTinInside) {
    open(6);
    closeOven();
    bake(10);
    EXPECT_TRUE(visible("screen/burned"));
    EXPECT_EQ(frame("screen/heat"), 1);
    EXPECT_FALSE(visible("screen/hint_4"));

    // Nothing is offered while the cake smokes; then the door, "On" and "Off" are needed again.
    game.advanceSeconds(BakingStation::kBurnedRestart - 0.2);
    EXPECT_TRUE(visible("screen/burned"));
    EXPECT_FALSE(visible("screen/hint_2"));
    ASSERT_TRUE(game.tap("screen/On"));
    EXPECT_FALSE(field("ovenOn").get<bool>());
    // Told to open again at the restart, the open door does not swing shut and back.
    auto* door = dynamic_cast<OvenDoor*>(game.screen().find("door"));
    ASSERT_NE(door, nullptr);
    for (int i = 0; i < 12; ++i, game.advanceFrames(1))
        EXPECT_EQ(door->currentFrame(), door->totalFrames() - 1) << "frame " << i;  // the opening's rest
    EXPECT_FALSE(visible("screen/burned"));
    EXPECT_TRUE(visible("screen/hint_2"));
    EXPECT_EQ(frame("screen/icon"), 1);
    EXPECT_EQ(frame("screen/bakeCake"), 6);
    EXPECT_EQ(frame("screen/bakeCake/#0"), 1);
    EXPECT_EQ(field("currentStep"), 4);

    ASSERT_TRUE(game.tap("screen/On"));
    EXPECT_FALSE(field("ovenOn").get<bool>());
    ASSERT_TRUE(game.tap("screen/door"));
    EXPECT_TRUE(visible("screen/hint_3"));
    bake(BakingStation::kWarningAfter + 0.5);
    EXPECT_TRUE(field("baked").get<bool>());
    game.advanceSeconds(BakingStation::kBakedLeave + 0.1);
    EXPECT_EQ(game.hostFrame(), frames::CakeDeco);
}

// Leaving by the home button ends the station's sequence: no later step moves the host or plays a sound.
TEST_F(BakingTest, HomeInTheMiddleOfAStepLeavesForTheTitleForGood) {
    for (bool baked : {false, true}) {
        SCOPED_TRACE(baked ? "after a good bake, before moving on" : "while the oven heats");
        open(4);
        closeOven();
        ASSERT_TRUE(game.tap("screen/On"));
        game.advanceSeconds(BakingStation::kWarningAfter - 1);
        if (baked) {
            game.advanceSeconds(1.5);
            ASSERT_TRUE(game.tap("screen/Off"));
            ASSERT_TRUE(field("baked").get<bool>());
        }
        ASSERT_TRUE(game.tap("screen/home"));
        EXPECT_EQ(game.hostFrame(), frames::Title);
        heard();
        game.advanceSeconds(15);
        EXPECT_EQ(game.hostFrame(), frames::Title);
        std::vector<std::string> later = heard();
        for (const char* name : {"Oven", "Boil2", "Obj1"})
            EXPECT_EQ(std::count(later.begin(), later.end(), name), 0) << name;
        game.stop();
    }
}

}  // namespace
