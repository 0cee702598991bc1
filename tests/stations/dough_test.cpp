// The dough station on the real layout: only the ingredient due reacts and none while the bowl animation
// plays, which ingredients come back to the table, the sound of each step and its delay, the fruit choice a
// second after the last frame, and the way home with nothing of the station acting afterwards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/runtime.h"
#include "stations/dough/dough_clips.h"
#include "stations/dough/dough_station.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace tvx::test {
namespace {

using json = nlohmann::json;
constexpr double kFrame = 1.0 / 30;

class DoughTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.startAt(frames::Dough);
        ASSERT_EQ(game.screen().screenClass(), "DoughStation");
    }

    static std::string item(int n) { return "screen/item_" + std::to_string(n); }
    json clip(const std::string& path) { return game.driver().clipInfo(path); }
    bool visible(const std::string& path) { return clip(path)["visible"].get<bool>(); }
    int step() { return game.fields()["currentStep"].get<int>(); }
    bool carrying() { return game.fields()["stepActive"].get<bool>(); }
    bool bowlPlaying() { return clip("screen/mainAnimation")["playing"].get<bool>(); }
    int bowlFrame() { return clip("screen/mainAnimation")["frame"].get<int>(); }
    double now() { return game.rt().scheduler.now(); }

    // Presses ingredient n and moves the finger onto the bowl, then lifts it once the bowl has taken the
    // ingredient. The game time of the frame in which the bowl took it, or -1 when it never did.
    double pour(int n) {
        if (!game.pressAndMove(item(n), "screen/dropZone", 0)) return -1;
        for (int i = 0; i < 5; ++i) {
            game.advanceFrames(1);
            if (!carrying()) {
                double at = now();
                game.release();
                return at;
            }
        }
        game.release();
        return -1;
    }

    // Runs the bowl animation to its next stop.
    void waitForBowl() {
        for (int i = 0; i < 300 && bowlPlaying(); ++i) game.advanceFrames(1);
        ASSERT_FALSE(bowlPlaying());
    }

    void pourAll() {
        for (int n = 1; n <= DoughStation::kIngredients; ++n) {
            ASSERT_GT(pour(n), 0) << "ingredient " << n;
            waitForBowl();
        }
    }

    // Taps every ingredient on the table except `except`; none may start a carry or leave the table.
    void tapOthers(int except, const std::string& when) {
        for (int n = 1; n <= DoughStation::kIngredients; ++n) {
            if (n == except || !visible(item(n))) continue;
            ASSERT_TRUE(game.tap(item(n)));
            game.advanceFrames(1);
            EXPECT_FALSE(carrying()) << when << ": ingredient " << n << " reacted";
            EXPECT_TRUE(visible(item(n))) << when << ": ingredient " << n << " left the table";
            EXPECT_FALSE(visible("screen/mouseC")) << when << ": ingredient " << n << " is on the cursor";
        }
    }

    // Effects heard since the last call (the music left out), with their game times.
    std::vector<json> heard() {
        std::vector<json> all = game.events("sounds");
        std::vector<json> out;
        for (size_t i = seen_; i < all.size(); ++i)
            if (all[i].value("name", "") != "Music") out.push_back(all[i]);
        seen_ = all.size();
        return out;
    }

    StationGame game;

private:
    size_t seen_ = 0;
};

TEST_F(DoughTest, OnlyTheIngredientDueReactsAndNoneWhileTheBowlAnimationPlays) {
    for (int s = 1; s <= DoughStation::kIngredients; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        ASSERT_EQ(step(), s);
        for (const char* h : {"hint_main", "hint_1", "hint_2", "hint_3", "hint_4", "hint_5", "hint_6"})
            EXPECT_EQ(visible(std::string("screen/hints/") + h), h == "hint_" + std::to_string(s)) << h;
        tapOthers(s, "waiting");

        ASSERT_TRUE(game.press(item(s)));
        ASSERT_TRUE(carrying());
        EXPECT_FALSE(visible(item(s)));
        EXPECT_TRUE(visible("screen/mouseC"));
        EXPECT_EQ(clip("screen/mouseC")["frame"], s + 1);
        EXPECT_TRUE(visible("screen/hints/hint_main"));
        EXPECT_FALSE(visible("screen/hints/hint_" + std::to_string(s)));
        if (s == 4 || s == 5) {
            // The first egg is carried tilted, ready to crack; the second upright.
            json egg = clip("screen/mouseC/item_4_2");
            EXPECT_DOUBLE_EQ(egg["rotation"].get<double>(), s == 4 ? -34 : 0);
            EXPECT_DOUBLE_EQ(egg["x"].get<double>(), 0.75);
        }
        game.release();
        EXPECT_TRUE(carrying()) << "lifting the finger does not end the carry";

        ASSERT_TRUE(game.driver().move("screen/dropZone"));
        game.advanceFrames(2);
        ASSERT_FALSE(carrying());
        EXPECT_FALSE(visible("screen/mouseC"));
        EXPECT_FALSE(visible("screen/hints/hint_main"));
        ASSERT_TRUE(bowlPlaying());
        tapOthers(0, "bowl playing");
        EXPECT_TRUE(bowlPlaying());
        EXPECT_EQ(step(), s) << "no step was offered during the animation";
        waitForBowl();
    }
    EXPECT_EQ(bowlFrame(), DoughBowlAnimation::kLastFrame);
}

