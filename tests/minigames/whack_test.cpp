// The whack game on the real layout, launched through the picker's registry onto a screen with the reward
// hooks: when the first occupant comes, the witch bonus, the bomb penalty, holes deaf while an occupant
// plays its hit, the low-time warning, and closing (by "home" or at the end) with exactly one coin flight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/screen_host.h"
#include "core/screen.h"
#include "minigames/whack/whack_game.h"
#include "minigames/whack/whack_occupants.h"
#include "props/self_removing.h"
#include "runtime/runtime.h"
#include "screens/minigame_registry.h"
#include "sound/sound_registry.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kLevelMap = 3;

using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;

// Stands in for a screen with the reward hooks, counting the coin flights asked for.
class HooksScreen : public Screen, public RewardHooks {
public:
    explicit HooksScreen(tvx::Library& lib) : Screen(nullptr, &lib) {}
    std::string screenClass() const override { return "HooksScreen"; }
    void giveAdReward() override {}
    void doMinigameAnim(int k) override { flights.push_back(k); }
    std::vector<int> flights;
};

class WhackTest : public ::testing::Test {
protected:
    // Starts the game with `o`; open() starts it with the defaults when a test has not.
    // Unless `onTheMap`, the level map gives way to the stand-in, so flights are counted the same way
    // whatever the level map offers.
    void begin(GameOptions o = {}, bool onTheMap = false) {
        game.start(o);
        game.skipSplash();
        host().switchTo(kLevelMap);
        game.advanceFrames(1);
        if (onTheMap) return;
        if (Screen* map = host().currentScreen()) host().removeChild(map);
        auto stand = std::make_shared<HooksScreen>(game.rt().library);
        hooks_ = stand.get();
        host().addChildAt(stand, 0);
        ASSERT_EQ(host().rewardScreen(), static_cast<RewardHooks*>(hooks_));
        // The game's own sounds have no recording yet; lend them one so that their plays are logged.
        SoundRegistry& sounds = SoundRegistry::singleton();
        auto asset = sounds.getSound("Pop").sound();
        ASSERT_TRUE(asset);
        for (const char* n : {"WitchPop", "WitchHit", "WitchSplash", "WitchBomb", "TimeSound", "TimeWinSound"})
            sounds.addSound(asset, n, false, 0.5);
    }

    // Launches the game as the picker does; no frame has passed yet.
    WhackGame& open() {
        if (!game.running()) begin();
        const MinigameEntry* entry = minigames::find(WhackGame::kGameNumber);
        if (!entry) throw std::logic_error("the whack game is not registered");
        std::shared_ptr<Screen> g = entry->create();
        host().currentScreen()->addChild(g);
        if (entry->start) entry->start(*g);
        weak_ = g;
        return wack();
    }
    WhackGame* shown() { return dynamic_cast<WhackGame*>(game.rt().root("overlay")); }
    WhackGame& wack() {
        if (!shown()) throw std::logic_error("no whack game is shown");
        return *shown();
    }
    ScreenHost& host() { return *game.screenHost(); }
    // A named part of the game, by its path below the game ("timer/mMask").
    tvx::DisplayObject& part(const std::string& path) {
        tvx::DisplayObject* at = &wack();
        for (size_t from = 0; at && from <= path.size();) {
            size_t to = path.find('/', from);
            if (to == std::string::npos) to = path.size();
            auto* c = dynamic_cast<tvx::Container*>(at);
            at = c ? c->getChildByName(path.substr(from, to - from)) : nullptr;
            from = to + 1;
        }
        if (!at) throw std::logic_error("no part " + path);
        return *at;
    }
    tvx::Clip& hole(int k) { return dynamic_cast<tvx::Clip&>(part("hole_" + std::to_string(k))); }
    bool tap(const std::string& path) { return game.driver().tap("overlay/" + path); }
    // Puts an occupant in a hole and presses it.
    bool hit(int k, WhackGame::Occupant what) {
        hole(k).gotoAndStop(what);
        return tap("hole_" + std::to_string(k));
    }
    int played(const std::string& name) {
        int n = 0;
        for (const json& s : game.events("sounds")) n += s.value("name", "") == name;
        return n;
    }
    int occupied() {
        int n = 0;
        for (int k = 1; k <= WhackGame::kHoles; ++k) n += hole(k).currentFrame() != WhackGame::kEmpty;
        return n;
    }
    // Frames until the per-frame update has run once (it starts 3 s after creation).
    int framesToFirstUpdate() {
        int frames = 0;
        while (wack().currentCooldown == 0) {
            game.advanceFrames(1);
            if (++frames > 200) throw std::logic_error("the update never started");
        }
        return frames;
    }
    int flights() const { return hooks_ ? static_cast<int>(hooks_->flights.size()) : 0; }

