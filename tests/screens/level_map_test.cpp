// The level map on the real layout: what a first launch shows, scrolling within its limits and only
// upright, a drag that ends with any release, a scroll that presses no button, starting a recipe, the
// day-based unlock that shows at once, the gift button and the music button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "core/platform.h"
#include "runtime/ads_test_network.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "screens/level_map.h"
#include "services/adverts.h"
#include "sound/sound_registry.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::Point;
using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;

class LevelMapTest : public ::testing::Test {
protected:
    void startOnMap(GameOptions o = {}) {
        game.start(o);
        game.skipSplash();
        toMap();
    }
    void toMap() {
        game.screenHost()->switchTo(3);
        game.advanceFrames(1);
        ASSERT_EQ(game.state()["screen"], "LevelMap");
    }
    ScreenHost& host() { return *game.screenHost(); }
    LevelMap& map() {
        auto* m = host().screenAs<LevelMap>();
        if (!m) throw std::logic_error("the level map is not shown");
        return *m;
    }
    std::shared_ptr<LevelMap> holdMap() { return std::static_pointer_cast<LevelMap>(map().shared_from_this()); }
    tvx::Clip& button(int n) { return *map().find("bg/lvl_" + std::to_string(n))->asClip(); }
    double mapY() { return map().find("bg")->y; }
    void scrollTo(double y) {
        map().find("scrollB")->y = y;
        game.advanceFrames(1);
    }
    // Scrolls the map so that button n sits in the middle of the screen (as far as the limits allow).
    void bringIntoView(int n) {
        tvx::Rect b = button(n).getBounds(&map());
        double centre = b.y + b.h / 2 - mapY();
        scrollTo(std::clamp(640 - centre, LevelMap::kTopLimit, LevelMap::kBottomLimit));
    }
    // A design point on the map art that no button, bar or popup covers, as near the height y as it finds.
    Point mapPointNear(double y) {
        auto& d = game.driver();
        for (double dy = 0; dy < 400; dy += 10)
            for (double yy : {y + dy, y - dy})
                for (double x = 60; x <= 740; x += 20) {
                    tvx::DisplayObject* hit = game.rt().stage->hitTest(d.designToStage({x, yy}));
                    if (!hit || !map().find("bg")->asContainer()->contains(hit)) continue;
                    bool onButton = false;
                    for (int n = 1; n <= LevelMap::kRecipes; ++n) onButton |= button(n).contains(hit);
                    if (!onButton) return {x, yy};
                }
        ADD_FAILURE() << "no bare map near y " << y;
        return {400, y};
    }
    // Press, a move in steps with a display frame after each (as a finger gives them), and no release.
    void pressAndDrag(Point from, Point by, int steps = 6) {
        auto& d = game.driver();
        d.press(from);
        game.advanceFrames(1);
        for (int i = 1; i <= steps; ++i) {
            d.move(Point{from.x + by.x * i / steps, from.y + by.y * i / steps});
            game.advanceFrames(1);
        }
    }
    Game game;
};

