// The purchase popup, the earn-coins offer and the minigame picker, played on the level map: buying at
// the price edge and what survives a restart, the video reward (also for a screen already left), the
// offer with no advert to show, the launch coins of each minigame, the coin flights, and the numbers
// read from lock and button names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screen_host.h"
#include "core/platform.h"
#include "runtime/ads_test_network.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "screens/level_map.h"
#include "screens/minigame_registry.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::Point;
using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;

// Fixture for the popups over the level map. A test usually starts on the map, scrolls to a locked
// recipe and taps it, then presses controls inside the popups and reads the result from the host,
// the counter and the stored JSON. The helpers build on each other: the picker is reached through
// the earn-coins offer, which is reached through a purchase that fails.
class PopupsTest : public ::testing::Test {
protected:
    void startOnMap(tvx::Options::Ads ads = tvx::Options::Ads::None) {
        GameOptions o;
        o.ads = ads;
        game().start(o);
        game().skipSplash();
        toMap();
    }
    void toMap() {
        game().screenHost()->switchTo(3);
        game().advanceFrames(1);
        ASSERT_EQ(game().state()["screen"], "LevelMap");
    }
    ScreenHost& host() { return *game().screenHost(); }
    // Throws when another screen is up, so a test that has left the map stops with a clear message
    // rather than following a null pointer. counter(), popups() and button() all come through here
    // and share that limit.
    LevelMap& map() {
        auto* m = host().screenAs<LevelMap>();
        if (!m) throw std::logic_error("the level map is not shown");
        return *m;
    }
    PurchasePopups& popups() { return map().popups(); }
    tvx::Clip& button(int n) { return *map().find("bg/lvl_" + std::to_string(n))->asClip(); }
    std::string counter() { return dynamic_cast<tvx::TextField*>(map().find("coin_txt"))->text(); }
    // Only for a game started with Ads::Test, because the result of the cast is dereferenced
    // without a check.
    tvx::TestAdNetwork& ads() { return *dynamic_cast<tvx::TestAdNetwork*>(game().platform().ads.get()); }

