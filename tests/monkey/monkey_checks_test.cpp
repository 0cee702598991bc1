// The monkey's checks on the real game: quiet while the game plays as shipped and across restarts, and
// each one firing when the game is broken on purpose the way a faulty screen could break it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/screen_host.h"
#include "core/progress.h"
#include "core/screen.h"
#include "monkey/monkey_checks.h"
#include "runtime/store.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;

// An overlay as a minigame is one: a screen inside the current screen.
struct Overlay : Screen {
    using Screen::Screen;
    std::string screenClass() const override { return "Overlay"; }
};

void writeStore(const Game& game, const std::map<std::string, tvx::StoreValue>& values) {
    auto store = tvx::Store::open(game.dataDir().string(), Progress::kStoreName);
    ASSERT_TRUE(store);
    for (const auto& [k, v] : values) ASSERT_TRUE(store->set(k, v)) << k;
    ASSERT_TRUE(store->flush());
}

class MonkeyChecksTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start() {
        checks.sessionStarting();
        game.start();
    }
    void restart() {
        game.stop();
        start();
    }
    // Runs `frames` display frames with the checks after each; the first broken one, or "".
    std::string run(int frames) {
        for (int i = 0; i < frames; ++i) {
            game.advanceFrames(1);
            if (auto bad = checks.afterFrame()) return *bad;
        }
        return "";
    }
    // Past the splash to the title screen, checked all the way.
    std::string throughSplash() { return run(9 * 30 + 2); }
    ScreenHost& host() { return *game.screenHost(); }

    Game game;
    MonkeyChecks checks{game.dataDir().string()};
};

TEST_F(MonkeyChecksTest, EachCheckFiresOnTheFaultItGuardsAgainst) {
    struct Case {
        const char* fault;
        std::function<void(ScreenHost&, Game&)> breakIt;
        std::string expected;  // the start of the message
    };
    const Case cases[] = {
        {"half a coin",
         [](ScreenHost& h, Game&) {
             h.totalMoney = 2.5;
             h.saveCookies();
         },
         "coins: the total is 2.5"},
        {"coins below zero",
         [](ScreenHost& h, Game&) {
             h.totalMoney = -40;
             h.saveCookies();
         },
         "coins: the total is -40"},
        {"recipe 1 locked again",
         [](ScreenHost& h, Game&) {
             h.unlockedLevelsArray[1] = 0;
             h.saveCookies();
         },
         "unlock: recipe flag 1 went from 1 to 0"},
        {"a flag half set",
         [](ScreenHost& h, Game&) {
             h.unlockArray[4] = 0.5;
             h.saveCookies();
         },
         "unlock: the item flag 4 is 0.5"},
        {"a flag list grown",
         [](ScreenHost& h, Game&) {
             h.unlockArray.push_back(1);
             h.saveCookies();
         },
         "unlock: the item list has 84 entries"},
        {"a screen left behind", [](ScreenHost& h, Game&) { h.addChild(std::make_shared<Overlay>(nullptr, nullptr)); },
         "host: a second screen (Overlay)"},
        {"two minigames at once",
         [](ScreenHost& h, Game&) {
             h.currentScreen()->addChild(std::make_shared<Overlay>(nullptr, nullptr));
             h.currentScreen()->addChild(std::make_shared<Overlay>(nullptr, nullptr));
         },
         "minigames: 2 overlays on TitleScreen"},
        {"coins paid but not saved", [](ScreenHost& h, Game&) { h.totalMoney += 20; },
         "store: the game holds coins 40"},
        {"the file rewritten behind the game's back",
         [](ScreenHost&, Game& g) {
             writeStore(g, {{"totalMoney", 999.0}});
         },
         "store: the game holds coins 20"},
        {"the file damaged", [](ScreenHost&, Game& g) { std::ofstream(g.storePath()) << "{\"totalMoney\": 2"; },
         "store: the file does not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        restart();
        ASSERT_EQ(throughSplash(), "");
        host().saveCookies();  // as the first purchase would: the file holds progress from here on
        ASSERT_EQ(run(3), "");
        c.breakIt(host(), game);
        // The file is read back at least once a second of game time.
        std::string broken = run(31);
        EXPECT_EQ(broken.rfind(c.expected, 0), 0u) << broken;
        // Undo what lasts beyond a restart (a file the next start would refuse, a lock the next case needs).
        game.stop();
        std::filesystem::remove(game.storePath());
        checks = MonkeyChecks(game.dataDir().string());
    }
}

TEST_F(MonkeyChecksTest, RestartsThatLoadWhatWasSavedPass) {
    ASSERT_EQ(throughSplash(), "");
    // A first launch saves no progress until something changes: an empty file is no fault.
    ASSERT_EQ(run(40), "");
    host().unlockArray[7] = 1;
    host().totalMoney = 0;  // every coin spent: the next start offers the first launch's 20 again
    host().saveCookies();
    ASSERT_EQ(run(3), "");

    game.setClockOffsetHours(49);  // two days later recipes 2 and 3 open by themselves
    restart();
    ASSERT_EQ(throughSplash(), "");
    EXPECT_EQ(host().totalMoney, Progress().totalMoney);
    EXPECT_EQ(host().unlockArray[7], 1);
    EXPECT_EQ(host().unlockedLevelsArray[3], 1);
    EXPECT_EQ(run(40), "");
}

TEST_F(MonkeyChecksTest, AStoreThatDoesNotLoadBackIsReportedAtTheNextStart) {
    ASSERT_EQ(throughSplash(), "");
    game.stop();
    // Half a coin is refused by the loader: the game starts with 20 while the file says 2.5.
    writeStore(game, {{"totalMoney", 2.5},
                      {"score", 0.0},
                      {"unlockedLevelsArray", Progress().unlockedLevelsArray},
                      {"unlockArray", Progress().unlockArray}});
    start();
    std::string broken = throughSplash();
    EXPECT_EQ(broken.rfind("store: the game started again with coins 20", 0), 0u) << broken;
    EXPECT_NE(broken.find("coins 2.5"), std::string::npos) << broken;
}

}  // namespace
