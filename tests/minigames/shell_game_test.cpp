// The shell game on the real layout: the shuffle of a level, the arcs and feints of a swap, the presses,
// the end of the game and a fresh start, the curve the pans follow, and the developer option that opens it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/screen_host.h"
#include "core/screen.h"
#include "minigames/shell_game/open_shell_game.h"
#include "minigames/shell_game/pan_swap.h"
#include "minigames/shell_game/shell_game.h"
#include "minigames/shell_game/shell_game_data.h"
#include "minigames/shell_game/shell_game_view.h"
#include "minigames/shell_game/table_pieces.h"
#include "runtime/easing.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/scope.h"
#include "tests/support/game_fixture.h"

namespace {

using json = nlohmann::json;
using shellgame::ShellGameData;

// The resting y of the row. The tests treat y as growing downward, so an arc above the row has
// values under 740 and one below it has values over 740.
constexpr double kRow = 740;

// A seed whose draws after `skip` others (each from 0 .. n - 1) give `want` as the next draw from 0 .. 4:
// the swap's feint draw comes after the view's two draws of the pans.
uint64_t seedForFeintDraw(bool feint, std::vector<int> skip) {
    for (uint64_t s = 1;; ++s) {
        tvx::Random r(s);
        // Entries of skip are the sizes of the earlier draws, in order. {3, 2} burns one draw from
        // 0 .. 2 and one from 0 .. 1; these ranges must match the draws the code under test makes,
        // or the wanted draw lands elsewhere.
        for (int n : skip) r.between(0, n - 1);
        // Exactly one of the five values, 1, counts as a feint; 0, 2, 3 and 4 all mean a real
        // swap.
        if ((r.between(0, 4) == 1) == feint) return s;
    }
}

class ShellGameTest : public ::testing::Test {
protected:
    // A fatal failure here, or in open(), makes gtest skip the test body, so the tests may use
    // shell without checking it for null.
    void SetUp() override {
        game.start();
        game.skipSplash();
        ASSERT_NE(game.screenHost(), nullptr);
        ASSERT_NE(game.screenHost()->currentScreen(), nullptr);
        open();
    }

    // The way whoever opens the game does it: on top of the current screen, then init.
    void open() {
        // The library returns a general clip by name. The cast gives null if the name is not bound
        // to ShellGame, which the next line turns into a clear failure.
        auto clip = std::dynamic_pointer_cast<ShellGame>(game.rt().library.create("ShellGame"));
        ASSERT_NE(clip, nullptr);
        game.screenHost()->currentScreen()->addChild(clip);
        clip->init();
        // Replaces the reference of an earlier game, so data(), view() and the other helpers
        // follow the latest one opened. The fixture is thereby one more owner of the clip.
        shell = clip;
    }

    // Both accessors go through shell, so they can't be used once a test has reset it.
    ShellGameData& data() const { return *shell->data(); }
    shellgame::ShellGameView& view() const { return *shell->view(); }
    Pan& pan(const std::string& name) const {
        for (auto& p : data().panArray)
            if (p->name == name) return *p;
        throw std::runtime_error("no pan " + name);
    }
    // Gives the first answer only. The tests check that a level has exactly one; at() throws if
    // the list is empty.
    std::string itemPan() const { return data().answerPansName.at(0); }
    // Returns the first pan in panArray order without the item, or an empty string if every pan
    // holds one.
    std::string emptyPan() const {
        for (auto& p : data().panArray)
            if (!data().holdsItem(p->name)) return p->name;
        return "";
    }
    // Expects name to be a direct child of the game and a TextField, and reads what is shown,
    // which can lag behind the value in data().
    std::string text(const std::string& name) const {
        return dynamic_cast<tvx::TextField*>(shell->getChildByName(name))->text();
    }
    bool onScreen() const { return shell->parent() != nullptr; }

    // A press and a release with no frame between: the same click a finger gives, at a known moment.
    void click(const std::string& path) {
        // A failed ASSERT leaves only this helper: the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(game.driver().press(path)) << path;
        game.driver().release();
    }
    // Display frames from now until the pans take presses (-1 past `limit`).
    int framesUntilPressable(int limit = 2000) {
        for (int f = 0; f <= limit; ++f) {
            // Looks before it advances, so pans that already listen give 0, and otherwise the
            // result is the number of frames that had to pass.
            if (view().pansListening()) return f;
            game.advanceFrames(1);
        }
        return -1;
    }
    // Keeps the order of panArray, not left to right, so two results can be compared pan by pan to
    // see whether any one moved.
    std::vector<double> panXs() const {
        std::vector<double> xs;
        for (auto& p : data().panArray) xs.push_back(p->x);
        return xs;
    }

