// The box station on the real layout: the order marked as returning at once, the product drawn again from
// its picks, the sides folded only in order, the lid carried onto its spot and nowhere else, the box
// decoration two seconds later with its category order, swatches applied once, the ribbon tied again for a
// new colour, the swatch list's steps, a locked swatch bought, the counter a second after "ok" once the last
// category was opened, and home leaving no step behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "runtime/clip.h"
#include "screens/purchase_popups.h"
#include "stations/boxing/boxing_station.h"
#include "stations/route.h"
#include "stations/unlock_table.h"
#include "tests/support/station_fixture.h"

namespace {

using json = nlohmann::json;
using tvx::test::StationGame;

std::string n(const char* stem, int i) { return stem + std::to_string(i); }
std::string hat(int c, int k) {
    return "subPanel/colorContainer/color_" + std::to_string(c) + "/hat_" + std::to_string(k);
}
std::string piece(int c, int j) { return "body/cat_" + std::to_string(c) + "/off_" + std::to_string(j); }
std::string tied(int c, int j) { return "body/cat_" + std::to_string(c) + "/on_" + std::to_string(j); }

class BoxingTest : public ::testing::Test {
protected:
    // The box screen for an order of `recipe` with the picks `form` (the order state's own when empty).
    void open(int recipe = 1, std::vector<int> form = {}, double coins = 20) {
        if (game.running()) game.stop();
        game.startAt(frames::Title, recipe);
        ScreenHost& h = *game.screenHost();
        if (!form.empty()) h.bodyForm = form;
        h.totalMoney = coins;
        h.saveCookies();
        game.show(frames::Boxing);
        ASSERT_EQ(game.screen().screenClass(), "BoxingStation");
    }
    json info(const std::string& path) { return game.driver().clipInfo("screen/" + path); }
    bool visible(const std::string& path) { return info(path)["visible"].get<bool>(); }
    int frame(const std::string& path) { return info(path)["frame"].get<int>(); }
    double num(const std::string& path, const char* field) { return info(path)[field].get<double>(); }
    bool takesPress(const std::string& path) {
        tvx::DisplayObject* o = game.screen().find(path);
        return o && pressable(*o);
    }
    std::string phase() { return game.fields()["phase"].get<std::string>(); }
    long heard(const std::string& name) {
        std::vector<json> all = game.events("sounds");
        return std::count_if(all.begin(), all.end(), [&](const json& e) { return e.value("name", "") == name; });
    }
    void press(const std::string& path) {
        ASSERT_TRUE(game.press("screen/" + path)) << path;
        game.release();
    }
    void foldAll() {
        for (int s = 1; s <= BoxingStation::kSides; ++s) press(n("open_", s));
    }
    // Folded, the lid on, and the category panel in.
    void closeBox() {
        foldAll();
        game.advanceSeconds(BoxingStation::kLidMove);
        ASSERT_TRUE(game.carry("screen/capac", "screen/hitZone"));
        ASSERT_EQ(phase(), "waiting");
        game.advanceSeconds(BoxingStation::kDecorateAfter + BoxingStation::kSwap);
        ASSERT_EQ(phase(), "decorating");
    }
    void openCategory(int c) {
        ASSERT_TRUE(game.tap("screen/panelMain/cat_" + std::to_string(c)));
        game.advanceSeconds(BoxingStation::kSlideIn);
    }
    void ok() {
        press("subPanel/ok");
        game.advanceSeconds(BoxingStation::kSwap);
    }
    void tie(int c, int pieces) {
        for (int j = 1; j <= pieces; ++j) press(piece(c, j));
        game.advanceSeconds(BoxingStation::kSwap);
    }

