// The frying station on the real layout: each control answers only in its own step and time, the two
// carries land only on their own targets, second presses change nothing, the donut number picks every
// recipe-dependent picture, and the screen leaves for the donut decoration 4 s after the tray is back,
// unless home was pressed first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stations/frying/frying_station.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace {

using json = nlohmann::json;
using tvx::test::StationGame;

class FryingTest : public ::testing::Test {
protected:
    void open(int recipe = 2) {
        game().startAt(frames::Frying, recipe);
        ASSERT_EQ(game().screen().screenClass(), "FryingStation");
    }
    json info(const std::string& name) const { return game().driver().clipInfo("screen/" + name); }
    bool shown(const std::string& name) const { return info(name)["visible"].get<bool>(); }
    int frame(const std::string& name) const { return info(name)["frame"].get<int>(); }
    bool playing(const std::string& name) const { return info(name)["playing"].get<bool>(); }
    std::string phase() const { return game().fields()["phase"].get<std::string>(); }
    // A press and a release on a control, as a child's tap.
    void push(const std::string& name) {
        ASSERT_TRUE(game().press("screen/" + name)) << name;
        game().release();
    }

    // The sequence, one step each.
    void switchOn() { push("intrerupator"); }
    void trayToOil() { ASSERT_TRUE(game().carry("screen/tavaG", "screen/dropZone")); }
    void startFrying() {
        game().advanceSeconds(FryingStation::kOnDelay);
        push("onB");
    }
    void stopFrying() {
        game().advanceSeconds(FryingStation::kOffDelay);
        push("offB");
    }
    void donutsToTray() { ASSERT_TRUE(game().carry("screen/inOil", "screen/tava")); }
    // The first n steps, in their order.
    void playSteps(int n) {
        const std::vector<std::function<void()>> steps = {[this] { switchOn(); }, [this] { trayToOil(); },
                                                          [this] { startFrying(); }, [this] { stopFrying(); },
                                                          [this] { donutsToTray(); }};
        for (int i = 0; i < n; ++i) steps[i]();
    }

    StationGame& game() const { return *game_; }
    void fresh() { game_ = std::make_unique<StationGame>(); }
    void moveTo(const std::string& name) {
        ASSERT_TRUE(game().driver().move("screen/" + name)) << name;
        game().advanceFrames(2);
    }

private:
    std::unique_ptr<StationGame> game_ = std::make_unique<StationGame>();
};

TEST_F(FryingTest, OpensWithOnlyTheSwitchToPressAndEverythingElseStill) {
    open();
    EXPECT_EQ(phase(), "switchOff");
    EXPECT_EQ(game().fields()["currentStepNr"], FryingStation::kToOil);
    EXPECT_EQ(game().fields()["stepActive"], false);
    EXPECT_TRUE(shown("hint_1"));
    EXPECT_TRUE(playing("hint_1"));
    for (int n = 2; n <= 5; ++n) {
        std::string hint = "hint_" + std::to_string(n);
        EXPECT_FALSE(shown(hint)) << hint;
        EXPECT_FALSE(playing(hint)) << hint;
    }
    for (const char* hidden : {"mouseC", "inOil", "endPop", "endBalloons"}) EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_FALSE(playing("endBalloons"));
    EXPECT_EQ(frame("intrerupator"), 1);
    game().advanceSeconds(1);
    EXPECT_EQ(frame("oilOil/bubbling"), 1) << "the oil bubbles only once the fryer is on";
    EXPECT_EQ(frame("timerH"), 1);
    EXPECT_FALSE(info("dropZone")["mouseEnabled"].get<bool>());

    switchOn();
    EXPECT_EQ(phase(), "fryerOn");
    EXPECT_EQ(frame("intrerupator"), 2);
    EXPECT_TRUE(playing("oilOil/bubbling"));
    EXPECT_FALSE(shown("hint_1"));
    EXPECT_FALSE(playing("hint_1"));
    EXPECT_TRUE(shown("hint_2"));
    EXPECT_TRUE(playing("hint_2"));
}