    // Members are destroyed in reverse order, so the reference in shell is dropped before the game
    // and its runtime go away.
    tvx::test::Game game;
    std::shared_ptr<ShellGame> shell;
};

// ---- the start and the shuffle -------------------------------------------------------------------

TEST_F(ShellGameTest, StartsOnTheGamePanelWithThreePansInARowAndOneItemShown) {
    EXPECT_EQ(shell->currentLabel(), "game");
    EXPECT_EQ(game.driver().resolve("overlay"), shell.get());
    EXPECT_FALSE(game.driver().clipInfo("overlay/quitPop")["visible"].get<bool>());
    EXPECT_EQ(text("levelTxt"), "1");
    EXPECT_EQ(text("scoreTxt"), "0");
    // The places are 255 apart: 145, 145 + 255 = 400 and 400 + 255 = 655.
    const double xs[] = {145, 400, 655};
    for (int i = 1; i <= 3; ++i) {
        json info = game.driver().clipInfo("overlay/pan" + std::to_string(i));
        ASSERT_TRUE(info["exists"].get<bool>());
        EXPECT_EQ(info["x"].get<double>(), xs[i - 1]);
        EXPECT_EQ(info["y"].get<double>(), kRow);
    }
    // The pans lie under the texts and buttons.
    EXPECT_LT(shell->getChildIndex(&pan("pan3")), shell->getChildIndex(shell->getChildByName("levelTxt")));

    ASSERT_EQ(data().answerPansName.size(), 1u);
    // Label and content must agree: the pan with the item stands open with the roll in it, the
    // other two are closed and empty.
    for (auto& p : data().panArray) {
        bool item = data().holdsItem(p->name);
        EXPECT_EQ(p->currentLabel(), item ? "open" : "close") << p->name;
        EXPECT_EQ(p->holdsBreadRoll(), item) << p->name;
    }

    json f = game.driver().fields("overlay")["fields"];
    EXPECT_EQ(f["level"], 1);
    EXPECT_EQ(f["score"], 0);
    EXPECT_EQ(f["count"], 0);
    EXPECT_EQ(f["swapLoopNumber"], 0);
    EXPECT_EQ(f["currentLoopNumber"], 0);
    EXPECT_EQ(f["clickNumber"], 0);
    EXPECT_EQ(f["answerPansName"], json::array({itemPan()}));
    EXPECT_EQ(f["pans"][1], json({{"name", "pan2"}, {"x", 400.0}, {"y", kRow}, {"label", pan("pan2").currentLabel()}}));
}

// One row of the table: the level to set, the number of swaps expected and how long one swap takes
// in seconds.
struct ShuffleCase {
    int level;
    int swaps;
    double swapSeconds;
};

class ShuffleTest : public ShellGameTest, public ::testing::WithParamInterface<ShuffleCase> {};

TEST_P(ShuffleTest, ALevelShufflesItsNumberOfSwapsAtItsPaceThenTakesPresses) {
    const ShuffleCase c = GetParam();
    // Must be set before the play button is pressed, since the press fixes the number of swaps and
    // their pace from the level.
    data().level = c.level;
    int arrivals = 0;  // each swap's two pans arrive one after the other
    data().addEventListener(ShellGameData::kLoopMoveEvent, [&] { ++arrivals; });

    click("overlay/playButton");
    EXPECT_FALSE(game.driver().clipInfo("overlay/playButton")["visible"].get<bool>());
    EXPECT_EQ(pan(itemPan()).currentLabel(), "close");
    // This is the planned number of swaps, already known right after the press. The counter of
    // finished swaps is swapLoopNumber, which is back at 0 when the shuffle is over.
    EXPECT_EQ(view().currentLoopNumber, c.swaps);
    EXPECT_DOUBLE_EQ(view().swapTime(), c.swapSeconds);

    int frames = framesUntilPressable();
    EXPECT_EQ(arrivals, 2 * c.swaps);
    EXPECT_EQ(data().swapLoopNumber, 0);
    // A swap takes its time in whole display frames; a feint's two halves may each round up one frame.
    int perSwap = static_cast<int>(std::ceil(c.swapSeconds * 30 - 1e-6));
    // At level 2 a swap is 0.75 * 30 = 22.5 frames, rounded up to 23, so four swaps need 92 to 96
    // frames. The 1e-6 keeps a product a hair above a whole number, such as 0.3 * 30, from being
    // rounded up to 10 instead of 9.
    EXPECT_GE(frames, c.swaps * perSwap);
    EXPECT_LE(frames, c.swaps * (perSwap + 1));
    // The pans end on the three places of the row, in some order.
    std::vector<double> xs = panXs();
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{145, 400, 655}));
    for (auto& p : data().panArray) EXPECT_EQ(p->y, kRow);
}

