// The sign beside the coin counters while saves fail: on every screen with a counter, from the first failed save
// to the next one that gets through, with a data folder that cannot be written (a file in its place, which stops
// root too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/screen_host.h"
#include "core/screen.h"
#include "runtime/picture.h"
#include "screens/purchase_popups.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
namespace fs = std::filesystem;

class SaveSign : public ::testing::Test {
protected:
    // Host frame and recipe of every screen that shows the coins.
    struct Counter {
        int frame, recipe;
        const char* screen;
    };
    static constexpr Counter kCounters[] = {
        {3, 0, "LevelMap"},         {11, 1, "CounterStation"},    {6, 1, "FruitStation"},   {9, 1, "CakeDecoration"},
        {12, 2, "DonutDecoration"}, {15, 4, "CupcakeDecoration"}, {10, 1, "BoxingStation"},
    };

    void show(const Counter& c) {
        nlohmann::json cmd = {{"cmd", "goto"}, {"frame", c.frame}};
        if (c.recipe) cmd["recipe"] = c.recipe;
        ASSERT_TRUE(game.driver().handle(cmd).value("ok", false)) << c.screen;
        game.advanceFrames(2);
        ASSERT_EQ(game.state()["screen"], c.screen);
    }
    // The counter's text and the sign beside it on the screen shown.
    tvx::TextField* coins() {
        return dynamic_cast<tvx::TextField*>(findNamed(*game.screenHost()->currentScreen(), "coin_txt"));
    }
    bool signShown() {
        tvx::TextField* text = coins();
        if (!text || !text->parent()) return false;
        tvx::DisplayObject* sign = text->parent()->getChildByName("saveFailedSign");
        return sign && sign->visible;
    }
    void folderBecomesAFile() {
        fs::remove_all(game.dataDir());
        std::ofstream(game.dataDir()) << "not a folder";
    }
    void folderComesBack() {
        fs::remove(game.dataDir());
        fs::create_directory(game.dataDir());
    }

    Game game;
};

TEST_F(SaveSign, EveryCoinCounterShowsItWhileSavesFailAndItGoesWithTheFirstSaveThatWorks) {
    folderBecomesAFile();
    game.start();
    game.skipSplash();
    for (const Counter& c : kCounters) {
        SCOPED_TRACE(c.screen);
        show(c);
        ASSERT_NE(coins(), nullptr);
        EXPECT_TRUE(signShown());
    }
    game.screenHost()->totalMoney += 10;
    game.screenHost()->saveCookies();
    game.advanceFrames(1);
    EXPECT_TRUE(signShown());
    EXPECT_FALSE(game.storeJson());

    folderComesBack();
    game.screenHost()->totalMoney += 5;
    game.screenHost()->saveCookies();  // the next change tries again
    game.advanceFrames(1);
    EXPECT_FALSE(signShown());
    EXPECT_EQ((*game.storeJson())["totalMoney"], 35) << "the coins played meanwhile are kept";
    for (const Counter& c : kCounters) {
        SCOPED_TRACE(c.screen);
        show(c);
        EXPECT_FALSE(signShown());
    }
}

TEST_F(SaveSign, ASaveThatFailsWhilePlayingShowsItAtOnceAndTheCoinsStayOnScreen) {
    game.start();
    game.skipSplash();
    show(kCounters[0]);
    EXPECT_FALSE(signShown());
    folderBecomesAFile();
    game.screenHost()->totalMoney += 5;
    game.screenHost()->saveCookies();
    game.advanceFrames(1);
    EXPECT_TRUE(signShown());
    PurchasePopups::showCoinsOn(*game.screenHost()->currentScreen());
    EXPECT_EQ(coins()->text(), "25");
    EXPECT_TRUE(game.debugMentions("cannot be written"));
    // The sign takes no taps: what is under it still does.
    tvx::DisplayObject* sign = coins()->parent()->getChildByName("saveFailedSign");
    EXPECT_FALSE(sign->mouseEnabled);
}

}  // namespace