    // A finger on the control where it shows: it must be what the pointer reaches there.
    void press(tvx::Container& in, const std::string& name) {
        tvx::DisplayObject* control = findNamed(in, name);
        ASSERT_NE(control, nullptr) << name;
        tvx::Rect r = control->getBounds();
        // Bounds are in stage coordinates while the driver takes design points, so the centre is
        // converted here and converted back for the hit test below.
        Point at = game().driver().stageToDesign({r.x + r.w / 2, r.y + r.h / 2});
        tvx::DisplayObject* hit = game().rt().stage->hitTest(game().driver().designToStage(at));
        // The hit may be a part inside the control, hence contains() rather than equality.
        // Asserting before the press keeps a covered control from passing the finger to whatever
        // lies on top.
        ASSERT_TRUE(hit && control->asContainer() && control->asContainer()->contains(hit)) << name << " is covered";
        game().driver().press(at);
        // No frame runs after the release, so a caller can check what the press did by itself.
        // Anything animated needs time advanced by the caller.
        game().driver().release();
    }
    // Taps locked recipe n with `coins` in hand; the purchase popup is open afterwards.
    void offer(int n, double coins) {
        tvx::Rect b = button(n).getBounds(&map());
        // The bounds include the present scroll, so subtracting the map's y gives a centre that
        // doesn't depend on where an earlier step left the map.
        double centre = b.y + b.h / 2 - map().find("bg")->y;
        // Puts the button at design height 640 where the limits allow: a centre of 900 asks for a
        // scroll of -260. The map takes up scrollB's position on the next frame, so the tap has to
        // wait for it.
        map().find("scrollB")->y = std::clamp(640 - centre, LevelMap::kTopLimit, LevelMap::kBottomLimit);
        game().advanceFrames(1);
        // Saved as well: every station reloads the stored progress when it opens.
        host().totalMoney = coins;
        host().saveCookies();
        ASSERT_TRUE(game().driver().tap("screen/bg/lvl_" + std::to_string(n)));
        // Lets the opening animation come to rest on its "open" label before anything inside the
        // popup is pressed.
        game().advanceSeconds(0.5);
        ASSERT_EQ(popups().buyPop().currentLabel(), "open");
    }
    // Opens the earn-coins offer the only way there is: a purchase without enough coins.
    void earnCoinsOffer(double coins = 0) {
        // Recipe 2 costs 300, so this reaches the offer only with fewer than 300 coins.
        offer(2, coins);
        press(popups().buyPop(), "buy");
        game().advanceSeconds(0.5);
        ASSERT_EQ(popups().choosePop().currentLabel(), "open");
    }
    // Arrives with 0 coins, since the offer is opened with its default, so a later total is
    // exactly what the minigame tile paid.
    void minigamePicker() {
        earnCoinsOffer();
        press(popups().choosePop(), "minigames");
        game().advanceSeconds(0.5);
        ASSERT_EQ(popups().minigPop().currentLabel(), "open");
    }
    int coinsOnScreen() {
        int n = 0;
        for (const auto& c : map().children())
            if (auto* clip = c->asClip(); clip && clip->symbol() && clip->symbol()->name == "SpinningCoin") ++n;
        return n;
    }
    // Looks only at the topmost child of the map, where a newly launched coin is expected, and
    // gives null if something else is on top.
    tvx::Clip* lastCoin() {
        auto* top = map().getChildAt(map().numChildren() - 1)->asClip();
        return top && top->symbol() && top->symbol()->name == "SpinningCoin" ? top : nullptr;
    }
    // Each row of a table that restarts the game starts from a first launch of its own.
    void freshGame() { game_ = std::make_unique<Game>(); }
    // Goes through the pointer on each call, so helpers follow freshGame() to the new game.
    // References taken earlier from host(), map() or button() belong to the old one and must not
    // be used after it.
    Game& game() { return *game_; }
    std::unique_ptr<Game> game_ = std::make_unique<Game>();
};

// Prices rise by 100 from 300 at recipe 2, so recipe 9 costs 300 + 100 * 7 = 1000. The rows sit
// exactly on the price and one coin under it at both ends of the range.
TEST_F(PopupsTest, ARecipeIsBoughtWithExactlyItsPriceAndOneCoinLessOffersWaysToEarn) {
    struct Case {
        int recipe;
        double coins;
        bool bought;
    };
    const Case cases[] = {{2, 300, true}, {9, 1000, true}, {2, 299, false}, {9, 999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe) + " with " + std::to_string(int(c.coins)));
        startOnMap();
        offer(c.recipe, c.coins);
        // Taken after offer() has saved the coins and before the purchase, so the comparison for a
        // refused purchase covers the whole store and not just the fields named here.
        json storedBefore = *game().storeJson();
        press(popups().buyPop(), "buy");
        EXPECT_EQ(popups().buyPop().currentFrame(), 1);
        if (c.bought) {
            EXPECT_EQ(host().totalMoney, 0);
            EXPECT_EQ(counter(), "0");
            EXPECT_EQ(host().unlockedLevelsArray[c.recipe], 1);
            json stored = *game().storeJson();
            EXPECT_EQ(stored["totalMoney"], 0);
            EXPECT_EQ(stored["unlockedLevelsArray"][c.recipe], 1);
            EXPECT_FALSE(popups().choosePop().visible);
            // The button plays its unlock and comes to rest on its open look.
            game().advanceFrames(1);
            EXPECT_TRUE(button(c.recipe).isPlaying());
            EXPECT_GE(button(c.recipe).currentFrame(), 2);
            game().advanceSeconds(2);
            EXPECT_EQ(button(c.recipe).currentFrame(), button(c.recipe).totalFrames());
            EXPECT_FALSE(button(c.recipe).isPlaying());
            // Still open after a restart, and its tap now starts the recipe.
            game().reopen();
            game().skipSplash();
            toMap();
            EXPECT_EQ(button(c.recipe).currentFrame(), button(c.recipe).totalFrames());
            // The same scroll as in offer(), written out because offer() would overwrite the coins
            // and wait for a purchase popup that must not open for a bought recipe.
            tvx::Rect b = button(c.recipe).getBounds(&map());
            map().find("scrollB")->y = std::clamp(640 - (b.y + b.h / 2 - map().find("bg")->y), LevelMap::kTopLimit,
                                                  LevelMap::kBottomLimit);
            game().advanceFrames(1);
            ASSERT_TRUE(game().driver().tap("screen/bg/lvl_" + std::to_string(c.recipe)));
            EXPECT_EQ(game().hostFrame(), 11);
            EXPECT_EQ(host().formSelected, c.recipe);
        } else {
            EXPECT_EQ(host().totalMoney, c.coins);
            EXPECT_EQ(host().unlockedLevelsArray[c.recipe], 0);
            EXPECT_EQ(*game().storeJson(), storedBefore);
            EXPECT_EQ(button(c.recipe).currentFrame(), 1);
            EXPECT_TRUE(popups().choosePop().visible);
            game().advanceSeconds(0.5);
            EXPECT_EQ(popups().choosePop().currentLabel(), "open");
        }
        // A bought recipe stays in the store, so the next row needs a game that has never been
        // played.
        freshGame();
    }
}