    StationGame game;
};

// The counter learns only that the order came back; the product is the kind of the recipe, drawn from the
// picks: a cake's base on the recipe's shape with the pick as its variant, its items fitted to the shape
// except where a layer shows its empty last frame, which draws nothing.
TEST_F(BoxingTest, TheOrderReturnsAtOnceAndTheProductIsDrawnFromItsPicks) {
    struct Case {
        int recipe;
        std::vector<int> form;
        const char* shown;
    };
    const Case cases[] = {{3, {0, 2, 4, 9, 8, 5, 9}, "bodyEx"},
                          {4, {0, 3, 2, 5, 1, 7, 0}, "bodyEx3"},
                          {5, {0, 6, 12, 3, 2, 9, 1}, "bodyEx2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe));
        open(c.recipe, c.form);
        EXPECT_EQ(game.screenHost()->currentPhase, 2);
        for (const char* body : {"bodyEx", "bodyEx2", "bodyEx3"})
            EXPECT_EQ(visible(body), std::string(body) == c.shown) << body;
        const std::string b = std::string(c.shown) + "/";
        if (c.recipe == 3) {
            EXPECT_EQ(frame(b + "cat_1"), 3);
            EXPECT_EQ(frame(b + "cat_1/variants"), 2);
            EXPECT_EQ(frame(b + "cat_2"), 4);
            EXPECT_EQ(frame(b + "cat_2/item"), 3);
            EXPECT_EQ(frame(b + "cat_5/item"), 3);
            for (const char* empty : {"cat_3", "cat_4", "cat_6"}) {
                EXPECT_EQ(frame(b + empty), info(b + empty)["totalFrames"].get<int>()) << empty;
                EXPECT_TRUE(info(b + empty)["children"].empty()) << empty;
            }
        } else if (c.recipe == 4) {
            for (int cat = 1; cat <= 5; ++cat) EXPECT_EQ(frame(b + n("cat_", cat)), c.form[cat]) << cat;
        } else {
            EXPECT_EQ(frame(b + "body"), donutNumber(c.recipe));
            for (int cat = 1; cat <= 6; ++cat) EXPECT_EQ(frame(b + n("cat_", cat)), c.form[cat]) << cat;
            EXPECT_EQ(frame(b + "cat_1/item"), 2);
            EXPECT_TRUE(info(b + "cat_5")["children"].empty());
        }
    }
}

TEST_F(BoxingTest, SidesFoldOnlyInTheirOrderThenTheLidDrops) {
    open();
    EXPECT_EQ(phase(), "folding");
    EXPECT_TRUE(visible("hint_1"));
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(visible(n("latura_", s)));
    EXPECT_FALSE(visible("hitZone"));
    EXPECT_FALSE(visible("finalCapac"));

    const long boil = heard("Boil2");
    press("open_3");
    press("open_2");
    EXPECT_TRUE(visible("open_3"));
    EXPECT_FALSE(visible("latura_3"));
    EXPECT_FALSE(visible("latura_2"));
    EXPECT_EQ(heard("Boil2"), boil);
    EXPECT_EQ(game.fields()["sideStep"], 1);

    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE("side " + std::to_string(s));
        press(n("open_", s));
        EXPECT_FALSE(visible(n("open_", s)));
        EXPECT_TRUE(visible(n("latura_", s)));
        EXPECT_FALSE(visible(n("hint_", s)));
        if (s < 4) {
            EXPECT_TRUE(visible(n("hint_", s + 1)));
        }
        EXPECT_EQ(heard("Boil2"), boil + s);
        press(n("open_", s));  // a folded side stays folded and silent
        EXPECT_EQ(heard("Boil2"), boil + s);
    }
    EXPECT_EQ(phase(), "lid");
    EXPECT_TRUE(visible("hitZone"));
    EXPECT_TRUE(visible("hint_5"));
    game.advanceSeconds(BoxingStation::kLidMove);
    EXPECT_DOUBLE_EQ(num("capac", "y"), BoxingStation::kLidY);
}

// The lid follows the finger wherever it goes and is put on only over its spot; the box decoration begins
// two seconds later.
TEST_F(BoxingTest, TheLidLandsOnlyOnItsSpotAndTheDecorationFollowsTwoSecondsLater) {
    open();
    foldAll();
    game.advanceSeconds(BoxingStation::kLidMove);
    const long pick = heard("Pick");
    ASSERT_TRUE(game.pressAndMove("screen/capac", "screen/open_2"));
    EXPECT_FALSE(visible("capac"));
    EXPECT_TRUE(visible("mouseC"));
    EXPECT_EQ(frame("mouseC"), BoxingStation::kLidFrame);
    EXPECT_FALSE(visible("hint_5"));
    EXPECT_TRUE(visible("hint_6"));
    EXPECT_EQ(heard("Pick"), pick + 1);
    for (tvx::Point elsewhere : {tvx::Point{420, 1000}, tvx::Point{700, 300}, tvx::Point{100, 600}}) {
        game.driver().move(elsewhere);
        game.advanceFrames(3);
        game.release();
        EXPECT_EQ(phase(), "lid");
        EXPECT_FALSE(visible("finalCapac"));
        EXPECT_TRUE(visible("mouseC"));
    }

    const long obj = heard("Obj1");
    ASSERT_TRUE(game.driver().move("screen/hitZone"));
    game.advanceFrames(2);
    EXPECT_TRUE(visible("finalCapac"));
    EXPECT_FALSE(visible("mouseC"));
    EXPECT_FALSE(visible("hint_6"));
    EXPECT_EQ(heard("Obj1"), obj + 1);
    EXPECT_EQ(phase(), "waiting");

    game.advanceSeconds(BoxingStation::kDecorateAfter - 0.1);
    EXPECT_EQ(phase(), "waiting");
    EXPECT_DOUBLE_EQ(num("panelMain", "x"), BoxingStation::kPanelHidden);
    game.advanceSeconds(0.1 + BoxingStation::kSwap);
    EXPECT_EQ(phase(), "decorating");
    EXPECT_DOUBLE_EQ(num("panelMain", "x"), BoxingStation::kPanelShown);
    for (int c = 1; c <= BoxingStation::kCategories; ++c) EXPECT_EQ(frame(n("panelMain/cat_", c)), c == 1 ? 1 : 2) << c;
}

// Category 1 opens once; the later ones open in order, each enabled by "ok" after the one before, and stay
// open to revisits.
TEST_F(BoxingTest, CategoriesOpenInOrderTheFirstOnlyOnce) {
    open();
    closeBox();
    const long boil = heard("Boil2");
    ASSERT_TRUE(game.tap("screen/panelMain/cat_2"));  // not enabled yet
    EXPECT_EQ(game.fields()["openPage"], 0);
    openCategory(1);
    EXPECT_EQ(game.fields()["openPage"], 1);
    EXPECT_EQ(heard("Boil2"), boil + 1);
    EXPECT_DOUBLE_EQ(num("subPanel", "x"), BoxingStation::kPanelShown);
    EXPECT_TRUE(visible("subPanel/colorContainer/color_1"));
    EXPECT_FALSE(visible("subPanel/colorContainer/color_2"));
    ok();  // no colour chosen
    EXPECT_EQ(frame("panelMain/cat_2"), 1);
    EXPECT_EQ(frame("panelMain/cat_3"), 2);

    const long before = heard("Boil2");
    ASSERT_TRUE(game.tap("screen/panelMain/cat_1"));
    ASSERT_TRUE(game.tap("screen/panelMain/cat_3"));
    EXPECT_EQ(heard("Boil2"), before);
    EXPECT_DOUBLE_EQ(num("panelMain", "x"), BoxingStation::kPanelShown);

    openCategory(2);
    ok();
    EXPECT_EQ(frame("panelMain/cat_3"), 1);
    openCategory(2);  // reopened after category 3 was enabled
    EXPECT_EQ(game.fields()["openPage"], 2);
    EXPECT_TRUE(visible("subPanel/colorContainer/color_2"));
    EXPECT_EQ(game.fields()["nextCategory"], 3);
    ok();
    ASSERT_TRUE(game.tap("screen/panelMain/cat_1"));
    game.advanceSeconds(BoxingStation::kSwap);
    EXPECT_DOUBLE_EQ(num("panelMain", "x"), BoxingStation::kPanelShown);
}

TEST_F(BoxingTest, ASwatchPressedTwiceIsAppliedOnce) {
    open();
    closeBox();
    openCategory(1);
    ok();
    openCategory(2);
    const long boil = heard("Boil2"), tape = heard("Tape");
    press(hat(2, 4));
    press(hat(2, 4));
    EXPECT_EQ(frame("body/cat_2"), 5);
    EXPECT_EQ(heard("Boil2"), boil + 1);
    EXPECT_EQ(heard("Tape"), tape + 1);
    press(hat(2, 5));
    EXPECT_EQ(frame("body/cat_2"), 6);
    EXPECT_EQ(heard("Boil2"), boil + 2);
    EXPECT_EQ(heard("Tape"), tape + 2);
}

// The ribbon is tied piece by piece in order while the colour panel is away; another colour afterwards
// starts untied and asks for the four pieces again. The bow is tied the same way in two.
TEST_F(BoxingTest, ANewRibbonColourIsTiedAgainFromTheFirstPiece) {
    open();
    closeBox();
    openCategory(1);
    press(hat(1, 3));
    EXPECT_EQ(frame("body/cat_1"), 4);
    game.advanceSeconds(BoxingStation::kSwap);
    EXPECT_DOUBLE_EQ(num("subPanel", "x"), BoxingStation::kPanelHidden);
    for (int round : {1, 2}) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int j = 1; j <= 4; ++j) {
            EXPECT_TRUE(visible(piece(1, j)));
            EXPECT_FALSE(visible(tied(1, j)));
            EXPECT_EQ(takesPress(piece(1, j)), j == 1) << j;
            EXPECT_EQ(visible(n("hintDecoration_", j)), j == 1) << j;
        }
        press(piece(1, 3));  // out of turn
        EXPECT_FALSE(visible(tied(1, 3)));
        tie(1, 4);
        for (int j = 1; j <= 4; ++j) {
            EXPECT_TRUE(visible(tied(1, j)));
            EXPECT_FALSE(visible(piece(1, j)));
            EXPECT_FALSE(visible(n("hintDecoration_", j)));
        }
        EXPECT_DOUBLE_EQ(num("subPanel", "x"), BoxingStation::kPanelShown);
        if (round == 1) {
            press(hat(1, 5));
            EXPECT_EQ(frame("body/cat_1"), 6);
            game.advanceSeconds(BoxingStation::kSwap);
        }
    }

    ok();
    openCategory(2);
    ok();
    openCategory(3);
    press(hat(3, 2));
    game.advanceSeconds(BoxingStation::kSwap);
    EXPECT_TRUE(visible("hintDecoration2_1"));
    EXPECT_FALSE(takesPress(piece(3, 2)));
    tie(3, 2);
    EXPECT_TRUE(visible(tied(3, 1)));
    EXPECT_TRUE(visible(tied(3, 2)));
    EXPECT_FALSE(visible("hintDecoration2_2"));
    EXPECT_TRUE(visible(tied(1, 4))) << "the ribbon stays tied";
}