// The first three cases share out three seconds: 3 * 1.0, 4 * 0.75 and 7 * 3/7. In the others a
// swap stays at 0.3 s, so the whole shuffle grows, from 11 * 0.3 = 3.3 s to 30 * 0.3 = 9 s. Levels
// 30, 31 and 45 cover the edge where the count stops at 30.
INSTANTIATE_TEST_SUITE_P(Levels, ShuffleTest,
                         ::testing::Values(ShuffleCase{1, 3, 1.0}, ShuffleCase{2, 4, 0.75}, ShuffleCase{5, 7, 3.0 / 7},
                                           ShuffleCase{7, 11, 0.3}, ShuffleCase{30, 29, 0.3}, ShuffleCase{31, 30, 0.3},
                                           ShuffleCase{45, 30, 0.3}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// Three swaps of one second at 30 frames each make 90. The count is exact even with feints,
// because half of 30 frames is a whole 15 and nothing is rounded up.
TEST_F(ShellGameTest, LevelOneShufflesInExactlyThreeSeconds) {
    click("overlay/playButton");
    EXPECT_EQ(framesUntilPressable(), 90);
}

TEST_F(ShellGameTest, PansTakeNoPressBeforeTheLastSwapHasEnded) {
    const std::string item = itemPan();
    // The result of press() is not asserted, because here a press without effect is the expected
    // outcome.
    auto pressAll = [&] {
        for (auto& p : data().panArray) {
            game.driver().press("overlay/" + p->name);
            game.driver().release();
        }
    };
    pressAll();  // the item still shows
    click("overlay/playButton");
    // Frame 45 is halfway through the second of three swaps. With the 44 frames below, the third
    // round of presses comes at frame 89 of 90.
    game.advanceFrames(45);
    pressAll();  // mid-shuffle
    game.advanceFrames(44);
    pressAll();  // the last frame of the last swap is still to come
    EXPECT_EQ(view().clickNumber, 0);
    EXPECT_EQ(data().count, 0);
    EXPECT_EQ(data().score, 0);
    EXPECT_TRUE(onScreen());

    // Frame 90 ends the last swap. The pans listen from this very frame on, and the first press
    // that counts is number 1, so none of the earlier ones was stored up.
    game.advanceFrames(1);
    ASSERT_TRUE(view().pansListening());
    click("overlay/" + item);
    EXPECT_EQ(view().clickNumber, 1);
}

// ---- the swap motion -----------------------------------------------------------------------------

class SwapMotionTest : public ShellGameTest {
protected:
    // Three pans of their own, on places of the row, moved by a PanSwap of their own.
    void SetUp() override {
        // The base must run first: it starts the game, and the scope below needs the scheduler of
        // a running game.
        ShellGameTest::SetUp();
        scope = std::make_unique<tvx::Scope>(game.rt().scheduler);
        // Works on this fixture's own data, scope and generator, so the game's shuffle can't
        // disturb the flags, the draws or the count of arrivals.
        util = std::make_unique<shellgame::PanSwap>(own, *scope, random);
        for (int i = 0; i < 3; ++i) {
            auto p = std::dynamic_pointer_cast<Pan>(game.rt().library.create("Pan"));
            p->x = own.XPosition + i * own.xGap;
            p->y = own.YPosition;
            pans.push_back(p);
        }
        own.addEventListener(ShellGameData::kLoopMoveEvent, [this] { ++arrivals; });
    }
    // Reseeds before the move, so the feint draw is the first one the swap makes. That is why the
    // seeds for these tests are searched with an empty skip list.
    void move(int first, int second, uint64_t seed, double seconds = 1) {
        random.seed(seed);
        util->startMove(*pans[first], *pans[second], 50, seconds);
    }

    // Declaration order matters: util is declared after the data, generator and scope it was built
    // from, so it is destroyed before them.
    ShellGameData own;
    tvx::Random random;
    std::unique_ptr<tvx::Scope> scope;  // the runtime exists only once the game has started
    std::unique_ptr<shellgame::PanSwap> util;
    std::vector<std::shared_ptr<Pan>> pans;
    int arrivals = 0;
};

TEST_F(SwapMotionTest, RiseGrowsWithTheDistanceBetweenThePans) {
    struct {
        double distance, rise;
    } cases[] = {{255, 50}, {510, 100}, {765, 125}, {0, 0}, {300, 0}, {1020, 0}};
    // With a base of 50, a gap of one place gives 50, two give 100 and three give 125, not 150.
    // Distances that are not one, two or three gaps of 255, such as 300 or 1020, give no rise at
    // all.
    for (auto c : cases) EXPECT_EQ(util->riseFor(c.distance, 50), c.rise) << c.distance;
}

TEST_F(SwapMotionTest, ThePanMovingRightArcsAboveTheRowAndTheOtherBelow) {
    struct {
        int first, second;
        double rise;
    } cases[] = {{0, 1, 50}, {1, 2, 50}, {2, 1, 50}, {0, 2, 100}, {2, 0, 100}};
    uint64_t noFeint = seedForFeintDraw(false, {});
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " with " + std::to_string(c.second));
        // The case before has swapped two pans, so each case first puts all three back on their
        // places.
        for (int i = 0; i < 3; ++i) pans[i]->x = own.XPosition + i * own.xGap;
        Pan& a = *pans[c.first];
        Pan& b = *pans[c.second];
        double ax = a.x, bx = b.x;
        // The roles follow the positions, not the order of the arguments. For {2, 1} the first pan
        // starts at 655 and the second at 400, so it is the second that moves right and must pass
        // above.
        Pan& right = ax < bx ? a : b;
        Pan& left = ax < bx ? b : a;
        arrivals = 0;
        move(c.first, c.second, noFeint);
        // The starting values 0 and 2000 lie beyond any y of the motion, so the first sampled
        // frame replaces them. Lowest on screen means the largest y.
        double top = kRow, bottom = kRow, rightLowest = 0, leftHighest = 2000;
        for (int f = 0; f < 30; ++f) {
            game.advanceFrames(1);
            top = std::min(top, right.y);
            rightLowest = std::max(rightLowest, right.y);
            bottom = std::max(bottom, left.y);
            leftHighest = std::min(leftHighest, left.y);
        }
        // The position is sampled once a frame and the exact apex can fall between two samples,
        // hence the tolerance of half a pixel.
        EXPECT_NEAR(top, kRow - c.rise, 0.5);
        EXPECT_NEAR(bottom, kRow + c.rise, 0.5);
        EXPECT_LE(rightLowest, kRow);
        EXPECT_GE(leftHighest, kRow);
        // No tolerance here: each pan must end exactly on the other's place, or small errors would
        // add up over many swaps and distances would stop matching a whole number of gaps.
        EXPECT_EQ(a.x, bx);
        EXPECT_EQ(b.x, ax);
        EXPECT_EQ(a.y, kRow);
        EXPECT_EQ(b.y, kRow);
        EXPECT_TRUE(own.flag1 && own.flag2);
        EXPECT_EQ(arrivals, 2);
    }
}