    Game game;
    HooksScreen* hooks_ = nullptr;
    std::weak_ptr<Screen> weak_;
};

// ---- set-up and the first occupant ------------------------------------------------------------------

TEST_F(WhackTest, SetsUpHiddenAnimationsAndStillHoles) {
    WhackGame& w = open();
    for (const char* name : {"gooAnim", "OUTi", "timeAnim", "timeEnd"}) EXPECT_FALSE(part(name).visible) << name;
    EXPECT_FALSE(part("gooAnim").mouseEnabled);
    EXPECT_FALSE(part("timeEnd").mouseEnabled);
    for (int k = 1; k <= WhackGame::kHoles; ++k) {
        EXPECT_EQ(hole(k).currentFrame(), WhackGame::kEmpty) << k;
        EXPECT_TRUE(w.listening(k)) << k;
    }
    EXPECT_DOUBLE_EQ(SoundRegistry::singleton().getSound("Sparkle").volume(), 0.2);

    json f = game.driver().fields("overlay").value("fields", json::object());
    const json start = {{"totalTime", 40},    {"currentTime", 0},   {"stepTime", 0},     {"currentCooldown", 0},
                        {"currentWitchC", 0}, {"firstShow", false}, {"playOnceF", false}};
    for (const auto& [name, value] : start.items()) EXPECT_EQ(f.value(name, json()), value) << name;
}

TEST_F(WhackTest, ReportsItsScreenViewShowsTheBannerAndWiresTheMusicButton) {
    GameOptions o;
    o.ads = tvx::Options::Ads::Test;
    begin(o);
    open();
    game.advanceFrames(1);
    int views = 0;
    for (const json& hit : game.events("analytics")) views += hit == json({{"type", "screen"}, {"name", "Witch"}});
    EXPECT_EQ(views, 1);
    EXPECT_EQ(game.driver().handle({{"cmd", "ads"}})["banner"], "shown");

    EXPECT_EQ(game.driver().clipInfo("overlay/music_button")["frame"], 1);
    ASSERT_TRUE(tap("music_button"));
    EXPECT_EQ(game.driver().clipInfo("overlay/music_button")["frame"], 2);
    EXPECT_FALSE(SoundRegistry::singleton().isSoundPlaying);
    wack().closeGame();
    open();
    EXPECT_EQ(game.driver().clipInfo("overlay/music_button")["frame"], 2) << "effects are off";
}

TEST_F(WhackTest, NoOccupantBeforeTheSecondTryWhichComes62FramesIntoTheUpdate) {
    open();
    int wait = framesToFirstUpdate();
    EXPECT_GE(wait, 3 * tvx::kFrameRate);
    EXPECT_LE(wait, 3 * tvx::kFrameRate + 1);
    EXPECT_EQ(occupied(), 0);
    // The update has run once; the first try (31st run) only marks itself.
    game.advanceFrames(30);
    EXPECT_TRUE(wack().firstShow);
    EXPECT_EQ(occupied(), 0);
    game.advanceFrames(30);  // 61 runs
    EXPECT_EQ(occupied(), 0);
    game.advanceFrames(1);  // the 62nd
    EXPECT_EQ(occupied(), 1);
    EXPECT_EQ(wack().currentCooldown, 0);
}

TEST_F(WhackTest, OccupantsLeftAloneEmptyTheirHoleAndAtMostFiveAreUp) {
    open();
    game.advanceFrames(3 * tvx::kFrameRate + 1);
    int most = 0;
    for (int i = 0; i < 30 * tvx::kFrameRate && shown(); ++i) {
        game.advanceFrames(1);
        if (shown()) most = std::max(most, occupied());
    }
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 5);
}

// ---- presses ----------------------------------------------------------------------------------------

TEST_F(WhackTest, EveryFifthWitchAddsFiveTicks) {
    WhackGame& w = open();
    // Expected total time after each witch hit, from the start value 40.
    const int expected[] = {40, 40, 40, 40, 45, 45, 45, 45, 45, 50};
    for (int i = 0; i < 10; ++i) {
        int k = i % WhackGame::kHoles + 1;
        ASSERT_TRUE(hit(k, WhackGame::kWitch));
        EXPECT_EQ(w.currentWitchC, i + 1);
        EXPECT_EQ(w.totalTime, expected[i]) << "witch " << i + 1;
        w.reactivateHole(&hole(k));
    }
    EXPECT_EQ(played("WitchHit"), 10);
    EXPECT_EQ(played("TimeWinSound"), 2);
    EXPECT_TRUE(part("timeAnim").visible);
}

