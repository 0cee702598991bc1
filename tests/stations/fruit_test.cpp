// The fruit station on the real layout: the locked fruits and their purchase, one fruit per order, the
// chosen fruit recorded at pick-up, the two cuts with the knife, the shelf arrows, the way on to the
// mixing and the home button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "runtime/clip.h"
#include "stations/fruit/fruit_cut.h"
#include "stations/fruit/fruit_station.h"
#include "stations/route.h"
#include "stations/unlock_table.h"
#include "tests/support/station_fixture.h"

namespace {

using json = nlohmann::json;
using tvx::test::StationGame;

class FruitTest : public ::testing::Test {
protected:
    // The station with `coins` in the purse, the shelf slid in.
    void open(double coins = 20) {
        if (!game.running()) game.start();
        game.skipSplash();
        ScreenHost& h = *game.screenHost();
        h.totalMoney = coins;
        h.saveCookies();
        game.show(frames::Fruit);
        ASSERT_EQ(game.screen().screenClass(), "FruitStation");
        game.advanceSeconds(FruitStation::kSlideIn);
    }
    FruitStation& dog() { return game.screenAs<FruitStation>(); }
    static std::string item(int n) { return "screen/item_container/item_" + std::to_string(n); }
    static std::string lock(int flag) { return "screen/item_container/lock_" + std::to_string(flag); }
    json info(const std::string& path) { return game.driver().clipInfo(path); }
    bool visible(const std::string& path) { return info(path)["visible"].get<bool>(); }
    int frame(const std::string& path) { return info(path)["frame"].get<int>(); }
    std::string anim(int n) { return "screen/anim_container/anim_" + std::to_string(n); }

    // A fruit wholly past an edge of the screen comes in by the arrow towards it, as for a child.
    void bringIn(int n) {
        json b = info(item(n))["bounds"];
        double left = b[0].get<double>(), right = left + b[2].get<double>();
        if (left < 800 && right > 0) return;
        ASSERT_TRUE(game.tap(left >= 800 ? "screen/arrow_left" : "screen/arrow_right"));
        game.advanceSeconds(FruitStation::kStepTime);
    }
    // Fruit n from the shelf onto the board.
    void toBoard(int n) {
        bringIn(n);
        ASSERT_TRUE(game.carry(item(n), "screen/dropZone"));
        ASSERT_TRUE(visible(anim(n)));
    }
    // The knife picked up and brought to the fruit: the next cut starts.
    void cut(int n) {
        ASSERT_TRUE(game.press("screen/knife"));
        EXPECT_EQ(frame("screen/mouseC"), info("screen/mouseC")["totalFrames"].get<int>());
        ASSERT_TRUE(game.driver().move(anim(n) + "/hitZone"));
        game.advanceFrames(2);
        game.release();
    }
    void untilFrame(int n, int f) {
        for (int i = 0; i < 200 && frame(anim(n)) != f; ++i) game.advanceFrames(1);
        ASSERT_EQ(frame(anim(n)), f);
    }
    long heardCount(const std::string& name) {
        std::vector<json> all = game.events("sounds");
        return std::count_if(all.begin(), all.end(), [&](const json& e) { return e.value("name", "") == name; });
    }

