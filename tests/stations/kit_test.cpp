// What the station kit gives every station, checked on the two real first stations: the fridge, whose
// item itself follows the finger, and the vegetables, which carry on the cursor. The music button shows
// the sound switch, presses pass the cursor, a carry survives the finger lifting and ends only on its
// target (hidden or not), the end popup never shows, each station reports its screen view, and leaving
// ends everything the station had pending.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screen_host.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "sound/sound_registry.h"
#include "stations/fridge/fridge_station.h"
#include "stations/market/market_station.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace tvx::test {
namespace {

using json = nlohmann::json;

// One station as the kit sees it: how to get it to its first carry, what is carried, onto what, and the
// whole run of its steps.
struct FirstStation {
    const char* name;
    int frame;
    int recipe;
    std::string item;                          // what a press picks up
    std::string target;                        // where it must go
    std::string moving;                        // what follows the finger while it is carried
    std::function<void(StationGame&)> ready;   // up to the first pick
    std::function<void(StationGame&)> finish;  // every step, up to the delay before the forward move
    std::function<bool(StationGame&)> carrying;
};

void PrintTo(const FirstStation& s, std::ostream* os) { *os << s.name; }

std::string fridgeItem(const std::string& s) { return "screen/DragableObjects/drag_" + s; }
std::string fridgeBox(const std::string& s) { return "screen/FoodShadows/drop_" + s + "/hitBox"; }

FirstStation fridge() {
    return {"fridge",
            frames::Fridge,
            3,
            fridgeItem("milk"),
            fridgeBox("milk"),
            fridgeItem("milk"),
            [](StationGame& g) { ASSERT_TRUE(g.tap("screen/FridgeDoor")); },
            [](StationGame& g) {
                ASSERT_TRUE(g.tap("screen/FridgeDoor"));
                for (const char* s : {"milk", "eggs", "butter", "cream", "cheese"})
                    ASSERT_TRUE(g.carry(fridgeItem(s), fridgeBox(s)));
                ASSERT_EQ(g.fields()["currentStepNr"], 5);
            },
            [](StationGame& g) { return g.fields()["currentItem"] != ""; }};
}

FirstStation vegetables() {
    return {"vegetables",
            frames::Market,
            2,
            "screen/body/item_1",
            "screen/cart",
            "screen/mouseC",
            [](StationGame&) {},
            [](StationGame& g) {
                for (int n = 1; n <= MarketStation::kItems; ++n)
                    ASSERT_TRUE(g.carry("screen/body/item_" + std::to_string(n), "screen/cart"));
                ASSERT_FALSE(g.fields()["guideShown"].get<bool>());
            },
            [](StationGame& g) { return g.fields()["isActive"].get<bool>(); }};
}

class KitTest : public ::testing::TestWithParam<FirstStation> {
protected:
    void open(const FirstStation& s) {
        game.startAt(s.frame, s.recipe);
        ASSERT_EQ(game.hostFrame(), s.frame);
    }
    json clip(const std::string& path) { return game.driver().clipInfo(path); }
    Point centre(const std::string& path) {
        json b = clip(path)["bounds"];
        return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
    }