TEST_F(WhackTest, GooSplashesAndABombCostsFiveTicksWithAMinusAtTheHole) {
    WhackGame& w = open();
    ASSERT_TRUE(hit(2, WhackGame::kGoo));
    EXPECT_TRUE(part("gooAnim").visible);
    EXPECT_EQ(w.totalTime, 40);
    EXPECT_EQ(played("WitchSplash"), 1);
    game.advanceFrames(45);  // the splash hides itself when it is over
    EXPECT_FALSE(part("gooAnim").visible);

    ASSERT_TRUE(hit(5, WhackGame::kBomb));
    EXPECT_EQ(w.totalTime, 35);
    EXPECT_EQ(played("WitchBomb"), 1);
    PenaltyText* minus = nullptr;
    for (const auto& c : w.children())
        if (auto* m = dynamic_cast<PenaltyText*>(c.get())) minus = m;
    ASSERT_NE(minus, nullptr);
    EXPECT_DOUBLE_EQ(minus->x, hole(5).x);
    EXPECT_DOUBLE_EQ(minus->y, hole(5).y);
    EXPECT_EQ(w.currentWitchC, 0);
}

TEST_F(WhackTest, AHitOccupantIgnoresPressesUntilItsHitAnimationGivesTheHoleBack) {
    struct Case {
        WhackGame::Occupant what;
        int hitFrames;  // from the label "hit" to the end of the hit animation
    } cases[] = {{WhackGame::kWitch, WitchOccupant::kHitEnd - WitchOccupant::kUpEnd},
                 {WhackGame::kGoo, GooOccupant::kHitEnd - GooOccupant::kUpEnd},
                 {WhackGame::kBomb, BombOccupant::kHitEnd - BombOccupant::kUpEnd}};
    WhackGame& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int total = w.totalTime, witches = w.currentWitchC;
        ASSERT_TRUE(hit(3, c.what));
        EXPECT_FALSE(w.listening(3));
        tap("hole_3");
        EXPECT_EQ(w.currentWitchC - witches, c.what == WhackGame::kWitch ? 1 : 0);
        EXPECT_EQ(w.totalTime - total, c.what == WhackGame::kBomb ? -5 : 0);
        // The two taps took four frames of it.
        game.advanceFrames(c.hitFrames - 6);
        EXPECT_FALSE(w.listening(3)) << "still in its hit animation";
        EXPECT_EQ(hole(3).currentFrame(), c.what);
        game.advanceFrames(4);
        EXPECT_TRUE(w.listening(3));
        EXPECT_EQ(hole(3).currentFrame(), WhackGame::kEmpty);
    }
    EXPECT_EQ(played("WitchHit"), 1);
    EXPECT_EQ(played("WitchBomb"), 1);
}

TEST_F(WhackTest, APressOnAnEmptyHoleDoesNothing) {
    WhackGame& w = open();
    tap("hole_4");
    EXPECT_TRUE(w.listening(4));
    EXPECT_EQ(w.currentWitchC, 0);
    EXPECT_EQ(w.totalTime, 40);
}

// ---- time -------------------------------------------------------------------------------------------

TEST_F(WhackTest, ABombWithThreeTicksLeftEndsTheGameAtTheNextTick) {
    WhackGame& w = open();
    framesToFirstUpdate();
    w.totalTime = w.currentTime + 3;
    ASSERT_TRUE(hit(1, WhackGame::kBomb));
    int ticks = w.currentTime;
    while (w.currentTime == ticks) game.advanceFrames(1);
    EXPECT_FALSE(w.running());
    EXPECT_DOUBLE_EQ(part("timer/mMask").scaleY, 0.0) << "the bar stays empty, never turned over";
}

TEST_F(WhackTest, BonusTimeHidesTheWarningAndItsSoundPlaysOnce) {
    WhackGame& w = open();
    framesToFirstUpdate();
    w.totalTime = w.currentTime + 10;
    game.advanceFrames(1);
    EXPECT_TRUE(part("timeEnd").visible);
    EXPECT_TRUE(w.playOnceF);
    EXPECT_EQ(played("TimeSound"), 1);

    w.currentWitchC = 4;
    ASSERT_TRUE(hit(6, WhackGame::kWitch));  // 15 ticks left
    game.advanceFrames(1);
    EXPECT_FALSE(part("timeEnd").visible);

    while (w.totalTime - w.currentTime > 10) game.advanceFrames(1);
    game.advanceFrames(1);
    EXPECT_TRUE(part("timeEnd").visible);
    EXPECT_EQ(played("TimeSound"), 1);
}

// ---- closing ----------------------------------------------------------------------------------------

