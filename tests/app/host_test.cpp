// The screen host on the real layout: one screen per frame and what leaving one means, the back key and
// the exit question, the rate popup, the background pause and the upright scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "app/screen_host.h"
#include "core/screen.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/sdl/art_cache.h"
#include "sound/sound_registry.h"
#include "tests/support/game_fixture.h"
#include "tests/support/grown_up_gate.h"

namespace {

using tvx::test::failGate;
using tvx::test::Game;
using tvx::test::GameOptions;
using tvx::test::passGate;

constexpr const char* kStorePage = "https://store.example/apps/org.example.bakery";
using json = nlohmann::json;

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameOptions o;
        o.settings["STOREPAGE"] = kStorePage;
        game.start(o);
        game.skipSplash();
        ASSERT_NE(game.screenHost(), nullptr);
        host = game.screenHost();
    }
    bool shown(const std::string& path) { return game.driver().clipInfo(path)["onStage"].get<bool>(); }
    std::shared_ptr<Screen> screen() {
        Screen* s = host->currentScreen();
        return s ? std::static_pointer_cast<Screen>(s->shared_from_this()) : nullptr;
    }
    json app(const std::string& event) { return game.driver().handle({{"cmd", "app"}, {"event", event}}); }

    Game game;
    ScreenHost* host = nullptr;
};

// ---- frames and screens ------------------------------------------------------------------------

// Every picture a screen shows as it opens was asked for ahead, at the size it is drawn, while the screen
// before it on the route played: its first frame then draws finished.
TEST_F(HostTest, EachScreenRasterisesTheArtOfTheNextOnTheRouteAhead) {
    struct Case {
        int frame, recipe, next;
    };
    const Case cases[] = {
        {2, 1, 3},    // title, map
        {3, 1, 11},   // map, counter
        {11, 1, 4},   // counter, fridge (a cake)
        {11, 2, 14},  // counter, market (a donut)
        {4, 1, 5},    // fridge, dough
        {7, 2, 13},   // mixing, frying (a donut)
        {8, 4, 15},   // baking, cupcake decoration
        {9, 1, 10},   // cake decoration, boxing
    };
    auto& upcoming = game.rt().stage->artPlan.upcoming;
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + ", recipe " + std::to_string(c.recipe));
        game.driver().handle({{"cmd", "goto"}, {"frame", 16}});
        upcoming.clear();
        game.driver().handle({{"cmd", "goto"}, {"frame", c.frame}, {"recipe", c.recipe}});
        std::set<std::pair<const tvx::ArtDef*, int>> asked;  // art and its bucket
        for (const auto& use : upcoming) asked.insert({use.art, tvx::ArtCache::bucketOf(use.scale)});
        game.driver().handle({{"cmd", "goto"}, {"frame", c.next}, {"recipe", c.recipe}});
        ASSERT_EQ(host->frame(), c.next);
        int pictures = 0;
        std::function<void(tvx::DisplayObject&)> visit = [&](tvx::DisplayObject& o) {
            if (!o.visible) return;
            if (auto* p = dynamic_cast<tvx::Picture*>(&o); p && p->art) {
                ++pictures;
                int bucket = tvx::ArtCache::bucketOf(p->concatenatedMatrix().maxScale());
                EXPECT_TRUE(asked.count({p->art, bucket})) << p->art->id << " was not asked for at its size";
            }
            if (auto* k = o.asContainer())
                for (const auto& child : k->children()) visit(*child);
        };
        visit(*host->currentScreen());
        EXPECT_GT(pictures, 0);
    }
}