TEST_F(PopupsTest, TheVideoPaysTwentyHalfASecondAfterItsDismissalAlsoToAScreenLeftMeanwhile) {
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left within the half second" : "staying on the map");
        startOnMap(tvx::Options::Ads::Test);
        // The advert must have loaded by the time the map shows; otherwise the tile would take the
        // path for having no advert and the rest would test something else.
        ASSERT_EQ(ads().fullScreenState(), tvx::AdNetwork::FullScreen::Ready);
        earnCoinsOffer(0);
        press(popups().choosePop(), "watchvideo");
        EXPECT_FALSE(popups().choosePop().visible);
        EXPECT_EQ(popups().choosePop().currentFrame(), 1);
        EXPECT_EQ(ads().fullScreenState(), tvx::AdNetwork::FullScreen::Showing);
        game().advanceSeconds(3);
        EXPECT_EQ(host().totalMoney, 0) << "paid before the dismissal";
        json reply = game().driver().handle({{"cmd", "ads"}, {"action", "dismiss"}});
        ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
        // Keeps the map alive after the game moves on, so its children can still be searched for a
        // coin once map() would throw.
        auto keep = std::static_pointer_cast<LevelMap>(map().shared_from_this());
        if (leave) {
            // Recipe 1 is open from the first launch, so this tap leaves the map at once, inside
            // the half second before the payment.
            ASSERT_TRUE(game().driver().tap("screen/bg/lvl_1"));
        }
        game().advanceSeconds(0.4);
        EXPECT_EQ(host().totalMoney, 0);
        // Steps frame by frame, ten at most, and stops on the frame that pays. The coin is then
        // caught near the start of its flight, which a single longer advance could miss.
        int waited = 0;
        while (host().totalMoney == 0 && waited++ < 10) game().advanceFrames(1);
        EXPECT_EQ(host().totalMoney, 20);
        EXPECT_EQ((*game().storeJson())["totalMoney"], 20);
        if (leave) {
            EXPECT_EQ(game().hostFrame(), 11);
            for (const auto& child : keep->children())
                EXPECT_FALSE(child->asClip() && child->asClip()->symbol() &&
                             child->asClip()->symbol()->name == "SpinningCoin")
                    << "a coin flew on a screen no longer shown";
        } else {
            EXPECT_EQ(counter(), "20");
            tvx::Clip* coin = lastCoin();
            ASSERT_NE(coin, nullptr);
            // On its way from the video's start point to the counter, still near the start.
            Point from = tvx::Point{556, 640}, to = tvx::Point{179, 65};
            // The share of the way covered, measured on x and then used to predict y. At x =
            // 518.3, t is 37.7 / 377 = 0.1, so y should be 640 - 0.1 * 575 = 582.5, which proves a
            // straight flight.
            double t = (from.x - coin->x) / (from.x - to.x);
            EXPECT_GE(t, 0);
            EXPECT_LT(t, 0.5);
            EXPECT_NEAR(coin->y, from.y + t * (to.y - from.y), 1e-6);
            game().advanceSeconds(1);
            EXPECT_EQ(coinsOnScreen(), 0) << "the coin stays after its animation";
        }
        game().advanceSeconds(2);
        EXPECT_EQ(host().totalMoney, 20) << "paid more than once";
        freshGame();
    }
}