// The tick pressed right after a ribbon or bow colour, before the colour panel has slid away: it waits
// for the tying, so the category panel never slides over the pieces and the box never goes out half tied.
TEST_F(BoxingTest, TheTickWaitsUntilTheRibbonOrTheBowIsTied) {
    struct Case {
        int category, pieces;
    };
    for (Case c : {Case{1, 4}, Case{3, 2}}) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        open();
        closeBox();
        for (int k = 1; k < c.category; ++k) {
            openCategory(k);
            ok();
        }
        openCategory(c.category);
        press(hat(c.category, 2));
        game.advanceSeconds(0.2);
        const long boil = heard("Boil2");
        press("subPanel/ok");
        EXPECT_EQ(heard("Boil2"), boil);
        game.advanceSeconds(BoxingStation::kSwap);
        EXPECT_DOUBLE_EQ(num("panelMain", "x"), BoxingStation::kPanelHidden);
        EXPECT_EQ(game.fields()["nextCategory"], c.category + 1);
        EXPECT_TRUE(takesPress(piece(c.category, 1)));

        tie(c.category, c.pieces);
        for (int j = 1; j <= c.pieces; ++j) EXPECT_TRUE(visible(tied(c.category, j))) << j;
        ok();
        EXPECT_DOUBLE_EQ(num("panelMain", "x"), BoxingStation::kPanelShown);
        EXPECT_EQ(frame(n("panelMain/cat_", c.category + 1)), 1) << "the next category is not offered";
    }
}