TEST_F(HostTest, LeavingAScreenEndsItsPendingWorkAndComingBackBuildsANewOne) {
    auto first = screen();
    ASSERT_NE(first, nullptr);
    bool fired = false;
    // The delay is half a second and the test later runs a whole one, so work that survived the
    // switch would have fired by then.
    first->scope().delay(0.5, [&] { fired = true; });

    // An overlay launched on the screen (a minigame) goes with it.
    struct Overlay : Screen {
        using Screen::Screen;
        std::string screenClass() const override { return "Overlay"; }
    };
    // The overlay gets neither symbol nor library, since the test needs only its scope and its
    // place inside the screen.
    auto overlay = std::make_shared<Overlay>(nullptr, nullptr);
    first->addChild(overlay);
    bool overlayFired = false;
    overlay->scope().delay(0.5, [&] { overlayFired = true; });

    // "Empty" is frame 1, which holds no screen, so the host has no current screen until the next
    // switch.
    host->switchTo("Empty");
    EXPECT_TRUE(first->left());
    EXPECT_TRUE(overlay->left());
    EXPECT_EQ(host->currentScreen(), nullptr);
    game.advanceSeconds(1);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(overlayFired);

    host->switchTo(2);
    auto second = screen();
    ASSERT_NE(second, nullptr);
    // The old screen is still held by first, so the new one cannot have been built at the same
    // address and the comparison proves a rebuild.
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->left());
}

TEST_F(HostTest, SwitchingToTheFrameShownChangesNothing) {
    auto before = screen();
    // The title is already on frame 2, so this asks for the frame that is showing; a rebuild would
    // replace the screen and mark the old one as left.
    host->switchTo(2);
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(before->left());
}

TEST_F(HostTest, ReplayThroughEmptyRebuildsTheSameScreen) {
    auto before = screen();
    host->switchTo("Empty");
    EXPECT_EQ(host->frame(), 1);
    EXPECT_TRUE(before->left());
    host->switchTo(2);
    EXPECT_NE(screen(), before);
    EXPECT_EQ(game.state()["screen"], "TitleScreen");
}

TEST_F(HostTest, FrameSixteenSendsTheHostToTheEmptyFrame) {
    auto before = screen();
    // Frame 16 is the last valid number: unlike 17 it is not refused, but the host ends up on
    // frame 1 and the title is left.
    host->switchTo(16);
    EXPECT_EQ(host->frame(), 1);
    EXPECT_TRUE(before->left());
    EXPECT_TRUE(game.state()["screen"].is_null());
}

TEST_F(HostTest, ASwitchToAFrameThatDoesNotExistIsRefusedAndLogged) {
    auto before = screen();
    // 0 and 17 lie just outside the valid range of 1 to 16, and the unknown label takes the other
    // form of switchTo.
    for (int bad : {0, 17, -3}) host->switchTo(bad);
    host->switchTo("Nowhere");
    EXPECT_EQ(host->frame(), 2);
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(before->left());
    EXPECT_TRUE(game.debugMentions("no frame"));
}

TEST_F(HostTest, AScreenTakenOffByCodeIsLeftToo) {
    auto s = screen();
    // No frame change is involved here: removing the child must by itself mark the screen as left.
    // The pointer in s keeps it alive for the question.
    host->removeChild(s.get());
    EXPECT_TRUE(s->left());
}

TEST_F(HostTest, OverlaysOfTheCurrentScreenAreReportedTopmostLast) {
    auto s = screen();
    auto a = game.rt().library.create("TitleScreen");
    auto b = game.rt().library.create("TitleScreen");
    s->addChild(a);
    s->addChild(tvx::Clip::create());  // not a screen: not an overlay
    s->addChild(b);
    json st = game.state();
    EXPECT_EQ(st["overlays"], json::array({"TitleScreen", "TitleScreen"}));
    EXPECT_TRUE(st["roots"]["overlay"]);
    EXPECT_EQ(game.rt().root("overlay"), b.get());
}

// ---- back key and exit question ----------------------------------------------------------------