TEST_F(LevelMapTest, AtFirstLaunchOnlyRecipeOneIsOpenAndTheOthersOfferThemselvesAtTheirPrices) {
    startOnMap();
    tvx::Clip& first = button(1);
    EXPECT_EQ(first.currentFrame(), first.totalFrames());
    EXPECT_FALSE(first.isPlaying());
    for (int n = 2; n <= 9; ++n) {
        SCOPED_TRACE("recipe " + std::to_string(n));
        int price = 300 + 100 * (n - 2);
        tvx::Clip& b = button(n);
        EXPECT_EQ(b.currentFrame(), 1);
        EXPECT_FALSE(b.isPlaying());
        auto* tag = dynamic_cast<tvx::TextField*>(findNamed(b, "price_txt"));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->text(), std::to_string(price));

        bringIntoView(n);
        ASSERT_TRUE(game.driver().tap("screen/bg/lvl_" + std::to_string(n)));
        tvx::Clip& pop = map().popups().buyPop();
        EXPECT_TRUE(pop.visible);
        EXPECT_TRUE(pop.isPlaying());
        EXPECT_EQ(map().currentUnlock(), n);
        game.advanceSeconds(0.5);
        EXPECT_EQ(pop.currentLabel(), "open");
        EXPECT_FALSE(pop.isPlaying());
        EXPECT_EQ(findNamed(pop, "form")->asClip()->currentFrame(), n);
        EXPECT_EQ(dynamic_cast<tvx::TextField*>(findNamed(pop, "price_txt"))->text(), std::to_string(price));

        auto* close = findNamed(pop, "close");
        tvx::Rect r = close->getBounds();
        Point at = game.driver().stageToDesign({r.x + r.w / 2, r.y + r.h / 2});
        game.driver().press(at);
        game.driver().release();
        game.advanceSeconds(0.5);
        EXPECT_EQ(pop.currentFrame(), 1);
        EXPECT_FALSE(pop.isPlaying());
        EXPECT_EQ(game.hostFrame(), 3);
    }
    json fields = game.driver().fields("screen")["fields"];
    EXPECT_EQ(fields["levelNr"], 1);
    EXPECT_EQ(fields["coinsArray"], json({0, 0, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

TEST_F(LevelMapTest, SetUpLeavesNoBannerQuietensTheMusicAndCountsOneScreenView) {
    GameOptions o;
    o.ads = tvx::Options::Ads::Test;
    game.start(o);
    game.skipSplash();
    Adverts::singleton->showBanner();  // as a station left it
    toMap();
    auto* net = dynamic_cast<tvx::TestAdNetwork*>(game.platform().ads.get());
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->bannerState(), tvx::AdNetwork::Banner::Destroyed);
    EXPECT_FALSE(host().adsHolder->visible);
    EXPECT_DOUBLE_EQ(SoundRegistry::singleton().getSound("Music").volume(), 0.3);
    EXPECT_EQ(dynamic_cast<tvx::TextField*>(map().find("coin_txt"))->text(), "20");
    int views = 0;
    for (const json& hit : game.events("analytics")) views += hit.value("name", "") == "LevelSelect";
    EXPECT_EQ(views, 1);
    for (tvx::Clip* pop : {&map().popups().buyPop(), &map().popups().choosePop(), &map().popups().minigPop()}) {
        EXPECT_FALSE(pop->visible);
        EXPECT_EQ(pop->currentFrame(), 1);
    }
}

TEST_F(LevelMapTest, TheMapScrollsOnlyUprightAndStopsAtItsLimits) {
    startOnMap();
    struct Case {
        const char* what;
        double startY;  // where the map is before the drag
        double pressY;  // where the finger goes down
        double dy;      // how far it moves
        double expected;
    };
    const Case cases[] = {
        {"part of the way down", LevelMap::kTopLimit, 300, 300, LevelMap::kTopLimit + 300},
        {"down past the limit", LevelMap::kTopLimit, 170, 1090, LevelMap::kBottomLimit},
        {"up past the limit", -200, 1000, -800, LevelMap::kTopLimit},
        {"up while at the limit", LevelMap::kTopLimit, 900, -400, LevelMap::kTopLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scrollTo(c.startY);
        Point from = mapPointNear(c.pressY);
        pressAndDrag(from, {170, c.dy});
        EXPECT_NEAR(mapY(), c.expected, 1e-9);
        EXPECT_EQ(map().find("bg")->x, 0);
        EXPECT_EQ(map().find("scrollB")->x, 0);
        game.driver().release();
        game.advanceFrames(1);
        EXPECT_NEAR(mapY(), c.expected, 1e-9);
    }
}

TEST_F(LevelMapTest, AReleaseAnywhereEndsTheDrag) {
    startOnMap();
    auto& d = game.driver();
    struct Case {
        const char* what;
        bool popupOpen;
        bool onMap;  // the release lands on the map itself
        Point releaseAt;
        double startY;  // keeps the map clear of its limits all the way to the release
    };
    const Case cases[] = {
        {"over the top bar", false, false, {400, 60}, 100},
        {"over an open popup", true, false, {400, 640}, -500},
        {"on the map", false, true, {0, 0}, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scrollTo(c.startY);
        Point from = mapPointNear(700);
        pressAndDrag(from, {0, -100});
        if (c.popupOpen) {
            map().popups().open(3);
            game.advanceSeconds(0.5);
        }
        Point at = c.onMap ? mapPointNear(500) : c.releaseAt;
        d.move(at);
        game.advanceFrames(1);
        tvx::DisplayObject* hit = game.rt().stage->pointerTarget(d.designToStage(at));
        ASSERT_EQ(map().find("bg")->asContainer()->contains(hit), c.onMap) << "the release lands elsewhere";
        d.release();
        game.advanceFrames(1);
        if (c.popupOpen) {
            map().popups().buyPop().gotoAndStop(1);
            game.advanceFrames(1);
        }
        double before = mapY();
        d.move(Point{at.x, at.y + 80});
        game.advanceFrames(1);
        EXPECT_NEAR(mapY(), before, 1e-9) << "the map still follows a finger that has let go";
    }
}

// A finger that scrolled the map pressed no button, also when it came back to where it went down.
TEST_F(LevelMapTest, APressThatScrollsTheMapIsNoTapOfTheButtonUnderIt) {
    struct Case {
        int recipe;
        std::vector<double> way;  // the finger's moves from the press, in design pixels down
        bool tap;
        int hostFrame;  // where the release leaves the game
    };
    const Case cases[] = {
        {1, {}, true, 11},   {1, {8, 15}, true, 11}, {2, {12}, true, 3},
        {1, {90}, false, 3}, {2, {-90}, false, 3},   {1, {60, 0}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe) + ", " + std::to_string(c.way.size()) + " moves");
        game.stop();
        startOnMap();
        bringIntoView(c.recipe);
        tvx::Rect b = button(c.recipe).getBounds();
        Point centre = game.driver().stageToDesign({b.x + b.w / 2, b.y + b.h / 2});
        auto keep = holdMap();
        game.driver().press(centre);
        game.advanceFrames(1);
        for (double dy : c.way) {
            game.driver().move(Point{centre.x, centre.y + dy});
            game.advanceFrames(1);
        }
        // Released on the button, wherever the map has taken it.
        tvx::Rect now = button(c.recipe).getBounds();
        game.driver().release(game.driver().stageToDesign({now.x + now.w / 2, now.y + now.h / 2}));
        game.advanceFrames(1);
        EXPECT_EQ(game.hostFrame(), c.hostFrame);
        EXPECT_EQ(keep->popups().buyPop().visible, c.tap && c.recipe != 1);
    }
}

TEST_F(LevelMapTest, StartingARecipeBeginsANewLevelAtTheCounter) {
    game.start();
    game.skipSplash();
    host().unlockedLevelsArray[5] = 1;
    host().saveCookies();
    for (int recipe : {1, 5}) {
        SCOPED_TRACE("recipe " + std::to_string(recipe));
        toMap();
        // A level left early by a home button leaves its count behind.
        host().currentPhase = 2;
        host().customersServed = 2;
        host().formSelected = 7;
        auto keep = holdMap();
        bringIntoView(recipe);
        ASSERT_TRUE(game.driver().tap("screen/bg/lvl_" + std::to_string(recipe)));
        EXPECT_EQ(game.hostFrame(), 11);
        EXPECT_TRUE(keep->left());
        EXPECT_EQ(host().currentPhase, 1);
        EXPECT_EQ(host().customersServed, 0);
        EXPECT_EQ(host().formSelected, recipe);
        EXPECT_EQ(keep->levelNr, recipe);
    }
}

TEST_F(LevelMapTest, ARecipeFreedByThePassingDaysShowsFreeOnThatVisitAndATapStartsIt) {
    game.start();
    game.skipSplash();  // the first launch stores its time
    game.setClockOffsetHours(25);
    toMap();
    EXPECT_EQ(host().unlockedLevelsArray[2], 1);
    EXPECT_EQ(button(2).currentFrame(), button(2).totalFrames());
    auto keep = holdMap();
    bringIntoView(2);
    ASSERT_TRUE(game.driver().tap("screen/bg/lvl_2"));
    EXPECT_FALSE(keep->popups().buyPop().visible);
    EXPECT_EQ(game.hostFrame(), 11);
    EXPECT_EQ(host().formSelected, 2);
}

// A child with every recipe bought finds the minigames behind the gift.
TEST_F(LevelMapTest, TheGiftButtonOpensTheMinigamePicker) {
    startOnMap();
    ASSERT_TRUE(game.driver().tap("screen/moreApps"));
    game.advanceSeconds(0.5);
    EXPECT_TRUE(map().popups().minigPop().visible);
    EXPECT_EQ(map().popups().minigPop().currentLabel(), "open");
    EXPECT_FALSE(map().popups().buyPop().visible);
    EXPECT_FALSE(map().popups().choosePop().visible);
}

TEST_F(LevelMapTest, TheMusicButtonSwitchesAllSoundAndShowsTheSwitchOnArrival) {
    startOnMap();
    auto& d = game.driver();
    EXPECT_EQ(map().find("music_button")->asClip()->currentFrame(), 1);
    ASSERT_TRUE(d.tap("screen/music_button"));
    EXPECT_EQ(map().find("music_button")->asClip()->currentFrame(), 2);
    EXPECT_FALSE(SoundRegistry::singleton().isSoundPlaying);
    EXPECT_FALSE(SoundRegistry::singleton().isMusicPlaying);
    host().switchTo(2);
    toMap();
    EXPECT_EQ(map().find("music_button")->asClip()->currentFrame(), 2);
    ASSERT_TRUE(d.tap("screen/music_button"));
    EXPECT_TRUE(SoundRegistry::singleton().isSoundPlaying);
    EXPECT_EQ(map().find("music_button")->asClip()->currentFrame(), 1);
}

}  // namespace