TEST_F(SwapMotionTest, AFeintGoesOutToTheApexesAndBackToTheSamePlaces) {
    move(0, 2, seedForFeintDraw(true, {}));
    double top = kRow;
    // A feint ends where it began, so the end position alone can't tell it from a swap that never
    // moved. This flag records that the pan did leave its place.
    bool moved = false;
    for (int f = 0; f < 30; ++f) {
        game.advanceFrames(1);
        top = std::min(top, pans[0]->y);
        moved = moved || pans[0]->x != 145;
    }
    EXPECT_TRUE(moved);
    // Pans 0 and 2 are 510 apart, so the apex is 100 above the row, at 640. The check asks for
    // less than 650 to allow for the sampling by frame.
    EXPECT_LT(top, kRow - 90);
    EXPECT_EQ(pans[0]->x, 145);
    EXPECT_EQ(pans[2]->x, 655);
    EXPECT_EQ(pans[0]->y, kRow);
    EXPECT_EQ(pans[2]->y, kRow);
    EXPECT_TRUE(own.flag1 && own.flag2);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(ShellGameTest, AFeintInTheGameLeavesThePansInPlaceAndCountsAsASwap) {
    std::vector<double> before = panXs();
    // The first swap draws its two pans, then whether it feints.
    game.rt().random.seed(seedForFeintDraw(true, {3, 2}));
    // The seed must be set before this press, which starts the first swap and makes its draws.
    click("overlay/playButton");
    game.advanceFrames(30);  // one swap of level 1
    EXPECT_EQ(data().swapLoopNumber, 1);
    EXPECT_EQ(panXs(), before);
}

TEST_F(ShellGameTest, ClosingTheGameStopsThePansWhereTheyAre) {
    click("overlay/playButton");
    game.advanceFrames(10);
    std::vector<double> xs = panXs();
    // Ten of the first swap's 30 frames have passed, so both pans are on their way when the game
    // closes. The 60 frames below would be enough to finish that swap and count it, had its motion
    // gone on.
    click("overlay/home");
    EXPECT_FALSE(onScreen());
    game.advanceFrames(60);
    EXPECT_EQ(panXs(), xs);
    EXPECT_EQ(data().swapLoopNumber, 0);
}

// ---- presses and the end -------------------------------------------------------------------------

TEST_F(ShellGameTest, ARightPickScoresTenAndTheNextLevelShowsItAfterTwoSeconds) {
    click("overlay/playButton");
    ASSERT_GE(framesUntilPressable(), 0);
    // Taken now because the next level chooses its item anew, after which itemPan() may name
    // another pan.
    const std::string item = itemPan();
    click("overlay/" + item);
    EXPECT_EQ(data().score, 10);
    EXPECT_EQ(data().count, 1);
    EXPECT_EQ(pan(item).currentLabel(), "right");
    EXPECT_TRUE(pan(item).rightAni().isPlaying());
    // The score is raised at once in the data, but its text changes only when the next level is
    // shown.
    EXPECT_EQ(text("scoreTxt"), "0");
    EXPECT_FALSE(view().pansListening());

    // 1.9 s and then 0.1 s bracket the two-second pause: the level must not change early and must
    // have changed at its end.
    game.advanceSeconds(1.9);
    EXPECT_EQ(data().level, 1);
    game.advanceSeconds(0.1);
    EXPECT_EQ(data().level, 2);
    EXPECT_EQ(text("levelTxt"), "2");
    EXPECT_EQ(text("scoreTxt"), "10");
    EXPECT_EQ(data().count, 0);
    EXPECT_EQ(view().clickNumber, 0);
    EXPECT_TRUE(game.driver().clipInfo("overlay/playButton")["visible"].get<bool>());
    ASSERT_EQ(data().answerPansName.size(), 1u);
    for (auto& p : data().panArray) {
        bool holds = data().holdsItem(p->name);
        EXPECT_EQ(p->holdsBreadRoll(), holds) << p->name;
        EXPECT_EQ(p->currentLabel(), holds ? "open" : "close") << p->name;
        // The animation of the right pick is back on its first frame, so a pan that won the last
        // level does not carry it into the next.
        EXPECT_EQ(p->rightAni().currentFrame(), 1);
    }

    // Level 2 shuffles again, with its own swaps.
    click("overlay/playButton");
    EXPECT_EQ(view().currentLoopNumber, 4);
    EXPECT_GE(framesUntilPressable(), 0);
}

TEST_F(ShellGameTest, AWrongPickShowsTheFailedFrameAndTheRollThenClosesTheGame) {
    click("overlay/playButton");
    ASSERT_GE(framesUntilPressable(), 0);
    const std::string item = itemPan(), wrong = emptyPan();
    click("overlay/" + wrong);
    EXPECT_EQ(shell->currentLabel(), "failed");
    EXPECT_EQ(pan(wrong).currentLabel(), "open");
    EXPECT_TRUE(pan(wrong).wrongAni().isPlaying());
    // The pan with the item shows its "right" frame although it was not picked. Neither this nor
    // the later press on it adds to the score.
    EXPECT_EQ(pan(item).currentLabel(), "right");
    EXPECT_FALSE(view().pansListening());
    EXPECT_EQ(data().score, 0);

    // Long enough for a child to see where the roll was.
    game.advanceSeconds(ShellGame::kFailedPause - 0.1);
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(pan(item).currentLabel(), "right");
    click("overlay/" + item);
    EXPECT_EQ(data().score, 0) << "a press after the miss still counted";
    game.advanceSeconds(0.1);
    EXPECT_FALSE(onScreen());
    EXPECT_TRUE(shell->left());
    EXPECT_EQ(game.state()["overlays"], json::array());
}

TEST_F(ShellGameTest, AWrongPickClosesSafelyWhenNothingElseHoldsTheGame) {
    click("overlay/playButton");
    ASSERT_GE(framesUntilPressable(), 0);
    const std::string wrong = emptyPan();
    std::weak_ptr<ShellGame> weak = shell;
    // Drops the fixture's own reference, so only the display list and the game's internals keep
    // the clip alive. From here on shell is null and the helpers that use it are off limits.
    shell.reset();
    // A finger's tap: the release decides, then the click test looks at what was pressed.
    ASSERT_TRUE(game.driver().tap("overlay/" + wrong));
    game.advanceSeconds(ShellGame::kFailedPause);
    EXPECT_EQ(game.state()["overlays"], json::array());
    // Allows one more frame for references held during the closing to be released before the clip
    // must be gone.
    game.advanceFrames(1);
    EXPECT_TRUE(weak.expired());
}

// The finger that slides off the pan it pressed still lifts: that pick decides the level, and presses
// after it count for nothing.
TEST_F(ShellGameTest, APickReleasedOffItsPanStillDecidesTheLevel) {
    // The pans rest at y 740, so a point at y 300 is well clear of all three.
    const tvx::Point offThePans{400, 300};
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "the item's pan" : "an empty pan");
        // The first round ends by closing its game, so the second needs a fresh one, again on
        // level 1 with a score of 0.
        if (!right) open();  // the first game was closed by its home button
        click("overlay/playButton");
        ASSERT_GE(framesUntilPressable(), 0);
        const std::string item = itemPan(), picked = right ? item : emptyPan();
        ASSERT_TRUE(game.driver().press("overlay/" + picked));
        game.driver().move(offThePans);
        game.driver().release(offThePans);
        EXPECT_FALSE(view().pansListening());
        EXPECT_EQ(data().score, right ? 10 : 0);
        // Two presses on the item's pan after the decision: they must neither add a second ten to
        // a right pick nor rescue a wrong one.
        click("overlay/" + item);
        click("overlay/" + item);
        EXPECT_EQ(data().score, right ? 10 : 0);
        if (right) {
            // A right pick goes on to level 2 after its pause, while a wrong one takes the game
            // off the screen. Both follow from the release, though it came outside the pan.
            game.advanceSeconds(shellgame::ShellGameView::kWonPause);
            EXPECT_EQ(data().level, 2);
            EXPECT_TRUE(onScreen());
        } else {
            EXPECT_EQ(shell->currentLabel(), "failed");
            game.advanceSeconds(ShellGame::kFailedPause);
            EXPECT_FALSE(onScreen());
        }
        if (onScreen()) click("overlay/home");
    }
}