TEST_F(HostTest, BackKeyAsksBeforeLeavingAndNeverClosesTheAppItself) {
    // The key call returns whether the game took the key, so both halves of the press must be
    // claimed, while "other" below is passed on.
    EXPECT_TRUE(game.driver().key("back", "down"));
    EXPECT_FALSE(shown("host/exitPop"));  // the question comes on release
    EXPECT_TRUE(game.driver().key("back", "up"));
    EXPECT_TRUE(shown("host/exitPop"));
    // Pressed again while the question shows: it stays, and the app still does not close.
    EXPECT_TRUE(game.driver().key("back", "down"));
    EXPECT_TRUE(game.driver().key("back", "up"));
    EXPECT_TRUE(shown("host/exitPop"));
    EXPECT_FALSE(game.rt().device.exitRequested());
    // Other keys are not the game's.
    EXPECT_FALSE(game.driver().key("other", "down"));
    EXPECT_FALSE(game.driver().key("other", "up"));
}

TEST_F(HostTest, NoHidesTheQuestionAndYesEndsTheApp) {
    // The release alone brings up the question, so the tests that need only the popup leave out
    // the press.
    game.driver().key("back", "up");
    ASSERT_TRUE(game.driver().tap("host/exitPop/no"));
    EXPECT_FALSE(shown("host/exitPop"));
    EXPECT_FALSE(game.rt().device.exitRequested());

    game.driver().key("back", "up");
    ASSERT_TRUE(game.driver().tap("host/exitPop/yes"));
    EXPECT_TRUE(game.rt().device.exitRequested());
}

// ---- rate popup --------------------------------------------------------------------------------

TEST_F(HostTest, RateOpensTheStorePagePastTheGateAndIsNeverOfferedAgain) {
    // A child's wrong answer opens nothing and notes nothing: the question may come again.
    host->showRatePopUp();
    ASSERT_TRUE(game.driver().tap("host/ratePop/rate"));
    EXPECT_FALSE(shown("host/ratePop"));
    ASSERT_TRUE(failGate(game.driver()));
    EXPECT_TRUE(game.urls().empty());
    auto stored = game.storeJson();
    EXPECT_FALSE(stored && stored->contains("shown"));
    EXPECT_TRUE(host->rateOffered());

    host->showRatePopUp();
    ASSERT_TRUE(game.driver().tap("host/ratePop/rate"));
    ASSERT_TRUE(passGate(game.driver()));
    EXPECT_EQ(game.urls(), std::vector<std::string>{kStorePage});
    stored = game.storeJson();
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["shown"], 1);

    // Neither the end of a first level nor a new start brings it back.
    for (const char* when : {"same run", "after a restart"}) {
        SCOPED_TRACE(when);
        host->showRatePopUp();
        EXPECT_FALSE(shown("host/ratePop"));
        EXPECT_FALSE(host->rateOffered());
        game.reopen();
        game.skipSplash();
        host = game.screenHost();
    }
    EXPECT_EQ(game.urls().size(), 1u);
}

TEST(HostRate, WithoutAStoreWebPageTheGameAsksForNoRating) {
    // The store scheme is what a phone's store app takes; a desktop has nothing to open it with.
    for (const char* page : {"", "market://details?id=org.example.bakery", "ftp://store.example/bakery"}) {
        SCOPED_TRACE(page);
        Game game;
        GameOptions o;
        o.settings["STOREPAGE"] = page;
        game.start(o);
        game.skipSplash();
        ScreenHost* host = game.screenHost();
        ASSERT_NE(host, nullptr);
        EXPECT_FALSE(host->rateOffered());
        host->showRatePopUp();
        EXPECT_FALSE(game.driver().clipInfo("host/ratePop")["onStage"].get<bool>());
    }
}

TEST_F(HostTest, LaterOnlyHidesTheRatePopup) {
    // Compares the store before and after, which also holds when no file has been written yet.
    auto before = game.storeJson();
    host->showRatePopUp();
    ASSERT_TRUE(game.driver().tap("host/ratePop/later"));
    EXPECT_FALSE(shown("host/ratePop"));
    EXPECT_EQ(game.storeJson(), before);
    EXPECT_TRUE(game.urls().empty());
}

