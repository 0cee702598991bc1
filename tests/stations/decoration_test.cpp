// The cake, cupcake and donut decoration screens on the real layout: arrows and scroll limits of every
// category, a reopened category starting its list afresh, the bar's "done" after enough category presses
// and the box two seconds later (not after home), every lock over its item and bought for 40 coins, the
// flag the cake shares with the fruit shelf, the bare product at each visit, and picks drawn at once on the
// product, fitted to the recipe's shape.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "stations/decoration/decoration_stations.h"
#include "stations/fruit/fruit_station.h"
#include "stations/route.h"
#include "stations/unlock_table.h"
#include "tests/support/station_fixture.h"

namespace {

using json = nlohmann::json;
using tvx::test::StationGame;

struct Screen {
    const char* name;
    int frame;
    int recipe;
    int categories;
    int doneAfter;               // category presses that show the bar's "done"
    std::array<int, 7> limits;   // scroll steps per category; 0: no arrows
    std::array<int, 7> items;    // items per category
    std::vector<int> emptyForm;  // bodyForm of the bare product (cupcake: entry 6 is not its own)
    const locks::ItemLock* locksBegin;
    const locks::ItemLock* locksEnd;
};

const Screen kCake{"CakeDecoration",
                   frames::CakeDeco,
                   1,
                   6,
                   6,
                   {0, 0, 4, 4, 3, 4, 4},
                   {0, 4, 8, 8, 7, 8, 8},
                   {0, 1, 9, 9, 8, 9, 9},
                   std::begin(locks::kCakeLocks),
                   std::end(locks::kCakeLocks)};
const Screen kCupcake{"CupcakeDecoration",
                      frames::CupcakeDeco,
                      4,
                      5,
                      5,
                      {0, 4, 4, 4, 4, 4, 0},
                      {0, 8, 8, 8, 8, 8, 0},
                      {0, 9, 9, 9, 9, 9},
                      std::begin(locks::kCupcakeLocks),
                      std::end(locks::kCupcakeLocks)};
const Screen kDonut{"DonutDecoration",
                    frames::DonutDeco,
                    2,
                    6,
                    6,
                    {0, 4, 8, 4, 4, 3, 4},
                    {0, 8, 12, 8, 8, 8, 8},
                    {0, 9, 13, 9, 9, 9, 9},
                    std::begin(locks::kDonutLocks),
                    std::end(locks::kDonutLocks)};
const Screen* const kScreens[] = {&kCake, &kCupcake, &kDonut};

class DecorationTest : public ::testing::Test {
protected:
    // The screen with `coins` in the purse and every lock bought or none.
    void open(const Screen& s, int recipe = 0, double coins = 20, bool allBought = false) {
        if (!game.running()) game.start();
        game.skipSplash();
        ScreenHost& h = *game.screenHost();
        h.formSelected = recipe ? recipe : s.recipe;
        h.totalMoney = coins;
        if (allBought) std::fill(h.unlockArray.begin(), h.unlockArray.end(), 1.0);
        h.saveCookies();
        game.show(s.frame);
        ASSERT_EQ(game.screen().screenClass(), s.name);
    }
    DecorationStation& deco() { return game.screenAs<DecorationStation>(); }
    json info(const std::string& path) { return game.driver().clipInfo(path); }
    bool visible(const std::string& path) { return info(path)["visible"].get<bool>(); }
    int frame(const std::string& path) { return info(path)["frame"].get<int>(); }
    double listY() { return info("screen/subPanel/holder")["y"].get<double>(); }
    int steps() { return game.fields()["scrollSteps"].get<int>(); }
    static std::string item(int a, int b) {
        return "screen/subPanel/holder/sub_" + std::to_string(a) + "_" + std::to_string(b);
    }
    static std::string lock(int k) { return "screen/subPanel/holder/lock_" + std::to_string(k); }
    static std::string layer(int c) { return "screen/body/cat_" + std::to_string(c); }