    StationGame game;
};

// The shelf's locks are the table's: a press on each locked fruit reaches its own lock, and every other
// fruit can be picked.
TEST_F(FruitTest, TheShelfLocksAreThoseOfTheUnlockTable) {
    open();
    for (const locks::FruitLock& l : locks::kFruitLocks) {
        SCOPED_TRACE("fruit " + std::to_string(l.fruit));
        bringIn(l.fruit);
        ASSERT_TRUE(game.press(item(l.fruit)));
        game.release();
        EXPECT_EQ(dog().currentUnlock(), l.flag);
        EXPECT_EQ(frame("screen/buyPop/fruct"), l.flag);
        EXPECT_EQ(game.screenHost()->fruitSelected, 3) << "a locked fruit was picked";
        dog().popups().buyPop().gotoAndStop(1);
    }
    for (int n = 1; n <= FruitStation::kFruits; ++n) {
        auto locked = [n](const locks::FruitLock& l) { return l.fruit == n; };
        if (std::any_of(std::begin(locks::kFruitLocks), std::end(locks::kFruitLocks), locked)) continue;
        SCOPED_TRACE("fruit " + std::to_string(n));
        game.show(frames::Title);
        open();
        bringIn(n);
        ASSERT_TRUE(game.press(item(n)));
        game.release();
        EXPECT_EQ(game.screenHost()->fruitSelected, n);
        EXPECT_FALSE(visible("screen/buyPop"));
    }
}

TEST_F(FruitTest, ALockedFruitOpensThePurchaseAndFortyCoinsBuyItForGood) {
    const locks::FruitLock locked = locks::kFruitLocks[0];
    struct Case {
        double coins;
        bool bought;
    };
    for (Case c : {Case{kFruitCost - 1, false}, Case{kFruitCost, true}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        game.stop();
        open(c.coins);
        ASSERT_TRUE(game.press(item(locked.fruit)));
        game.release();
        ASSERT_TRUE(visible("screen/buyPop"));
        EXPECT_EQ(game.fields()["currentUnlock"], locked.flag);
        EXPECT_FALSE(visible("screen/mouseC"));
        game.advanceSeconds(0.5);  // the popup opens
        ASSERT_TRUE(game.press("screen/buyPop/buy"));
        game.release();

        ScreenHost& h = *game.screenHost();
        EXPECT_EQ(h.unlockArray[locked.flag] != 0, c.bought);
        EXPECT_EQ(h.totalMoney, c.bought ? 0 : c.coins);
        EXPECT_EQ(visible(lock(locked.flag)), !c.bought);
        EXPECT_EQ(visible("screen/choosePop"), !c.bought);
        EXPECT_EQ(info("screen/coin_txt")["text"], c.bought ? "0" : "39");
        if (!c.bought) continue;

        // Pickable at once, then on a later visit and after a restart, by the same flag.
        ASSERT_TRUE(game.press(item(locked.fruit)));
        EXPECT_EQ(h.fruitSelected, locked.fruit);
        game.release();
        for (bool restart : {false, true}) {
            SCOPED_TRACE(restart ? "after a restart" : "next visit");
            if (restart) game.reopen();
            else game.show(frames::Title);
            open(0);
            EXPECT_FALSE(visible(lock(locked.flag)));
            EXPECT_EQ(game.screenHost()->unlockArray[locked.flag], 1);
            for (const locks::FruitLock& other : locks::kFruitLocks)
                EXPECT_EQ(visible(lock(other.flag)), other.flag != locked.flag);
            game.screenHost()->fruitSelected = 3;
            ASSERT_TRUE(game.press(item(locked.fruit)));
            EXPECT_EQ(game.screenHost()->fruitSelected, locked.fruit);
            game.release();
        }
    }
}

// The ad glue and the minigames reach this screen through the host's dispatch rule.
TEST_F(FruitTest, TheVideoRewardIsPaidOnThisScreen) {
    open(20);
    RewardHooks* hooks = game.screenHost()->rewardScreen();
    ASSERT_EQ(hooks, static_cast<RewardHooks*>(&dog()));
    hooks->giveAdReward();
    game.advanceSeconds(0.6);
    EXPECT_EQ(game.screenHost()->totalMoney, 40);
    EXPECT_EQ(info("screen/coin_txt")["text"], "40");
}

TEST_F(FruitTest, TheFruitIsChosenAtPickUpAndNoOtherFollows) {
    open();
    ASSERT_TRUE(game.pressAndMove(item(2), item(5)));
    EXPECT_EQ(game.screenHost()->fruitSelected, 2);
    EXPECT_EQ(game.fields()["currentItem"], "item_2");
    EXPECT_TRUE(game.fields()["stepActive"].get<bool>());
    EXPECT_FALSE(visible(item(2)));
    EXPECT_TRUE(visible(item(5)));
    EXPECT_TRUE(visible("screen/mouseC"));
    EXPECT_EQ(frame("screen/mouseC"), 3);
    EXPECT_FALSE(visible(anim(2)));
    game.release();

    // Another fruit, before and after the board: nothing moves.
    for (bool onBoard : {false, true}) {
        SCOPED_TRACE(onBoard ? "fruit on the board" : "fruit carried");
        if (onBoard) {
            ASSERT_TRUE(game.driver().move("screen/dropZone"));
            game.advanceFrames(2);
            EXPECT_TRUE(visible(anim(2)));
            EXPECT_FALSE(visible("screen/mouseC"));
            EXPECT_FALSE(visible("screen/hintFruit"));
            EXPECT_TRUE(visible("screen/hintKnife"));
        }
        ASSERT_TRUE(game.press(item(4)));
        game.release();
        EXPECT_TRUE(visible(item(4)));
        EXPECT_EQ(game.screenHost()->fruitSelected, 2);
        EXPECT_EQ(game.fields()["currentItem"], "item_2");
    }
    EXPECT_FALSE(visible(anim(4)));
}

// The knife cuts twice: it comes back after the first cut, and the mixing follows a second after the
// second one has ended.
TEST_F(FruitTest, TwoCutsWithTheKnifeThenTheMixing) {
    open();
    const int n = 1;
    toBoard(n);
    const long obj = heardCount("Obj1");
    EXPECT_EQ(obj, 2);
    EXPECT_EQ(frame(anim(n)), 1);

    cut(n);
    EXPECT_FALSE(visible("screen/knife"));
    EXPECT_FALSE(visible("screen/hintKnife"));
    EXPECT_TRUE(info(anim(n))["playing"].get<bool>());
    EXPECT_EQ(heardCount("Cut"), 1);
    untilFrame(n, FruitCut::kFirstCutEnd);
    game.advanceFrames(1);
    EXPECT_EQ(frame(anim(n)), FruitCut::kFirstCutEnd) << "the first cut stops on its last frame";
    EXPECT_TRUE(visible("screen/knife"));
    EXPECT_EQ(game.hostFrame(), frames::Fruit);

    cut(n);
    untilFrame(n, FruitCut::kSecondCutEnd);
    EXPECT_FALSE(visible("screen/knife"));
    game.advanceSeconds(FruitStation::kForwardDelay - 0.1);
    EXPECT_EQ(game.hostFrame(), frames::Fruit);
    game.advanceSeconds(0.2);
    EXPECT_EQ(game.hostFrame(), frames::Mixing);
    EXPECT_EQ(game.screenHost()->fruitSelected, n);
}

// A knife picked up steps the animation to the frame it stands on before the cut; pressing elsewhere
// while the knife is carried does not start a cut.
TEST_F(FruitTest, TheKnifeReadiesTheFruitAndOnlyTheFruitStartsTheCut) {
    open();
    toBoard(3);
    ASSERT_TRUE(game.pressAndMove("screen/knife", item(1)));
    EXPECT_EQ(frame(anim(3)), FruitCut::kReadyFirst);
    EXPECT_TRUE(visible("screen/hintKnife"));
    game.release();
    game.advanceSeconds(1);
    EXPECT_EQ(frame(anim(3)), FruitCut::kReadyFirst);
    EXPECT_FALSE(info(anim(3))["playing"].get<bool>());
    ASSERT_TRUE(game.driver().move(anim(3) + "/hitZone"));
    game.advanceFrames(2);
    EXPECT_TRUE(info(anim(3))["playing"].get<bool>());
    untilFrame(3, FruitCut::kFirstCutEnd);
    game.release();
    ASSERT_TRUE(game.pressAndMove("screen/knife", item(1)));
    EXPECT_EQ(frame(anim(3)), FruitCut::kReadySecond);
}

// Two stops: the left arrow shows the shelf's far end, the right one brings it back; a press while the
// shelf slides in heads for the far stop and the slide-in does not take it back.
TEST_F(FruitTest, TheArrowsMoveTheShelfBetweenItsTwoStops) {
    open();
    const std::string left = "screen/arrow_left", right = "screen/arrow_right";
    const double home = game.fields()["shelfX"].get<double>();
    EXPECT_TRUE(visible(left));
    EXPECT_FALSE(visible(right));

    ASSERT_TRUE(game.press(left));
    game.release();
    EXPECT_FALSE(visible(left));
    EXPECT_TRUE(visible(right));
    game.advanceSeconds(FruitStation::kStepTime);
    EXPECT_DOUBLE_EQ(game.fields()["shelfX"].get<double>(), home - FruitStation::kShelfStep);
    // The hidden arrow's place takes no step further.
    game.driver().press(tvx::Point{738, 500});
    game.release();
    game.advanceSeconds(FruitStation::kStepTime);
    EXPECT_DOUBLE_EQ(game.fields()["shelfX"].get<double>(), home - FruitStation::kShelfStep);

    ASSERT_TRUE(game.press(right));
    game.release();
    EXPECT_TRUE(visible(left));
    EXPECT_FALSE(visible(right));
    game.advanceSeconds(FruitStation::kStepTime);
    EXPECT_DOUBLE_EQ(game.fields()["shelfX"].get<double>(), home);

    game.stop();
    game.start();
    game.skipSplash();
    game.show(frames::Fruit);
    EXPECT_LT(game.fields()["shelfX"].get<double>(), home - 800) << "the shelf slides in from out of sight";
    game.advanceSeconds(FruitStation::kSlideIn / 4);
    ASSERT_TRUE(game.press(left));
    game.release();
    game.advanceSeconds(FruitStation::kSlideIn * 2);
    EXPECT_DOUBLE_EQ(game.fields()["shelfX"].get<double>(), home - FruitStation::kShelfStep);
}

TEST_F(FruitTest, HomeLeavesForTheTitleAndNothingOfTheStationActsAfterwards) {
    open();
    toBoard(5);
    cut(5);
    untilFrame(5, FruitCut::kFirstCutEnd);
    cut(5);
    untilFrame(5, FruitCut::kSecondCutEnd);
    ASSERT_TRUE(game.tap("screen/home"));
    game.advanceFrames(1);
    EXPECT_EQ(game.hostFrame(), frames::Title);
    const long cuts = heardCount("Cut");
    game.advanceSeconds(5);
    EXPECT_EQ(game.hostFrame(), frames::Title);
    EXPECT_EQ(game.screen().screenClass(), "TitleScreen");
    EXPECT_EQ(heardCount("Cut"), cuts);
    EXPECT_EQ(game.screenHost()->fruitSelected, 5);
}

}  // namespace