TEST_F(WhackTest, RunToItsEndTheGameShowsTheOverlayThenClosesWithOneFlight) {
    WhackGame& w = open();
    w.totalTime = 2;
    framesToFirstUpdate();
    while (w.running()) game.advanceFrames(1);
    EXPECT_FALSE(part("OUTi").visible);
    game.advanceSeconds(WhackGame::kOverlayDelay + 0.05);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(part("OUTi").visible);
    EXPECT_EQ(flights(), 0);
    game.advanceSeconds(WhackGame::kCloseDelay);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(hooks_->flights, std::vector<int>{WhackGame::kGameNumber});
    game.advanceSeconds(5);
    EXPECT_EQ(flights(), 1);
}

TEST_F(WhackTest, HomeDuringTheLastThreeSecondsGivesExactlyOneFlight) {
    begin();
    // Pressed just after the time ran out, and once the end overlay is up.
    for (double after : {0.2, WhackGame::kOverlayDelay + 0.5}) {
        SCOPED_TRACE(after);
        hooks_->flights.clear();
        WhackGame& w = open();
        w.totalTime = 2;
        framesToFirstUpdate();
        while (w.running()) game.advanceFrames(1);
        game.advanceSeconds(after);
        ASSERT_TRUE(tap("home"));
        EXPECT_EQ(shown(), nullptr);
        game.advanceSeconds(5);
        EXPECT_EQ(hooks_->flights, std::vector<int>{WhackGame::kGameNumber});
    }
}

TEST_F(WhackTest, OnTheLevelMapHomeBringsOneCoinFlight) {
    begin({}, true);
    ASSERT_NE(host().rewardScreen(), nullptr) << "the level map offers the coin flight";
    Screen* map = host().currentScreen();
    open();
    game.advanceFrames(1);
    ASSERT_TRUE(tap("home"));
    EXPECT_EQ(shown(), nullptr);
    int coins = 0;
    for (const auto& c : map->children()) coins += dynamic_cast<SpinningCoin*>(c.get()) != nullptr;
    EXPECT_EQ(coins, 1);
}

TEST_F(WhackTest, HomeDuringTheWaitClosesForGood) {
    open();
    game.advanceSeconds(1);
    ASSERT_TRUE(tap("home"));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(flights(), 1);
    int pops = played("WitchPop");
    game.advanceSeconds(10);
    EXPECT_EQ(played("WitchPop"), pops);
    EXPECT_EQ(played("TimeSound"), 0);
    EXPECT_EQ(flights(), 1);
    EXPECT_TRUE(weak_.expired()) << "nothing keeps the closed game alive";
}

}  // namespace

// The occupants are built with the game and come back rewound: an occupant shown again after a hit and
// after sinking unhit is the same object, starts from its first frame and times its hit as before.
TEST_F(WhackTest, AnOccupantShownAgainIsTheOneBuiltWithTheGamePlayingAsNew) {
    WhackGame& w = open();
    for (auto [what, upEnd, hitFrames] :
         {std::tuple{WhackGame::kWitch, WitchOccupant::kUpEnd, WitchOccupant::kHitEnd - WitchOccupant::kUpEnd},
          std::tuple{WhackGame::kGoo, GooOccupant::kUpEnd, GooOccupant::kHitEnd - GooOccupant::kUpEnd},
          std::tuple{WhackGame::kBomb, BombOccupant::kUpEnd, BombOccupant::kHitEnd - BombOccupant::kUpEnd}}) {
        SCOPED_TRACE(what);
        tvx::DisplayObject* first = nullptr;
        for (int round = 0; round < 3; ++round) {
            hole(5).gotoAndStop(what);
            auto* occupant = dynamic_cast<tvx::Clip*>(hole(5).getChildByName("occupant"));
            ASSERT_NE(occupant, nullptr);
            if (!first) first = occupant;
            EXPECT_EQ(occupant, first) << "round " << round;
            EXPECT_EQ(occupant->currentFrame(), 1) << "round " << round;
            if (round == 1) {  // left alone, it sinks and empties its hole
                game.advanceFrames(upEnd + 2);
                EXPECT_EQ(hole(5).currentFrame(), WhackGame::kEmpty) << "round " << round;
                continue;
            }
            ASSERT_TRUE(tap("hole_5"));
            game.advanceFrames(hitFrames - 4);
            EXPECT_FALSE(w.listening(5)) << "round " << round;
            game.advanceFrames(4);
            EXPECT_TRUE(w.listening(5)) << "round " << round;
            EXPECT_EQ(hole(5).currentFrame(), WhackGame::kEmpty) << "round " << round;
        }
    }
}