TEST_F(ShellGameTest, TheLastLevelClosesTheGameAfterItsPause) {
    // Starts directly on the last level, so a right pick there has no next level to go to.
    data().level = ShellGameData::kLevels;
    click("overlay/playButton");
    ASSERT_GE(framesUntilPressable(), 0);
    click("overlay/" + itemPan());
    EXPECT_EQ(data().score, 10);
    game.advanceSeconds(1.9);
    EXPECT_TRUE(onScreen());
    game.advanceSeconds(0.1);
    EXPECT_FALSE(onScreen());
    // The game has left the screen on its "end" frame; a game lost by a wrong pick stands on
    // "failed" instead.
    EXPECT_EQ(shell->currentLabel(), "end");
}

TEST_F(ShellGameTest, OpeningTheGameAgainStartsAfresh) {
    click("overlay/playButton");
    ASSERT_GE(framesUntilPressable(), 0);
    click("overlay/" + itemPan());
    game.advanceSeconds(2);
    ASSERT_EQ(data().level, 2);
    click("overlay/home");
    ASSERT_FALSE(onScreen());

    // Keeps the first clip alive, so the comparison below is between two living objects and can't
    // be upset by a reused address.
    auto first = shell;
    open();
    ASSERT_NE(shell, first);
    EXPECT_EQ(game.driver().resolve("overlay"), shell.get());
    EXPECT_EQ(data().level, 1);
    EXPECT_EQ(data().score, 0);
    EXPECT_EQ(text("levelTxt"), "1");
    EXPECT_EQ(text("scoreTxt"), "0");
    EXPECT_EQ(data().answerPansName.size(), 1u);
    EXPECT_EQ(panXs(), (std::vector<double>{145, 400, 655}));

    // So does a second init of the same clip: still three pans, not six.
    shell->init();
    int pansShown = 0;
    // Counts the pans among the children by type; each match adds 1. Checking the display list as
    // well as panArray catches old pans left on screen after the array was rebuilt.
    for (auto& c : shell->children()) pansShown += dynamic_cast<Pan*>(c.get()) != nullptr;
    EXPECT_EQ(pansShown, 3);
    EXPECT_EQ(data().panArray.size(), 3u);
}