// "ok" after the last category was opened sends the box to the counter a second later, a colour chosen or not.
TEST_F(BoxingTest, OkAfterTheLastCategoryReturnsToTheCounterASecondLater) {
    open();
    closeBox();
    for (int c = 1; c < BoxingStation::kCategories; ++c) {
        openCategory(c);
        ok();
        EXPECT_EQ(game.hostFrame(), frames::Boxing);
    }
    openCategory(BoxingStation::kCategories);
    EXPECT_TRUE(game.fields()["finished"].get<bool>());
    const long boil = heard("Boil2");
    ASSERT_TRUE(game.press("screen/subPanel/ok"));
    game.release();
    EXPECT_EQ(heard("Boil2"), boil + 1);
    EXPECT_EQ(phase(), "ending");
    game.advanceSeconds(BoxingStation::kToCounter - 0.1);
    EXPECT_EQ(game.hostFrame(), frames::Boxing);
    game.advanceSeconds(0.2);
    EXPECT_EQ(game.hostFrame(), frames::Counter);
    EXPECT_EQ(game.screenHost()->currentPhase, 2);
}

// Five steps of 150 px up and back, never past the start; an arrow during a move does nothing, and one
// pressed while the list still slides in moves it to its step all the same.
TEST_F(BoxingTest, TheSwatchListMovesInFiveStepsAndNeverPastItsStart) {
    open();
    closeBox();
    openCategory(1);
    const std::string list = "subPanel/colorContainer";
    EXPECT_DOUBLE_EQ(num(list, "y"), BoxingStation::kListShown);
    press("subPanel/down");
    game.advanceSeconds(BoxingStation::kScroll);
    EXPECT_DOUBLE_EQ(num(list, "y"), BoxingStation::kListShown);
    EXPECT_EQ(game.fields()["listSteps"], 0);

    press("subPanel/up");
    press("subPanel/up");  // still moving
    game.advanceSeconds(BoxingStation::kScroll);
    EXPECT_EQ(game.fields()["listSteps"], 1);
    for (int i = 0; i < 6; ++i) {
        press("subPanel/up");
        game.advanceSeconds(BoxingStation::kScroll);
    }
    EXPECT_EQ(game.fields()["listSteps"], 5);
    EXPECT_DOUBLE_EQ(num(list, "y"), BoxingStation::kListShown - 5 * BoxingStation::kListStep);
    for (int i = 0; i < 6; ++i) {
        press("subPanel/down");
        game.advanceSeconds(BoxingStation::kScroll);
    }
    EXPECT_DOUBLE_EQ(num(list, "y"), BoxingStation::kListShown);

    open();
    closeBox();
    ASSERT_TRUE(game.tap("screen/panelMain/cat_1"));
    game.advanceSeconds(0.3);
    press("subPanel/up");
    game.advanceSeconds(BoxingStation::kSlideIn);
    EXPECT_DOUBLE_EQ(num(list, "y"), BoxingStation::kListShown - BoxingStation::kListStep);
    press("subPanel/down");
    game.advanceSeconds(BoxingStation::kScroll);
    EXPECT_DOUBLE_EQ(num(list, "y"), BoxingStation::kListShown);
}

