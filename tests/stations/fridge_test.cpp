// The fridge on the real layout: the door before anything else, one item at a time and each only onto its
// own place, the drag hint gone for good after the first placement, the dough a second after the fifth
// placement for every recipe that passes the fridge, and the way home in that second.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "runtime/ads_test_network.h"
#include "runtime/runtime.h"
#include "stations/fridge/fridge_station.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace tvx::test {
namespace {

using json = nlohmann::json;

const std::vector<std::string> kSuffixes = {"milk", "eggs", "butter", "cream", "cheese"};

class FridgeTest : public ::testing::Test {
protected:
    void open(int recipe = 1, GameOptions options = {}) {
        game.startAt(frames::Fridge, recipe, std::move(options));
        ASSERT_EQ(game.screen().screenClass(), "FridgeStation");
    }

    static std::string item(const std::string& s) { return "screen/DragableObjects/drag_" + s; }
    static std::string spot(const std::string& s) { return "screen/FoodShadows/drop_" + s; }
    static std::string box(const std::string& s) { return spot(s) + "/hitBox"; }

    json clip(const std::string& path) { return game.driver().clipInfo(path); }
    bool visible(const std::string& path) { return clip(path)["visible"].get<bool>(); }
    bool onShelf(const std::string& s) { return clip(item(s))["exists"].get<bool>(); }
    int spotFrame(const std::string& s) { return clip(spot(s))["frame"].get<int>(); }
    std::string dragged() { return game.fields()["currentItem"].get<std::string>(); }
    int placed() { return game.fields()["currentStepNr"].get<int>(); }
    FridgeStation& fridge() { return game.screenAs<FridgeStation>(); }
    // The object at the path has a press handler.
    bool reacts(const std::string& path) {
        DisplayObject* o = game.driver().resolve(path);
        return o && pressable(*o);
    }
    // Centre of an object's box, design coordinates.
    Point centre(const std::string& path) {
        json b = clip(path)["bounds"];
        return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
    }

    void openDoor() {
        ASSERT_TRUE(game.tap("screen/FridgeDoor"));
        ASSERT_TRUE(fridge().isOpen());
    }
    // Carries an item onto its own place and lifts the finger.
    void put(const std::string& s) {
        ASSERT_TRUE(game.carry(item(s), box(s))) << s;
        ASSERT_EQ(spotFrame(s), 2) << s << " did not land";
    }

    // Names of the effects heard since the last call.
    std::vector<std::string> heard() {
        std::vector<json> all = game.events("sounds");
        std::vector<std::string> out;
        for (size_t i = seen_; i < all.size(); ++i)
            if (std::string n = all[i].value("name", ""); n != "Music") out.push_back(n);
        seen_ = all.size();
        return out;
    }