    void hit(const std::string& path) {
        ASSERT_TRUE(game.press(path)) << path;
        game.release();
    }
    // Category n opened from the bar and its list slid in.
    void category(int n) {
        hit("screen/buttons/cat_" + std::to_string(n));
        game.advanceSeconds(DecorationStation::kSlideIn);
    }
    // The panel closed again: the bar is back.
    void closePanel() {
        hit("screen/subPanel/done");
        game.advanceSeconds(DecorationStation::kSwap);
    }
    void scroll(const char* arrow, int times) {
        for (int i = 0; i < times; ++i) {
            hit(std::string("screen/subPanel/") + arrow);
            game.advanceSeconds(DecorationStation::kScroll);
        }
    }
    // Item b of the open list brought into the window (five slots), then pressed.
    void pick(int a, int b) {
        scroll("down", std::max(0, b - 5) - steps());
        hit(item(a, b));
    }

    StationGame game;
};

// Every list scrolls exactly to its limit, and there its last item is in the window and can be picked.
TEST_F(DecorationTest, ArrowsAndScrollLimitsOfEveryCategory) {
    for (const Screen* s : kScreens) {
        game.stop();
        open(*s, 0, 20, true);
        for (int c = 1; c <= s->categories; ++c) {
            SCOPED_TRACE(std::string(s->name) + " category " + std::to_string(c));
            const int limit = s->limits[c];
            category(c);
            EXPECT_FALSE(visible("screen/subPanel/up"));
            EXPECT_EQ(visible("screen/subPanel/down"), limit > 0);
            scroll("down", limit);
            EXPECT_EQ(steps(), limit);
            EXPECT_DOUBLE_EQ(listY(), -limit * DecorationStation::kScrollStep);
            EXPECT_FALSE(visible("screen/subPanel/down"));
            EXPECT_EQ(visible("screen/subPanel/up"), limit > 0);
            deco().scrollDown();
            game.advanceSeconds(DecorationStation::kScroll);
            EXPECT_EQ(steps(), limit) << "scrolled past the limit";

            hit(item(c, s->items[c]));
            EXPECT_EQ(game.screenHost()->bodyForm[c], s->items[c]) << "the last item is out of reach";
            scroll("up", limit);
            EXPECT_EQ(steps(), 0);
            EXPECT_DOUBLE_EQ(listY(), 0);
            EXPECT_FALSE(visible("screen/subPanel/up"));
            closePanel();
        }
    }
}

// A category pressed again, even its own, slides its list in anew; a scroll that cuts the slide-in short
// still ends on a slot.
TEST_F(DecorationTest, ReopeningACategoryStartsItsListAfresh) {
    open(kDonut);
    EXPECT_EQ(frame("screen/subPanel"), DecorationStation::kBlankPage) << "the hidden panel waits on its blank page";
    EXPECT_FALSE(info("screen/subPanel")["playing"].get<bool>());
    category(2);
    scroll("down", 3);
    closePanel();
    for (int c : {2, 3}) {
        SCOPED_TRACE("category " + std::to_string(c));
        ASSERT_TRUE(game.driver().press("screen/buttons/cat_" + std::to_string(c)));
        EXPECT_EQ(frame("screen/subPanel"), c);
        EXPECT_FALSE(info("screen/subPanel")["playing"].get<bool>());
        EXPECT_EQ(steps(), 0);
        EXPECT_DOUBLE_EQ(listY(), DecorationStation::kListStart);
        EXPECT_FALSE(visible("screen/subPanel/up"));
        EXPECT_TRUE(visible("screen/subPanel/down"));
        game.release();
        game.advanceSeconds(DecorationStation::kSlideIn);
        EXPECT_DOUBLE_EQ(listY(), 0);
        EXPECT_DOUBLE_EQ(info("screen/subPanel")["x"].get<double>(), DecorationStation::kPanelShown);
        EXPECT_DOUBLE_EQ(info("screen/buttons")["x"].get<double>(), DecorationStation::kPanelHidden);
        closePanel();
    }
    hit("screen/buttons/cat_3");
    game.advanceSeconds(DecorationStation::kSlideIn / 4);
    scroll("down", 1);
    game.advanceSeconds(DecorationStation::kSlideIn);
    EXPECT_DOUBLE_EQ(listY(), -DecorationStation::kScrollStep);
}

// Repeats count: pressing one category button again and again shows "done" on the sixth press (the
// cupcake's fifth); two seconds after it the box screen opens with the bare product's bodyForm, whatever an
// earlier order picked.
TEST_F(DecorationTest, EnoughCategoryPressesThenTheBoxWithTheBareProduct) {
    for (const Screen* s : kScreens) {
        SCOPED_TRACE(s->name);
        game.stop();
        game.start();
        game.skipSplash();
        game.screenHost()->bodyForm = {0, 3, 2, 2, 2, 2, 2};
        open(*s);
        std::vector<int> expected = s->emptyForm;
        expected.resize(7, 2);  // the cupcake leaves entry 6 alone
        EXPECT_EQ(game.screenHost()->bodyForm, expected);
        for (int c = 2; c <= s->categories; ++c) EXPECT_EQ(frame(layer(c)), info(layer(c))["totalFrames"].get<int>());

        for (int n = 1; n <= s->doneAfter; ++n) {
            EXPECT_FALSE(visible("screen/buttons/done")) << "after " << n - 1 << " presses";
            category(1);
            closePanel();
        }
        EXPECT_TRUE(visible("screen/buttons/done"));
        hit("screen/buttons/done");
        hit("screen/buttons/cat_2");  // too late: nothing changes any more
        EXPECT_EQ(game.fields()["openCategory"], 1);
        game.advanceSeconds(DecorationStation::kToBox - 0.2);
        EXPECT_EQ(game.hostFrame(), s->frame);
        game.advanceSeconds(0.4);
        EXPECT_EQ(game.hostFrame(), frames::Boxing);
        EXPECT_EQ(game.screenHost()->bodyForm, expected);
    }
}

TEST_F(DecorationTest, HomeAfterDoneLeavesForTheMapAndNotTheBox) {
    for (const Screen* s : {&kCake, &kDonut}) {
        SCOPED_TRACE(s->name);
        game.stop();
        open(*s);
        for (int n = 0; n < s->doneAfter; ++n) {
            category(2);
            closePanel();
        }
        hit("screen/buttons/done");
        game.advanceSeconds(DecorationStation::kToBox / 2);
        ASSERT_TRUE(game.tap("screen/home"));
        game.advanceFrames(1);
        EXPECT_EQ(game.hostFrame(), frames::LevelMap);
        game.advanceSeconds(DecorationStation::kToBox * 2);
        EXPECT_EQ(game.hostFrame(), frames::LevelMap);
    }
}

// Each lock of the table lies over its item and takes its press: the buy popup opens on the lock's flag
// and nothing is picked.
TEST_F(DecorationTest, EveryLockCoversItsItem) {
    for (const Screen* s : kScreens) {
        game.stop();
        open(*s);
        for (const locks::ItemLock* l = s->locksBegin; l != s->locksEnd; ++l) {
            SCOPED_TRACE(std::string(s->name) + " flag " + std::to_string(l->flag));
            category(l->category);
            ASSERT_TRUE(visible(lock(l->flag)));
            EXPECT_EQ(info(lock(l->flag))["y"], info(item(l->category, l->item))["y"]);
            const int before = game.screenHost()->bodyForm[l->category];
            pick(l->category, l->item);
            EXPECT_EQ(game.screenHost()->bodyForm[l->category], before);
            EXPECT_TRUE(visible("screen/buyPop"));
            EXPECT_EQ(game.fields()["currentUnlock"], l->flag);
            EXPECT_EQ(frame("screen/buyPop/fruct"), l->flag);
            deco().popups().buyPop().gotoAndStop(1);
            closePanel();
        }
    }
}

TEST_F(DecorationTest, FortyCoinsBuyALockedItemAndThirtyNineOfferMore) {
    const locks::ItemLock l = locks::kCakeLocks[1];  // a cream
    for (double coins : {kFruitCost - 1.0, double(kFruitCost)}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        const bool enough = coins >= kFruitCost;
        game.stop();
        open(kCake, 0, coins);
        category(l.category);
        pick(l.category, l.item);
        game.advanceSeconds(0.5);
        hit("screen/buyPop/buy");
        ScreenHost& h = *game.screenHost();
        EXPECT_EQ(h.unlockArray[l.flag] == 1, enough);
        EXPECT_EQ(h.totalMoney, enough ? 0 : coins);
        EXPECT_EQ(info("screen/coin_txt")["text"], enough ? "0" : "39");
        EXPECT_EQ(visible("screen/choosePop"), !enough);
        EXPECT_EQ(visible(lock(l.flag)), !enough);
        hit(item(l.category, l.item));
        EXPECT_EQ(h.bodyForm[l.category] == l.item, enough);
    }
}

// Flag 1 frees the blueberries on the fruit shelf and the cake's blueberry topping alike, whichever screen
// sold it.
TEST_F(DecorationTest, ABoughtLockIsGoneOnEveryScreenOfItsFlag) {
    const int flag = locks::kFruitLocks[0].flag;
    const std::string shelfLock = "screen/item_container/lock_" + std::to_string(flag);
    for (bool onTheCake : {true, false}) {
        SCOPED_TRACE(onTheCake ? "bought on the cake" : "bought on the fruit shelf");
        game.stop();
        game.start();
        game.skipSplash();
        game.screenHost()->totalMoney = kFruitCost;
        game.screenHost()->saveCookies();
        game.show(onTheCake ? frames::CakeDeco : frames::Fruit);
        if (onTheCake) {
            category(4);
            pick(4, 5);
        } else {
            game.advanceSeconds(FruitStation::kSlideIn);
            hit(shelfLock);
        }
        game.advanceSeconds(0.5);
        hit("screen/buyPop/buy");
        ASSERT_EQ(game.screenHost()->unlockArray[flag], 1);

        game.reopen();
        game.skipSplash();
        game.show(frames::Fruit);
        EXPECT_FALSE(visible(shelfLock));
        open(kCake, 0, 0);
        category(4);
        EXPECT_FALSE(visible(lock(flag)));
        pick(4, 5);
        EXPECT_EQ(game.screenHost()->bodyForm[4], 5);
        EXPECT_FALSE(visible("screen/buyPop"));
    }
}

// A pick shows at once on its layer (fitted to the recipe's cake or donut) and in bodyForm, with its
// check mark, which stays when another item of the category replaces it.
TEST_F(DecorationTest, PicksAreDrawnAtOnceAndCheckMarked) {
    for (const Screen* s : kScreens) {
        game.stop();
        open(*s, 0, 20, true);
        for (int c = 1; c <= s->categories; ++c) {
            SCOPED_TRACE(std::string(s->name) + " category " + std::to_string(c));
            category(c);
            for (int b : {2, 3}) {
                hit(item(c, b));
                EXPECT_EQ(game.screenHost()->bodyForm[c], b);
                if (s == &kCake && c == 1) {
                    EXPECT_EQ(frame(layer(1)), s->recipe);
                    EXPECT_EQ(frame(layer(1) + "/#0"), b);
                } else {
                    EXPECT_EQ(frame(layer(c)), b);
                }
                for (int m = 1; m <= 6; ++m) EXPECT_EQ(visible("screen/bifat_" + std::to_string(m)), m <= c);
            }
            closePanel();
        }
    }
}

TEST_F(DecorationTest, PicksFitTheShapeOfTheRecipe) {
    struct Case {
        const Screen* screen;
        int recipe;
        int shape;  // frame of the shape-fitted pictures
    };
    for (Case k :
         {Case{&kDonut, 2, 1}, Case{&kDonut, 5, 2}, Case{&kDonut, 8, 3}, Case{&kCake, 6, 6}, Case{&kCake, 9, 9}}) {
        SCOPED_TRACE(std::string(k.screen->name) + " recipe " + std::to_string(k.recipe));
        game.stop();
        open(*k.screen, k.recipe, 20, true);
        const bool donut = k.screen == &kDonut;
        if (donut) EXPECT_EQ(frame("screen/body/body"), k.shape);
        else EXPECT_EQ(frame(layer(1)), k.shape);
        for (int c = donut ? 1 : 2; c <= 6; ++c) {
            category(c);
            hit(item(c, 1));
            EXPECT_EQ(frame(layer(c)), 1);
            EXPECT_EQ(frame(layer(c) + "/#0"), k.shape) << "category " << c;
            closePanel();
        }
    }
}

}  // namespace