// Every lock lies over the swatch of its table entry; one bought with 40 coins frees its swatch, with 39 the
// earn-coins offer opens.
TEST_F(BoxingTest, ALockedSwatchIsBoughtForFortyCoins) {
    open();
    for (const locks::ItemLock& l : locks::kBoxLocks) {
        const std::string lock = "subPanel/colorContainer/color_" + std::to_string(l.category) + "/lock_" +
                                 std::to_string(l.flag);
        ASSERT_TRUE(info(lock)["exists"].get<bool>()) << lock;
        json a = info(lock)["bounds"], b = info(hat(l.category, l.item))["bounds"];
        EXPECT_NEAR(a[0].get<double>() + a[2].get<double>() / 2, b[0].get<double>() + b[2].get<double>() / 2, 4)
            << lock;
        EXPECT_NEAR(a[1].get<double>() + a[3].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2, 8)
            << lock;
    }

    const locks::ItemLock bought = locks::kBoxLocks[0];
    const std::string lock = "subPanel/colorContainer/color_1/lock_" + std::to_string(bought.flag);
    for (double coins : {double(kFruitCost - 1), double(kFruitCost)}) {
        const bool enough = coins >= kFruitCost;
        SCOPED_TRACE(std::to_string(coins) + " coins");
        open(1, {}, coins);
        EXPECT_EQ(game.screenHost()->rewardScreen(), static_cast<RewardHooks*>(&game.screenAs<BoxingStation>()));
        closeBox();
        openCategory(1);
        for (int i = 0; i < BoxingStation::kListSteps; ++i) {
            press("subPanel/up");
            game.advanceSeconds(BoxingStation::kScroll);
        }
        press(lock);
        EXPECT_TRUE(visible("buyPop"));
        EXPECT_EQ(frame("buyPop/fruct"), bought.flag);
        EXPECT_EQ(game.fields()["currentUnlock"], bought.flag);
        game.advanceSeconds(0.5);
        press("buyPop/buy");
        ScreenHost& h = *game.screenHost();
        EXPECT_EQ(h.unlockArray[bought.flag] != 0, enough);
        EXPECT_EQ(h.totalMoney, enough ? 0 : coins);
        EXPECT_EQ(info("coin_txt")["text"], enough ? "0" : "39");
        EXPECT_EQ(visible(lock), !enough);
        EXPECT_EQ(visible("choosePop"), !enough);
        EXPECT_TRUE(visible("subPanel/colorContainer/color_1/lock_" + std::to_string(locks::kBoxLocks[1].flag)));
        if (!enough) continue;
        press(hat(1, bought.item));
        EXPECT_EQ(frame("body/cat_1"), bought.item + 1);
    }
}

// Home leaves the screen for the title; neither the decoration start nor the switch to the counter comes
// afterwards.
TEST_F(BoxingTest, HomeLeavesNoPendingStepBehind) {
    for (bool ending : {false, true}) {
        SCOPED_TRACE(ending ? "ending" : "waiting for the decoration");
        open();
        foldAll();
        game.advanceSeconds(BoxingStation::kLidMove);
        ASSERT_TRUE(game.carry("screen/capac", "screen/hitZone"));
        if (ending) {
            game.advanceSeconds(BoxingStation::kDecorateAfter + BoxingStation::kSwap);
            for (int c = 1; c <= BoxingStation::kCategories; ++c) {
                openCategory(c);
                if (c < BoxingStation::kCategories) ok();
            }
            press("subPanel/ok");
            ASSERT_EQ(phase(), "ending");
        }
        ASSERT_TRUE(game.tap("screen/home"));
        EXPECT_EQ(game.hostFrame(), frames::Title);
        game.advanceSeconds(BoxingStation::kDecorateAfter + BoxingStation::kToCounter + 1);
        EXPECT_EQ(game.hostFrame(), frames::Title);
        EXPECT_EQ(game.screen().screenClass(), "TitleScreen");
    }
}

}  // namespace