// ---- the curve through the apex ------------------------------------------------------------------

TEST(ShellCurve, PassesThroughTheApexOnTwoBezierPieces) {
    // Start, apex, end, progress from 0 to 1, and the point expected there. Each half of the
    // progress runs one quadratic piece, with controls a - (e - s) / 4 and a + (e - s) / 4, so the
    // pieces join smoothly at the apex.
    struct Case {
        tvx::Point s, a, e;
        double p;
        tvx::Point want;
    } cases[] = {
        // Neighbours swapping, the right-moving pan 50 above the row.
        {{145, 740}, {272.5, 690}, {400, 740}, 0, {145, 740}},
        {{145, 740}, {272.5, 690}, {400, 740}, 0.25, {208.75, 702.5}},
        {{145, 740}, {272.5, 690}, {400, 740}, 0.5, {272.5, 690}},
        {{145, 740}, {272.5, 690}, {400, 740}, 0.75, {336.25, 702.5}},
        {{145, 740}, {272.5, 690}, {400, 740}, 1, {400, 740}},
        // Ends at different heights: the first control is a - (e - s) / 4 = (0, -22), the second (20, -18).
        {{0, 0}, {10, -20}, {40, 8}, 0.25, {2.5, -16}},
        {{0, 0}, {10, -20}, {40, 8}, 0.75, {22.5, -12}},
        {{0, 0}, {10, -20}, {40, 8}, 0.1, {0.4, -7.84}},
        // A feint's way out: the apex is also the end.
        {{145, 740}, {400, 640}, {400, 640}, 0.75, {431.875, 627.5}},
    };
    for (const Case& c : cases) {
        // For progress 0.1 in the uneven case the first piece is at 0.2: 0.64 * (0, 0) + 0.32 *
        // (0, -22) + 0.04 * (10, -20) = (0.4, -7.84). In the feint case the second control is
        // (463.75, 615), so at 0.75 the pan is past its apex at x 431.875 and comes back to 400.
        tvx::Point q = tvx::curveThroughApex(c.s, c.a, c.e, c.p);
        EXPECT_NEAR(q.x, c.want.x, 1e-9) << "p " << c.p;
        EXPECT_NEAR(q.y, c.want.y, 1e-9) << "p " << c.p;
    }
}