// Presses on the controls of later steps, made before their time, change nothing; the step then still
// works at its time (played on by the other tests).
TEST_F(FryingTest, ControlsPressedBeforeTheirTimeDoNothing) {
    struct Case {
        const char* when;
        int stepsDone;
        double wait;  // seconds after those steps; the presses take 2 frames each
        std::vector<const char*> early;
        const char* phase;
        const char* hiddenHint;  // the next step's hint, not yet due
    };
    const Case cases[] = {
        {"before the switch", 0, 0, {"tavaG", "onB", "offB"}, "switchOff", "hint_2"},
        {"fryer on, tray not yet in the oil", 1, 0, {"onB", "offB"}, "fryerOn", "hint_3"},
        {"donuts in the oil, before 2 s", 2, FryingStation::kOnDelay - 0.3, {"onB", "offB", "inOil"}, "inOil", "hint_3"},
        {"frying, before 10 s", 3, FryingStation::kOffDelay - 0.3, {"offB", "inOil"}, "frying", "hint_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        fresh();
        open();
        playSteps(c.stepsDone);
        game().advanceSeconds(c.wait);
        int timerFrame = frame("timerH");
        for (const char* control : c.early) push(control);
        EXPECT_EQ(phase(), c.phase);
        EXPECT_FALSE(shown("mouseC"));
        EXPECT_FALSE(shown(c.hiddenHint));
        if (c.stepsDone < 3) {
            EXPECT_EQ(frame("timerH"), timerFrame) << "the timer runs only after \"onB\"";
        }
    }
}

TEST_F(FryingTest, EachCarryLandsOnlyOnItsOwnTarget) {
    open();
    switchOn();
    // The raw tray, taken where its own spot lies, ignores the spot and stays on the finger when it is lifted.
    ASSERT_TRUE(game().carry("screen/tavaG", "screen/tava"));
    EXPECT_EQ(phase(), "carryingRaw");
    EXPECT_EQ(game().fields()["stepActive"], true);
    EXPECT_TRUE(shown("mouseC"));
    EXPECT_FALSE(shown("tavaG"));
    EXPECT_FALSE(shown("hint_2"));
    EXPECT_FALSE(playing("hint_2"));
    game().advanceSeconds(1);
    EXPECT_TRUE(shown("mouseC"));
    moveTo("dropZone");
    EXPECT_EQ(phase(), "inOil");
    EXPECT_EQ(game().fields()["stepActive"], false);
    EXPECT_FALSE(shown("mouseC"));
    EXPECT_TRUE(shown("inOil"));

    startFrying();
    stopFrying();
    EXPECT_EQ(game().fields()["currentStepNr"], FryingStation::kToTray);
    // The fried donuts ignore the oil and land only on the tray's spot.
    ASSERT_TRUE(game().carry("screen/inOil", "screen/dropZone"));
    EXPECT_EQ(phase(), "carryingFried");
    EXPECT_TRUE(shown("mouseC"));
    EXPECT_FALSE(shown("inOil"));
    EXPECT_FALSE(shown("tavaG"));
    moveTo("tava");
    EXPECT_EQ(phase(), "done");
    EXPECT_FALSE(shown("mouseC"));
    EXPECT_TRUE(shown("tavaG"));
    EXPECT_EQ(frame("tavaG/donuts"), 2) << "fried donuts on the tray";
}

TEST_F(FryingTest, FryingRunsOnTheFirstOnPressOnlyAndSecondPressesChangeNothing) {
    open();
    playSteps(2);
    startFrying();
    EXPECT_EQ(phase(), "frying");
    EXPECT_TRUE(playing("timerH"));
    EXPECT_FALSE(shown("hint_3"));
    game().advanceSeconds(FryingStation::kHalfFried - 0.1);
    EXPECT_EQ(frame("inOil/donuts"), 1);
    game().advanceSeconds(0.2);
    EXPECT_EQ(frame("inOil/donuts"), 2);
    push("onB");  // a second press, half fried: started over, the donuts would turn half fried again at 8 s
    game().advanceSeconds(FryingStation::kFried - FryingStation::kHalfFried);
    EXPECT_EQ(frame("inOil/donuts"), 3);
    EXPECT_FALSE(shown("hint_4"));
    game().advanceSeconds(FryingStation::kOffDelay - FryingStation::kFried);
    EXPECT_TRUE(shown("hint_4"));
    EXPECT_TRUE(playing("hint_4"));
    EXPECT_EQ(frame("timerH"), info("timerH")["totalFrames"].get<int>()) << "the dial is full when off answers";
    EXPECT_FALSE(playing("timerH"));

    push("offB");
    EXPECT_EQ(phase(), "friedInOil");
    EXPECT_FALSE(shown("hint_4"));
    EXPECT_TRUE(shown("hint_5"));
    push("onB");
    game().advanceSeconds(FryingStation::kOffDelay + 1);
    EXPECT_EQ(frame("inOil/donuts"), 3);
    EXPECT_FALSE(shown("hint_4")) << "a late press on \"onB\" brings back no hint";

    push("inOil");
    EXPECT_FALSE(shown("hint_5"));
    push("offB");
    EXPECT_FALSE(shown("hint_5")) << "a second press on \"offB\" brings back no hint";
    EXPECT_EQ(phase(), "carryingFried");
}

TEST_F(FryingTest, TheDonutNumberPicksTrayOilAndCursorFrames) {
    for (int recipe : {2, 5, 8}) {
        SCOPED_TRACE("recipe " + std::to_string(recipe));
        int donut = donutNumber(recipe);
        fresh();
        open(recipe);
        EXPECT_EQ(frame("tavaG"), donut);
        EXPECT_EQ(frame("tavaG/donuts"), 1);
        EXPECT_EQ(frame("inOil"), donut);
        switchOn();
        ASSERT_TRUE(game().pressAndMove("screen/tavaG", "screen/tava"));
        EXPECT_EQ(frame("mouseC"), 4 + donut);
        game().release();
        moveTo("dropZone");
        startFrying();
        stopFrying();
        ASSERT_TRUE(game().pressAndMove("screen/inOil", "screen/dropZone"));
        EXPECT_EQ(frame("mouseC"), 8 + donut);
        game().release();
    }
}

TEST_F(FryingTest, LeavesForTheDonutDecorationFourSecondsAfterTheTrayWithoutASoundOfItsOwn) {
    open();
    auto sounds = game().events("sounds").size();
    playSteps(5);
    game().advanceSeconds(FryingStation::kLeaveDelay - 0.1);
    EXPECT_EQ(game().hostFrame(), frames::Frying);
    game().advanceSeconds(0.2);
    EXPECT_EQ(game().hostFrame(), frames::DonutDeco);
    EXPECT_EQ(game().events("sounds").size(), sounds);
}

TEST_F(FryingTest, HomeDuringTheLastWaitStaysOnTheLevelMap) {
    open();
    playSteps(5);
    game().advanceSeconds(FryingStation::kLeaveDelay - 1);
    ASSERT_TRUE(game().tap("screen/home"));
    EXPECT_EQ(game().hostFrame(), frames::LevelMap);
    game().advanceSeconds(FryingStation::kLeaveDelay + 2);
    EXPECT_EQ(game().hostFrame(), frames::LevelMap);
    EXPECT_EQ(game().screen().screenClass(), "LevelMap");
}

}  // namespace