// ---- background pause --------------------------------------------------------------------------

TEST_F(HostTest, MusicOnPausesInTheBackgroundAndComesBackWhereItStopped) {
    SoundRegistry& sounds = SoundRegistry::singleton();
    game.advanceSeconds(2);
    double stoppedAt = sounds.getSound("Music").position();
    ASSERT_GT(stoppedAt, 1500);
    app("deactivate");
    game.advanceSeconds(3);  // time in the background does not count
    EXPECT_TRUE(host->pauseMusicHome);
    EXPECT_EQ(game.state()["sound"], json({{"isMusicPlaying", false}, {"isSoundPlaying", false}}));
    EXPECT_FALSE(sounds.getSound("Music").isPlaying);

    app("activate");
    EXPECT_EQ(game.state()["sound"], json({{"isMusicPlaying", true}, {"isSoundPlaying", true}}));
    EXPECT_TRUE(sounds.getSound("Music").isPlaying);
    EXPECT_NEAR(sounds.getSound("Music").position(), stoppedAt, 1000.0 / 30);
}

TEST_F(HostTest, MusicOffStaysOffAfterTheBackground) {
    SoundRegistry& sounds = SoundRegistry::singleton();
    sounds.handleGlobalChange(nullptr);  // the player turned the sound off
    ASSERT_FALSE(sounds.isMusicPlaying);
    app("deactivate");
    EXPECT_FALSE(host->pauseMusicHome);
    app("activate");
    EXPECT_EQ(game.state()["sound"], json({{"isMusicPlaying", false}, {"isSoundPlaying", false}}));
    EXPECT_FALSE(sounds.getSound("Music").isPlaying);
}

TEST_F(HostTest, RepeatedBackgroundReportsDoNotFlipTheSound) {
    // Some devices report a change twice; a second report must not undo the first.
    for (const char* ev : {"activate", "deactivate", "deactivate", "activate", "activate"}) app(ev);
    // The run has five reports, the first an "activate" with no pause before it. If each one
    // merely flipped the sound, on would become off, on, off, on and finally off.
    EXPECT_EQ(game.state()["sound"], json({{"isMusicPlaying", true}, {"isSoundPlaying", true}}));
    // A single report afterwards must still work, so the repeats have not left the host ignoring
    // changes.
    app("deactivate");
    EXPECT_EQ(game.state()["sound"], json({{"isMusicPlaying", false}, {"isSoundPlaying", false}}));
}

// ---- scaling -----------------------------------------------------------------------------------

TEST(HostScale, TheDesignIsStretchedUprightOverAnyDevice) {
    struct Case {
        int w, h;
        double sx, sy;
    };
    const Case cases[] = {
        {800, 1280, 1, 1},       {1280, 800, 1, 1},  // a sideways device is laid out upright
        {1080, 1920, 1.35, 1.5}, {1920, 1080, 1.35, 1.5},
        {600, 800, 0.75, 0.625},  // not the design's shape: stretched, no borders
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Game game;
        GameOptions o;
        o.width = c.w;
        o.height = c.h;
        game.start(o);
        game.advanceFrames(1);
        json splash = game.driver().clipInfo("main/splash");
        EXPECT_DOUBLE_EQ(splash["scaleX"].get<double>(), c.sx);
        EXPECT_DOUBLE_EQ(splash["scaleY"].get<double>(), c.sy);
        game.skipSplash();
        json host = game.driver().clipInfo("host");
        EXPECT_DOUBLE_EQ(host["scaleX"].get<double>(), c.sx);
        EXPECT_DOUBLE_EQ(host["scaleY"].get<double>(), c.sy);
        // The document itself is not scaled: only the host and the splash are.
        EXPECT_DOUBLE_EQ(game.driver().clipInfo("main")["scaleX"].get<double>(), 1);
    }
}

}  // namespace