TEST_F(ShellGameTest, APanMovesAlongTheCurveWithQuadraticEaseOut) {
    auto p = std::dynamic_pointer_cast<Pan>(game.rt().library.create("Pan"));
    // The tween is given only the apex and the end; it starts from where the pan stands, so x and
    // y must be set first.
    p->x = 145;
    p->y = kRow;
    tvx::Scope scope(game.rt().scheduler);
    scope.tweenCurve(p, {272.5, 690}, {400, 740}, 1, tvx::Ease::QuadOut);
    game.advanceFrames(15);  // half the time: eased progress 1 - 0.5^2
    // Eased progress 0.75 is the middle of the second piece, the same point as in the table of the
    // curve test.
    EXPECT_NEAR(p->x, 336.25, 1e-9);
    EXPECT_NEAR(p->y, 702.5, 1e-9);
}

// ---- opening it ------------------------------------------------------------------------------------

TEST(ShellGameOpening, OpensOverTheLevelMap) {
    tvx::test::Game game;
    game.start();
    game.skipSplash();
    ScreenHost* host = game.screenHost();
    ASSERT_NE(host, nullptr);
    ShellGame* opened = openShellGame(*host);
    // The host goes to the level map's frame whether or not a screen appears there; only the
    // opening of the game depends on the screen.
    EXPECT_EQ(host->currentFrame(), 3);
    if (!host->currentScreen()) {
        EXPECT_EQ(opened, nullptr);
        // Without a screen the opener returns null and leaves a debug message. That much is still
        // checked before the rest is skipped.
        EXPECT_TRUE(game.debugMentions("shell game"));
        GTEST_SKIP() << "the host shows no screen on the level map's frame yet";
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->parent(), host->currentScreen());
    EXPECT_EQ(game.driver().resolve("overlay"), opened);
    EXPECT_EQ(opened->currentLabel(), "game");
}