TEST_F(DoughTest, FlourSugarPowderAndMilkComeBackTheEggsDoNot) {
    struct Back {
        bool shown;
        int frame;  // the clip's frame once back
    };
    const Back expected[] = {{true, 2}, {true, 2}, {true, 2}, {false, 2}, {false, 2}, {true, 1}};
    const int stops[] = {44, 87, 114, 152, 190, 219};
    for (int s = 1; s <= DoughStation::kIngredients; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        ASSERT_GT(pour(s), 0);
        waitForBowl();
        EXPECT_EQ(bowlFrame(), stops[s - 1]);
        EXPECT_EQ(visible(item(s)), expected[s - 1].shown);
        EXPECT_EQ(clip(item(s))["frame"], expected[s - 1].frame);
        EXPECT_FALSE(clip(item(s))["playing"].get<bool>());
        EXPECT_EQ(clip("screen/mouseC")["frame"], s < 6 ? 1 : 7) << "the cursor is reset when a stretch ends";
    }
}

TEST_F(DoughTest, EachStepSoundsAfterItsDelay) {
    struct Sound {
        const char* name;  // nullptr: silent
        double delay;
    };
    const Sound expected[] = {{"Flour", 0.5}, {"Flour", 0.5}, {nullptr, 0},
                              {"Egg1", 0.3},  {"Egg2", 0.3},  {"Milk", 0.3}};
    heard();
    for (int s = 1; s <= DoughStation::kIngredients; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        double touched = pour(s);
        ASSERT_GT(touched, 0);
        waitForBowl();
        std::vector<json> got = heard();
        if (!expected[s - 1].name) {
            EXPECT_TRUE(got.empty()) << got.front().dump();
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]["name"], expected[s - 1].name);
        double late = got[0]["t"].get<double>() - touched;
        EXPECT_GE(late, expected[s - 1].delay - 1e-9);
        EXPECT_LE(late, expected[s - 1].delay + kFrame + 1e-9);
    }
}

TEST_F(DoughTest, TheFruitChoiceFollowsOneSecondAfterTheLastFrameAndTheMilkStaysStill) {
    for (int n = 1; n < DoughStation::kIngredients; ++n) {
        ASSERT_GT(pour(n), 0);
        waitForBowl();
    }
    ASSERT_GT(pour(6), 0);
    waitForBowl();
    ASSERT_EQ(bowlFrame(), DoughBowlAnimation::kLastFrame);
    double ended = now();
    heard();

    // The milk is back on the table, but the level is done: it starts no second pour.
    ASSERT_TRUE(visible(item(6)));
    ASSERT_TRUE(game.pressAndMove(item(6), "screen/dropZone"));
    game.release();
    EXPECT_FALSE(carrying());
    EXPECT_TRUE(visible(item(6)));

    while (now() < ended + 1 - kFrame / 2) {
        ASSERT_EQ(game.hostFrame(), frames::Dough) << "at " << now() - ended << " s";
        game.advanceFrames(1);
    }
    game.advanceFrames(1);
    EXPECT_EQ(game.hostFrame(), frames::Fruit);
    EXPECT_TRUE(heard().empty());
}

TEST_F(DoughTest, HomeLeadsToTheTitleAndNothingOfTheStationActsAfterwards) {
    struct Case {
        const char* when;
        int poured;  // ingredients in before home is pressed
        bool waitForStop;
    };
    const Case cases[] = {
        {"flour sound pending, bowl playing", 1, false},
        {"in the second before the fruit choice", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        game.stop();
        game.startAt(frames::Dough);
        for (int n = 1; n <= c.poured; ++n) {
            ASSERT_GT(pour(n), 0);
            if (n < c.poured || c.waitForStop) waitForBowl();
        }
        heard();
        ASSERT_TRUE(game.tap("screen/home"));
        ASSERT_EQ(game.hostFrame(), frames::Title);
        game.advanceSeconds(3);
        EXPECT_EQ(game.hostFrame(), frames::Title);
        for (const json& e : heard()) EXPECT_EQ(e["name"], "Title") << e.dump();
    }
}

}  // namespace
}  // namespace tvx::test