    StationGame game;
};

TEST_P(KitTest, OpenedWithSoundOffTheMusicButtonShowsItAndAClickTurnsSoundOn) {
    const FirstStation& s = GetParam();
    game.startAt(frames::Title, s.recipe);
    SoundRegistry::singleton().handleGlobalChange();  // both switches off, as the app going away does
    ASSERT_FALSE(SoundRegistry::singleton().isSoundPlaying);
    game.show(s.frame);
    EXPECT_EQ(clip("screen/music_button")["frame"], 2);
    ASSERT_TRUE(game.tap("screen/music_button"));
    EXPECT_EQ(clip("screen/music_button")["frame"], 1);
    EXPECT_TRUE(SoundRegistry::singleton().isSoundPlaying);
}

TEST_P(KitTest, LiftingTheFingerKeepsTheCarryATouchElsewhereMovesItOnlyTheTargetEndsIt) {
    const FirstStation& s = GetParam();
    open(s);
    s.ready(game);
    const Point first{700, 560}, second{80, 1200};
    ASSERT_TRUE(game.press(s.item));
    game.driver().move(first);
    game.advanceFrames(1);
    game.release();
    game.advanceFrames(5);
    ASSERT_TRUE(s.carrying(game));
    Point at = centre(s.moving);
    EXPECT_NEAR(at.x, first.x, 0.5);
    EXPECT_NEAR(at.y, first.y, 0.5);

    // A touch somewhere else, the finger not moving: the carried thing comes there.
    game.driver().press(second);
    game.advanceFrames(1);
    at = centre(s.moving);
    EXPECT_NEAR(at.x, second.x, 0.5);
    EXPECT_NEAR(at.y, second.y, 0.5);
    game.release();
    ASSERT_TRUE(s.carrying(game));

    ASSERT_TRUE(game.driver().move(s.target));
    game.advanceFrames(1);
    EXPECT_FALSE(s.carrying(game));
}

TEST_P(KitTest, AHiddenTargetStillCatches) {
    const FirstStation& s = GetParam();
    open(s);
    s.ready(game);
    // The whole place or cart is hidden, not only its hit box.
    std::string holder = s.target.substr(0, s.target.rfind("/hitBox"));
    game.driver().resolve(holder)->visible = false;
    ASSERT_TRUE(game.pressAndMove(s.item, s.target));
    EXPECT_FALSE(s.carrying(game));
    if (s.frame == frames::Fridge) {
        EXPECT_EQ(clip("screen/FoodShadows/drop_milk")["frame"], 2);
    } else {
        EXPECT_TRUE(clip("screen/cart/item_1")["visible"].get<bool>());
    }
}

TEST_P(KitTest, TheEndPopupAndBalloonsNeverShow) {
    const FirstStation& s = GetParam();
    open(s);
    auto hidden = [&](const char* when) {
        for (const char* path : {"screen/endPop", "screen/endBalloons"}) {
            json c = clip(path);
            if (!c["exists"].get<bool>()) continue;  // a station without them
            EXPECT_FALSE(c["visible"].get<bool>()) << path << " " << when;
        }
        json balloons = clip("screen/endBalloons");
        if (balloons["exists"].get<bool>()) {
            EXPECT_FALSE(balloons["playing"].get<bool>()) << when;
        }
    };
    hidden("at start");
    s.finish(game);
    for (int f = 0; f < 25; ++f) {
        hidden("before leaving");
        game.advanceFrames(1);
    }
    if (s.frame == frames::Fridge) {
        EXPECT_TRUE(clip("screen/endPop/home")["exists"].get<bool>());
        EXPECT_TRUE(clip("screen/endBalloons")["exists"].get<bool>());
    }
}

TEST(KitScreenViews, EachStationReportsItsName) {
    struct Case {
        int frame, recipe;
        const char* name;
    };
    for (const Case& c : {Case{frames::Fridge, 3, "Fridge3"}, Case{frames::Fridge, 7, "Fridge7"},
                          Case{frames::Market, 2, "Level2"}, Case{frames::Market, 8, "Level2"}}) {
        StationGame game;
        game.startAt(c.frame, c.recipe);
        std::vector<json> hits = game.events("analytics");
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.back(), json({{"type", "screen"}, {"name", c.name}})) << c.name;
    }
}

TEST_P(KitTest, LeavingEndsEverythingPending) {
    const FirstStation& s = GetParam();
    open(s);
    s.ready(game);
    // Leaving in the middle of a carry: the test that would end it does not run on.
    ASSERT_TRUE(game.press(s.item));
    game.show(frames::LevelMap);
    game.advanceSeconds(3);
    EXPECT_EQ(game.hostFrame(), frames::LevelMap);

    // Leaving in the delay before the forward move: the move never comes.
    game.show(s.frame);
    s.finish(game);
    game.show(frames::LevelMap);
    game.advanceSeconds(3);
    EXPECT_EQ(game.hostFrame(), frames::LevelMap);
    EXPECT_EQ(game.screenHost()->formSelected, s.recipe);
    EXPECT_EQ(game.screenHost()->currentPhase, 1);
}

INSTANTIATE_TEST_SUITE_P(FirstStations, KitTest, ::testing::Values(fridge(), vegetables()),
                         [](const ::testing::TestParamInfo<FirstStation>& i) { return std::string(i.param.name); });

// The cursor takes no pointer input: with the carried thing over another shelf item, a press there
// reaches that item, not the cursor.
TEST(KitCursor, APressUnderTheVisibleCursorReachesTheItem) {
    StationGame game;
    game.startAt(frames::Market, 2);
    ASSERT_TRUE(game.pressAndMove("screen/body/item_1", "screen/body/item_2"));
    game.release();
    ASSERT_TRUE(game.driver().clipInfo("screen/mouseC")["onStage"].get<bool>());
    json reply = game.driver().handle({{"cmd", "press"}, {"path", "screen/body/item_2"}});
    EXPECT_TRUE(reply["reached"].get<bool>()) << reply.dump();
    EXPECT_EQ(reply["hit"], "screen/body/item_2");
    game.release();

    // And once the cursor is visible but empty-handed over an item, the press picks that item.
    ASSERT_TRUE(game.driver().move("screen/cart"));
    game.advanceFrames(2);
    ASSERT_FALSE(game.fields()["isActive"].get<bool>());
    DisplayObject* cursor = game.driver().resolve("screen/mouseC");
    cursor->visible = true;
    ASSERT_TRUE(game.driver().move("screen/body/item_3"));
    game.advanceFrames(1);
    ASSERT_TRUE(game.press("screen/body/item_3"));
    EXPECT_TRUE(game.fields()["isActive"].get<bool>());
    EXPECT_EQ(game.driver().clipInfo("screen/mouseC")["frame"], 3);
}

}  // namespace
}  // namespace tvx::test