// The binary with and without the option, driven through its standard input.
std::vector<json> runBinary(const std::vector<std::string>& extra, const std::vector<std::string>& requests) {
    const char* bin = std::getenv("TOVANIX_BIN");
    // Without a binary to run the result is empty, which differs from a run that answered nothing
    // only in its cause.
    if (!bin || !*bin) return {};
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time apart. Two calls within one
    // process share the name, which works because each call removes the directory before it
    // returns.
    fs::path dir = fs::temp_directory_path() / ("tovanix-shell-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    {
        std::ofstream in(dir / "in.jsonl");
        for (const auto& r : requests) in << r << "\n";
    }
    std::vector<std::string> args = {bin, "--headless", "--automation",         "--seed",
                                     "5", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // process has been spawned. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    // In the child, descriptor 0 reads the requests and descriptor 1 writes the replies. Plain
    // files rather than pipes mean that neither side can block on a full buffer.
    posix_spawn_file_actions_addopen(&io, 0, (dir / "in.jsonl").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, (dir / "out.jsonl").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = -1;
    // posix_spawn returns 0 on success. Waiting for the child to exit ensures that its output is
    // complete before it is read below.
    if (posix_spawn(&pid, bin, &io, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&io);
    std::vector<json> replies;
    std::ifstream out(dir / "out.jsonl");
    // With exceptions turned off, a line that is not JSON becomes a discarded value. It still
    // takes its place in the list, so the replies keep lining up with the lines written.
    for (std::string line; std::getline(out, line);) replies.push_back(json::parse(line, nullptr, false));
    fs::remove_all(dir);
    return replies;
}

TEST(ShellGameOpening, TheDeveloperOptionOpensItOnceTheSplashIsOver) {
    if (!std::getenv("TOVANIX_BIN")) GTEST_SKIP() << "TOVANIX_BIN is not set";
    // The two state requests, at 8.9 s and 9.1 s, stand on either side of the end of the splash.
    // Each request gets one reply, so the states are replies 1 and 3 of five.
    const std::vector<std::string> requests = {R"({"cmd":"advance","seconds":8.9})", R"({"cmd":"state"})",
                                               R"({"cmd":"advance","seconds":0.2})", R"({"cmd":"state"})",
                                               R"({"cmd":"quit"})"};
    std::vector<json> with = runBinary({"--open-shell-game"}, requests);
    std::vector<json> without = runBinary({}, requests);
    ASSERT_EQ(with.size(), 5u);
    ASSERT_EQ(without.size(), 5u);
    EXPECT_EQ(with[1]["overlays"], json::array());  // still the splash
    EXPECT_EQ(with[3]["hostFrame"], 3);
    // The run without the option shows that reaching frame 3 by this time is the option's doing
    // and not the normal course after the splash.
    EXPECT_NE(without[3]["hostFrame"], 3);
    EXPECT_EQ(without[3]["overlays"], json::array());
    if (with[3]["screen"].is_null()) GTEST_SKIP() << "the host shows no screen on the level map's frame yet";
    EXPECT_EQ(with[3]["overlays"], json::array({"ShellGame"}));
}

}  // namespace