TEST_F(PopupsTest, WatchVideoWithNoAdvertToShowClosesTheOfferAndPaysNothing) {
    struct Case {
        const char* what;
        tvx::Options::Ads ads;
        bool failLoads;
    };
    const Case cases[] = {{"no ad network", tvx::Options::Ads::None, false},
                          {"the advert did not load", tvx::Options::Ads::Test, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameOptions o;
        o.ads = c.ads;
        game().start(o);
        // Has to follow start(), as the network belongs to the running game, and come before the
        // splash is skipped, as the advert would be loaded by the time the map shows.
        if (c.failLoads) ads().failLoads = true;
        game().skipSplash();
        toMap();
        // Five coins rather than none, so an unchanged total can be told from one reset to zero.
        earnCoinsOffer(5);
        press(popups().choosePop(), "watchvideo");
        EXPECT_FALSE(popups().choosePop().visible);
        EXPECT_EQ(popups().choosePop().currentFrame(), 1);
        // With no network the bakery's cartoon plays instead and pays only after being closed,
        // which it allows from 5 s on. These two seconds end before that, so the total must still
        // be 5.
        game().advanceSeconds(2);
        EXPECT_EQ(host().totalMoney, 5);
        EXPECT_EQ(coinsOnScreen(), 0);
        if (c.ads == tvx::Options::Ads::Test) {
            EXPECT_NE(ads().fullScreenState(), tvx::AdNetwork::FullScreen::Showing);
        }
        freshGame();
    }
}

// A stand-in for a minigame overlay that counts how it was started.
class FakeMinigame : public Screen {
public:
    FakeMinigame() : Screen(nullptr, nullptr) {}
    std::string screenClass() const override { return "FakeMinigame"; }
    void startGame() { ++started; }
    int started = 0;
};

// Puts a game behind a tile for one test and gives the tile back its own afterwards.
class TileSwap {
public:
    // replace() hands back the entry it displaces, which is kept for the destructor. The table of
    // tiles is not part of the Game object, so without the restore a fake would still be there for
    // later tests.
    TileSwap(int k, MinigameEntry e) : k_(k), old_(minigames::replace(k, std::move(e))) {}
    ~TileSwap() { minigames::replace(k_, std::move(old_)); }

private:
    int k_;
    MinigameEntry old_;
};

TEST_F(PopupsTest, EachMinigameTilePaysTenAtOnceAndClosesThePicker) {
    std::shared_ptr<FakeMinigame> made;
    MinigameEntry started;
    // Stores the new overlay in `made` as well as returning it, so the test can compare it with
    // what the map shows and read its start count.
    started.create = [&made] { return made = std::make_shared<FakeMinigame>(); };
    started.start = [](Screen& s) { dynamic_cast<FakeMinigame&>(s).startGame(); };
    // Has no start function, so the picker has nothing to call after creating it and the expected
    // count of starts is 0.
    MinigameEntry startsItself;
    startsItself.create = [&made] { return made = std::make_shared<FakeMinigame>(); };

    struct Case {
        int tile;
        const MinigameEntry* entry;  // nullptr: no game behind the tile
        int starts;
    };
    const Case cases[] = {{1, nullptr, 0}, {2, nullptr, 0},  {3, nullptr, 0},
                          {4, nullptr, 0}, {1, &started, 1}, {4, &startsItself, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mg_" + std::to_string(c.tile) + (c.entry ? " with a game" : " without a game"));
        // Drops the overlay of the previous row, which would otherwise satisfy the null check
        // below even if this tile created nothing.
        made.reset();
        startOnMap();
        // After the start: the games register themselves when the game binds its classes.
        TileSwap swap(c.tile, c.entry ? *c.entry : MinigameEntry{});
        minigamePicker();
        press(popups().minigPop(), "mg_" + std::to_string(c.tile));
        // Paid and saved on the press itself, before any frame, whatever the game does next.
        EXPECT_EQ(host().totalMoney, 10);
        EXPECT_EQ((*game().storeJson())["totalMoney"], 10);
        EXPECT_EQ(counter(), "10");
        EXPECT_EQ(popups().minigPop().currentFrame(), 1);
        if (c.entry) {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(map().getChildAt(map().numChildren() - 1), made.get());
            EXPECT_EQ(made->started, c.starts);
            EXPECT_EQ(game().state()["overlays"], json::array({"FakeMinigame"}));
        } else {
            EXPECT_TRUE(game().debugMentions("minigame " + std::to_string(c.tile) + " is not available"));
        }
        // Leaving the map must neither pay the tile a second time nor lose the ten coins.
        host().switchTo(2);
        EXPECT_EQ(host().totalMoney, 10);
        freshGame();
    }
}

TEST_F(PopupsTest, AMinigameEndShowsACoinFlightFromItsOwnStartPointAndPaysNothing) {
    startOnMap();
    struct Case {
        int k;
        bool flies;
        Point from;
    };
    const Case cases[] = {{1, true, {304, 417}}, {2, true, {556, 417}}, {3, true, {304, 640}},
                          {4, true, {556, 640}}, {0, false, {}},        {5, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("minigame " + std::to_string(c.k));
        // Compared as a difference, because a coin from the previous row may still be on the map.
        int before = coinsOnScreen();
        map().doMinigameAnim(c.k);
        EXPECT_EQ(coinsOnScreen(), before + (c.flies ? 1 : 0));
        if (c.flies) {
            tvx::Clip* coin = lastCoin();
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->x, c.from.x);
            EXPECT_EQ(coin->y, c.from.y);
            game().advanceSeconds(0.5);
            if (coin->parent()) {
                EXPECT_NEAR(coin->x, 179, 1e-6);
                EXPECT_NEAR(coin->y, 65, 1e-6);
            }
        }
        // The 20 coins of a first launch, unchanged: the flight is only for show, as the tile paid
        // when it was pressed.
        EXPECT_EQ(host().totalMoney, 20);
    }
}

// The number is the run of digits between the first underscore and the next one or the end, so
// "sub_2_5" gives 2. A missing, signed, mixed or overflowing number gives 0, the same as a real 0,
// so callers can treat 0 as no recipe.
TEST(PopupNumbers, TheNumberOfALockOrButtonIsReadFromItsName) {
    struct Case {
        const char* name;
        int n;
    };
    const Case cases[] = {{"lvl_3", 3}, {"lock_12", 12}, {"sub_2_5", 2}, {"lock_0", 0},           {"lvl_", 0},
                          {"lvl", 0},   {"lvl_x", 0},    {"lvl_3x", 0},  {"lock_99999999999", 0}, {"lock_-4", 0},
                          {"_7", 7},    {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(PurchasePopups::numberIn(c.name), c.n) << c.name;
}

TEST_F(PopupsTest, ANumberThatNamesNoRecipeOpensNothing) {
    startOnMap();
    // 0 is what numberIn() gives for an unreadable name, 12 lies past the last recipe and -1 lies
    // below the first.
    for (int n : {0, 12, -1}) {
        popups().open(n);
        EXPECT_FALSE(popups().buyPop().visible) << n;
    }
    EXPECT_TRUE(game().debugMentions("nothing to buy"));
}

}  // namespace