    StationGame game;

private:
    size_t seen_ = 0;
};

TEST_F(FridgeTest, TheDoorComesFirst) {
    open();
    heard();
    for (const auto& s : kSuffixes) {
        EXPECT_FALSE(reacts(item(s))) << s;
        EXPECT_EQ(spotFrame(s), 1) << s;
    }
    EXPECT_TRUE(visible("screen/hintDoor"));
    EXPECT_FALSE(visible("screen/hint_1"));
    EXPECT_FALSE(visible("screen/doorOpen"));
    EXPECT_FALSE(clip("screen/frig")["playing"].get<bool>());
    EXPECT_FALSE(clip("screen/frig2")["playing"].get<bool>());

    // Even with the door out of the way, an item of a closed fridge does not come along.
    game.screen().find("FridgeDoor")->visible = false;
    Point before = centre(item("milk"));
    ASSERT_TRUE(game.pressAndMove(item("milk"), box("milk")));
    game.release();
    EXPECT_EQ(dragged(), "");
    EXPECT_EQ(centre(item("milk")).x, before.x);
    EXPECT_EQ(spotFrame("milk"), 1);
    game.screen().find("FridgeDoor")->visible = true;

    // A press aimed at an item meets the door: the fridge opens and nothing is picked.
    ASSERT_TRUE(game.tap(item("cheese")));
    EXPECT_TRUE(fridge().isOpen());
    EXPECT_EQ(dragged(), "");
    EXPECT_FALSE(visible("screen/FridgeDoor"));
    EXPECT_FALSE(reacts("screen/FridgeDoor"));
    EXPECT_TRUE(visible("screen/doorOpen"));
    EXPECT_FALSE(visible("screen/hintDoor"));
    EXPECT_TRUE(visible("screen/hint_1"));
    EXPECT_TRUE(clip("screen/frig")["playing"].get<bool>());
    EXPECT_TRUE(clip("screen/frig2")["playing"].get<bool>());
    EXPECT_EQ(heard(), std::vector<std::string>{"FridgeS"});
    for (const auto& s : kSuffixes) EXPECT_TRUE(reacts(item(s))) << s;
}

TEST_F(FridgeTest, OneItemAtATimeFollowingTheFingerInFrontOfTheOthers) {
    open();
    openDoor();
    heard();
    Point milk = centre(item("milk"));
    ASSERT_TRUE(game.press(item("milk")));
    EXPECT_EQ(dragged(), "drag_milk");
    EXPECT_EQ(heard(), std::vector<std::string>{"Pick"});
    auto* shelf = game.screen().find("DragableObjects")->asContainer();
    EXPECT_EQ(shelf->getChildIndex(game.screen().find("DragableObjects/drag_milk")), shelf->numChildren() - 1);

    // The item keeps the offset the finger had on it.
    game.driver().move(Point{milk.x + 100, milk.y + 40});
    game.advanceFrames(1);
    Point moved = centre(item("milk"));
    EXPECT_NEAR(moved.x, milk.x + 100, 0.01);
    EXPECT_NEAR(moved.y, milk.y + 40, 0.01);

    // While the milk is held, a press on the eggs (with the finger lifted, then down on them) changes
    // nothing but where the milk is.
    game.release();
    Point eggs = centre(item("eggs"));
    for (const auto& s : kSuffixes) EXPECT_FALSE(reacts(item(s))) << s;
    ASSERT_TRUE(game.tap(item("eggs")));
    EXPECT_EQ(dragged(), "drag_milk");
    EXPECT_EQ(centre(item("eggs")).x, eggs.x);
    EXPECT_EQ(centre(item("eggs")).y, eggs.y);
    EXPECT_TRUE(heard().empty());

    // Once the milk is in place, the others react again.
    ASSERT_TRUE(game.driver().move(box("milk")));
    game.advanceFrames(2);
    EXPECT_EQ(spotFrame("milk"), 2);
    EXPECT_FALSE(onShelf("milk"));
    EXPECT_EQ(dragged(), "");
    EXPECT_EQ(heard(), std::vector<std::string>{"Obj1"});
    for (const char* s : {"eggs", "butter", "cream", "cheese"}) EXPECT_TRUE(reacts(item(s))) << s;
    ASSERT_TRUE(game.press(item("eggs")));
    EXPECT_EQ(dragged(), "drag_eggs");
}

TEST_F(FridgeTest, AnItemLandsOnlyOnItsOwnPlace) {
    open();
    openDoor();
    ASSERT_TRUE(game.press(item("butter")));
    for (const auto& other : kSuffixes) {
        if (other == "butter") continue;
        SCOPED_TRACE("over the place of the " + other);
        ASSERT_TRUE(game.driver().move(box(other)));
        game.advanceFrames(3);
        EXPECT_EQ(dragged(), "drag_butter");
        EXPECT_TRUE(onShelf("butter"));
        for (const auto& s : kSuffixes) EXPECT_EQ(spotFrame(s), 1) << s;
        EXPECT_EQ(placed(), 0);
        EXPECT_TRUE(visible("screen/hint_1"));
    }
    ASSERT_TRUE(game.driver().move(box("butter")));
    game.advanceFrames(1);
    EXPECT_EQ(spotFrame("butter"), 2);
    EXPECT_EQ(placed(), 1);
}

TEST_F(FridgeTest, TheHintGoesWithTheFirstPlacementAndStaysAway) {
    open();
    openDoor();
    ASSERT_TRUE(visible("screen/hint_1"));
    for (const char* s : {"cheese", "milk", "eggs", "cream"}) {
        put(s);
        EXPECT_FALSE(visible("screen/hint_1")) << "after the " << s;
        game.advanceSeconds(0.5);
        EXPECT_FALSE(visible("screen/hint_1")) << "a while after the " << s;
    }
}

TEST_F(FridgeTest, TheDoughOneSecondAfterTheFifthForEveryRecipeOnTheWay) {
    constexpr double kFrame = 1.0 / 30;
    open();
    for (int recipe : {1, 3, 4, 6, 7, 9}) {
        SCOPED_TRACE("recipe " + std::to_string(recipe));
        game.screenHost()->formSelected = recipe;
        game.show(frames::Fridge);
        openDoor();
        for (const char* s : {"eggs", "cream", "milk", "cheese", "butter"}) put(s);
        EXPECT_EQ(placed(), 5);
        // The fifth landed in the first of the two frames that carry() lets pass, before the release.
        game.advanceSeconds(1 - 3 * kFrame);
        ASSERT_EQ(game.hostFrame(), frames::Fridge) << "too early";
        game.advanceFrames(1);
        EXPECT_EQ(game.hostFrame(), frames::Dough);
    }
}

TEST_F(FridgeTest, HomeInTheSecondBeforeTheDoughShowsTheTitleAfterAnAdvertAndTheTitleStays) {
    GameOptions options;
    options.ads = Options::Ads::Test;
    open(1, options);
    openDoor();
    for (const auto& s : kSuffixes) put(s);
    game.advanceSeconds(0.5);
    auto& ads = dynamic_cast<TestAdNetwork&>(*game.platform().ads);
    ASSERT_TRUE(ads.ready());
    ASSERT_TRUE(game.tap("screen/home"));
    EXPECT_EQ(game.hostFrame(), frames::Title);
    EXPECT_EQ(ads.fullScreenState(), AdNetwork::FullScreen::Showing);
    game.advanceSeconds(3);
    EXPECT_EQ(game.hostFrame(), frames::Title);
    EXPECT_EQ(game.screen().screenClass(), "TitleScreen");
}

}  // namespace
}  // namespace tvx::test
