// A carry under a popup: while an item waits on the finger at a station, a tap on the exit question, the
// purchase popup, the earn-coins card or the minigame picker does not reach it, the station's steps do
// not go on behind the popup or the minigame, and afterwards the carry goes on from where it was.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/screen_host.h"
#include "runtime/clip.h"
#include "stations/fruit/fruit_station.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace tvx::test {
namespace {

using json = nlohmann::json;

struct CarryAt {
    const char* name;
    int frame;
    int recipe;
    std::function<void(StationGame&)> ready;  // up to the moment the item can be picked up
    std::string item, target;
    bool itemFollows = false;  // the item itself follows the finger (the fridge), not the cursor
};

void PrintTo(const CarryAt& c, std::ostream* os) { *os << c.name; }

const std::string s = "screen/";

void waitSeconds(StationGame& g, double t) { g.advanceSeconds(t); }

const CarryAt kCarries[] = {
    {"fridge", frames::Fridge, 3, [](StationGame& g) { ASSERT_TRUE(g.tap(s + "FridgeDoor")); },
     s + "DragableObjects/drag_milk", s + "FoodShadows/drop_milk/hitBox", true},
    {"market", frames::Market, 2, [](StationGame& g) { waitSeconds(g, 1); }, s + "body/item_1", s + "cart"},
    {"dough", frames::Dough, 1, [](StationGame& g) { waitSeconds(g, 1); }, s + "item_1", s + "dropZone"},
    {"fruit", frames::Fruit, 1, [](StationGame& g) { waitSeconds(g, FruitStation::kSlideIn); },
     s + "item_container/item_1", s + "dropZone"},
    {"mixing", frames::Mixing, 1, [](StationGame& g) { waitSeconds(g, 3); }, s + "itemContainer/item_1", s + "hitZone"},
    {"baking", frames::Baking, 1, [](StationGame& g) { waitSeconds(g, 2.1); }, s + "tavi/tava_1", s + "body/hitZone"},
    {"frying", frames::Frying, 2, [](StationGame& g) { ASSERT_TRUE(g.tap(s + "intrerupator")); }, s + "tavaG",
     s + "dropZone"},
    {"boxing lid", frames::Boxing, 1,
     [](StationGame& g) {
         for (int n = 1; n <= 4; ++n) {
             ASSERT_TRUE(g.press(s + "open_" + std::to_string(n)));
             g.release();
         }
         waitSeconds(g, 1.1);
     },
     s + "capac", s + "hitZone"},
};

class ModalCarryTest : public ::testing::TestWithParam<CarryAt> {
protected:
    // The item picked up and the finger lifted where it went down: the carry waits on the cursor.
    void pickUp() {
        const CarryAt& c = GetParam();
        game.startAt(c.frame, c.recipe);
        c.ready(game);
        ASSERT_TRUE(game.press(c.item));
        game.release();
        ASSERT_TRUE(carrying());
    }
    bool carrying() {
        const CarryAt& c = GetParam();
        if (c.itemFollows) return game.fields()["currentItem"] != "";
        return game.driver().clipInfo(s + "mouseC")["visible"].get<bool>();
    }
    Point centre(const std::string& path) {
        Rect b = game.driver().resolve(path)->getBounds();
        return game.driver().stageToDesign({b.x + b.w / 2, b.y + b.h / 2});
    }
    // Moves a popup so that its control lies right over the carry's target: the child's tap on the
    // control lands where the carried item should go.
    void placeOverTarget(DisplayObject& popup, const std::string& control) {
        Point want = centre(GetParam().target), now = centre(control);
        popup.x += want.x - now.x;
        popup.y += want.y - now.y;
    }
    StationGame game;
};

TEST_P(ModalCarryTest, TheExitQuestionsNoOverTheTargetDoesNotEndTheCarry) {
    pickUp();
    ScreenHost& host = *game.screenHost();
    game.driver().key("back", "down");
    game.driver().key("back", "up");
    ASSERT_TRUE(host.exitPop->visible);
    placeOverTarget(*host.exitPop, "host/exitPop/no");
    ASSERT_TRUE(game.tap("host/exitPop/no"));
    EXPECT_FALSE(host.exitPop->visible);
    game.advanceFrames(10);
    EXPECT_TRUE(carrying()) << "the tap on the question reached the carry";

    // The carry goes on where it was: the finger on the target ends it.
    ASSERT_TRUE(game.pressAndMove(GetParam().target, GetParam().target, 3));
    game.release();
    EXPECT_FALSE(carrying());
}

INSTANTIATE_TEST_SUITE_P(Stations, ModalCarryTest, ::testing::ValuesIn(kCarries), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// The fruit station's whole story: the knife on the finger, a lock pressed, no coins, the earn-coins
// card, the picker, a minigame started with the picker's tile right over the fruit. The cut waits, the
// station does not leave for the mixing and take the minigame and its coins away; the cut can be made
// when the minigame is over.
TEST(ModalCarry, TheKnifeWaitsWhileTheChildPlaysAMinigameFromThePicker) {
    StationGame game;
    game.startAt(frames::Fruit, 1);
    ScreenHost& host = *game.screenHost();
    host.totalMoney = 0;
    host.saveCookies();
    game.advanceSeconds(FruitStation::kSlideIn);
    ASSERT_TRUE(game.carry(s + "item_container/item_1", s + "dropZone"));
    ASSERT_TRUE(game.press(s + "knife"));
    game.release();
    const std::string anim = s + "anim_container/anim_1", zone = anim + "/hitZone";
    const int cutFrame = game.driver().clipInfo(anim)["frame"].get<int>();

    auto& station = game.screenAs<FruitStation>();
    ASSERT_TRUE(game.press(s + "item_container/lock_1"));
    game.release();
    game.advanceSeconds(0.5);
    ASSERT_TRUE(game.press(s + "buyPop/buy"));
    game.release();
    game.advanceSeconds(0.5);
    ASSERT_TRUE(game.press(s + "choosePop/minigames"));
    game.release();
    game.advanceSeconds(0.5);
    tvx::Clip& picker = station.popups().minigPop();
    ASSERT_EQ(picker.currentLabel(), "open");
    Rect z = game.driver().resolve(zone)->getBounds(), t = game.driver().resolve(s + "minigPop/mg_1")->getBounds();
    picker.x += (z.x + z.w / 2) - (t.x + t.w / 2);
    picker.y += (z.y + z.h / 2) - (t.y + t.h / 2);
    ASSERT_TRUE(game.tap(s + "minigPop/mg_1"));
    ASSERT_EQ(game.state()["overlays"].size(), 1u);
    EXPECT_EQ(host.totalMoney, 10);

    game.advanceSeconds(5);
    EXPECT_EQ(game.hostFrame(), frames::Fruit) << "the station went on behind the minigame";
    EXPECT_EQ(game.state()["overlays"].size(), 1u);
    EXPECT_EQ(game.driver().clipInfo(anim)["frame"].get<int>(), cutFrame) << "the cut ran behind the picker";
    EXPECT_TRUE(game.driver().clipInfo(s + "mouseC")["visible"].get<bool>());
    EXPECT_EQ(host.totalMoney, 10);

    ASSERT_TRUE(game.press("overlay/home"));
    game.release();
    game.advanceFrames(2);
    ASSERT_EQ(game.state()["overlays"].size(), 0u);
    EXPECT_TRUE(game.driver().clipInfo(s + "mouseC")["visible"].get<bool>()) << "the closing tap made the cut";
    ASSERT_TRUE(game.pressAndMove(zone, zone, 3));
    game.release();
    EXPECT_FALSE(game.driver().clipInfo(s + "mouseC")["visible"].get<bool>());
    EXPECT_EQ(game.hostFrame(), frames::Fruit);
}

}  // namespace
}  // namespace tvx::test
