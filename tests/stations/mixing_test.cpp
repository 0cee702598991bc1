// The mixing station on the real layout: one flavour per order, the shelf arrows, the fruit sound that
// follows the mixer, the way on by recipe once the animation has ended, the home button in the middle of
// the mixing, and the two pictures that draw the order (the carried flavour, the chosen fruit).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "props/order_pictures.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "stations/mixing/mixing_animation.h"
#include "stations/mixing/mixing_station.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace {

using json = nlohmann::json;
using tvx::test::StationGame;

class MixingTest : public ::testing::Test {
protected:
    // The station as the fruit station leaves it: recipe and fruit chosen, the shelf slid in.
    void open(int recipe = 1, int fruit = 3) {
        game.start();
        game.skipSplash();
        ScreenHost& h = *game.screenHost();
        h.formSelected = recipe;
        h.fruitSelected = fruit;
        game.show(frames::Mixing);
        ASSERT_EQ(game.screen().screenClass(), "MixingStation");
        game.advanceSeconds(MixingStation::kShelfSlideIn);
        heard();
    }
    MixingStation& visit() { return game.screenAs<MixingStation>(); }
    std::string item(int n) { return "screen/itemContainer/item_" + std::to_string(n); }
    json info(const std::string& path) { return game.driver().clipInfo(path); }
    bool visible(const std::string& path) { return info(path)["visible"].get<bool>(); }

    // Brings item n to the bowl; true when the mixer started.
    bool mix(int n) {
        if (!game.carry(item(n), "screen/hitZone")) return false;
        return visit().mainAnim->isPlaying();
    }
    // Lets the animation reach its last frame.
    void toLastFrame() {
        for (int i = 0;
             i < MixingAnimation::kLastFrame + 10 && visit().mainAnim->currentFrame() < MixingAnimation::kLastFrame;
             ++i)
            game.advanceFrames(1);
        ASSERT_EQ(visit().mainAnim->currentFrame(), MixingAnimation::kLastFrame);
    }

    // Effects since the last call (the music left out), oldest first, with their game times.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        times_.clear();
        std::vector<json> all = game.events("sounds");
        for (size_t i = seen_; i < all.size(); ++i)
            if (std::string n = all[i].value("name", ""); n != "Music") {
                out.push_back(n);
                times_.push_back(all[i].value("t", 0.0));
            }
        seen_ = all.size();
        return out;
    }

    StationGame game;
    std::vector<double> times_;

private:
    size_t seen_ = 0;
};

TEST_F(MixingTest, OneFlavourGoesInAndNoOtherReactsEvenAfterTheMixing) {
    open();
    EXPECT_TRUE(visible("screen/hintFruit"));
    ASSERT_TRUE(game.pressAndMove(item(3), "screen/itemContainer/item_1"));
    EXPECT_EQ(heard(), std::vector<std::string>{"Pick"});
    EXPECT_EQ(game.fields()["currentItem"], "item_3");
    EXPECT_TRUE(game.fields()["stepActive"].get<bool>());
    EXPECT_FALSE(visible(item(3)));
    // Carried past another item: it stays on the shelf.
    EXPECT_TRUE(visible(item(1)));
    EXPECT_EQ(info("screen/mouseC")["frame"], 4);

    // Lifting the finger away from the bowl keeps the flavour on the cursor; the bowl ends the carry.
    game.release();
    EXPECT_TRUE(visible("screen/mouseC"));
    EXPECT_FALSE(visit().mainAnim->isPlaying());
    ASSERT_TRUE(game.pressAndMove(item(2), "screen/hitZone"));
    EXPECT_TRUE(visit().mainAnim->isPlaying());
    EXPECT_EQ(heard(), std::vector<std::string>{"Mix"});
    EXPECT_FALSE(visible("screen/mouseC"));
    EXPECT_FALSE(visible("screen/hintFruit"));
    EXPECT_FALSE(game.fields()["stepActive"].get<bool>());
    game.release();

    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "animation ended" : "mixing");
        if (ended) toLastFrame();
        ASSERT_TRUE(game.pressAndMove(item(5), "screen/hitZone"));
        game.release();
        EXPECT_TRUE(visible(item(5)));
        EXPECT_FALSE(visible("screen/mouseC"));
        EXPECT_EQ(game.fields()["currentItem"], "item_3");
    }
    std::vector<std::string> later = heard();
    EXPECT_EQ(std::count(later.begin(), later.end(), "Pick"), 0);
    EXPECT_EQ(std::count(later.begin(), later.end(), "Mix"), 0);
}

TEST_F(MixingTest, TheFruitSoundFollowsTheMixerBySixSeconds) {
    open();
    ASSERT_TRUE(mix(4));
    EXPECT_EQ(heard(), (std::vector<std::string>{"Pick", "Mix"}));
    double mixAt = times_.back();
    game.advanceSeconds(MixingStation::kFruitSoundDelay - 0.1);
    EXPECT_TRUE(heard().empty());
    game.advanceSeconds(0.2);
    ASSERT_EQ(heard(), std::vector<std::string>{"Fruit"});
    EXPECT_NEAR(times_.back() - mixAt, MixingStation::kFruitSoundDelay, 1.0 / 30 + 1e-9);
}

TEST_F(MixingTest, TheOrderGoesOnASecondAfterTheLastFrameByItsKind) {
    for (int recipe = 1; recipe <= 9; ++recipe) {
        SCOPED_TRACE("recipe " + std::to_string(recipe));
        game.stop();
        open(recipe);
        ASSERT_TRUE(mix(1));
        toLastFrame();
        EXPECT_FALSE(visit().mainAnim->isPlaying());
        game.advanceSeconds(MixingStation::kForwardDelay - 0.1);
        EXPECT_EQ(game.hostFrame(), frames::Mixing);
        game.advanceSeconds(0.2);
        const bool donut = recipe == 2 || recipe == 5 || recipe == 8;
        EXPECT_EQ(game.hostFrame(), donut ? frames::Frying : frames::Baking);
    }
}

TEST_F(MixingTest, HomeInTheMiddleOfTheMixingLeavesNothingBehind) {
    open(2);
    ASSERT_TRUE(mix(2));
    game.advanceSeconds(3);
    heard();
    ASSERT_TRUE(game.tap("screen/home"));
    EXPECT_EQ(game.hostFrame(), frames::Title);
    heard();  // the title's own jingle
    game.advanceSeconds(10);
    EXPECT_EQ(game.hostFrame(), frames::Title);
    std::vector<std::string> after = heard();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Fruit"), 0);
    EXPECT_EQ(game.screen().screenClass(), "TitleScreen");
}

// The shelf has two stops; a press during the slide-in heads for the far stop, and the slide-in does
// not take the shelf back afterwards.
TEST_F(MixingTest, TheArrowsMoveTheShelfBetweenItsTwoStops) {
    open();
    const double home = visit().itemContainer->x;
    const std::string left = "screen/arrow_left", right = "screen/arrow_right";
    EXPECT_TRUE(visible(left));
    EXPECT_FALSE(visible(right));

    ASSERT_TRUE(game.press(left));
    game.release();
    EXPECT_FALSE(visible(left));
    EXPECT_TRUE(visible(right));
    game.advanceSeconds(MixingStation::kShelfStepTime);
    EXPECT_DOUBLE_EQ(visit().itemContainer->x, home - MixingStation::kShelfStep);

    // Back half way, then left again: the shelf still ends one step left of its place.
    ASSERT_TRUE(game.press(right));
    game.release();
    game.advanceSeconds(MixingStation::kShelfStepTime / 2);
    ASSERT_TRUE(game.press(left));
    game.release();
    game.advanceSeconds(MixingStation::kShelfStepTime);
    EXPECT_DOUBLE_EQ(visit().itemContainer->x, home - MixingStation::kShelfStep);

    game.stop();
    game.start();
    game.skipSplash();
    game.show(frames::Mixing);
    game.advanceSeconds(MixingStation::kShelfSlideIn / 4);
    ASSERT_TRUE(game.press(left));
    game.release();
    game.advanceSeconds(MixingStation::kShelfSlideIn * 2);
    EXPECT_DOUBLE_EQ(visit().itemContainer->x, home - MixingStation::kShelfStep);
}

// The carried picture shows the item picked; the fruit pictures in the bowl show the fruit chosen on
// the fruit station, whichever it was.
TEST_F(MixingTest, ThePicturesDrawTheFlavourCarriedAndTheFruitChosen) {
    struct Case {
        int fruit, item;
        bool behindArrow;
    };
    for (Case c : {Case{1, 1, false}, Case{6, 9, true}, Case{10, 4, false}}) {
        SCOPED_TRACE("fruit " + std::to_string(c.fruit) + ", item " + std::to_string(c.item));
        game.stop();
        open(1, c.fruit);
        EXPECT_EQ(game.fields()["fruitSelected"], c.fruit);
        EXPECT_EQ(info("screen/mainAnim/pieces")["frame"], c.fruit);
        EXPECT_EQ(info("screen/mainAnim/fruitBatter")["frame"], c.fruit);
        if (c.behindArrow) {
            ASSERT_TRUE(game.press("screen/arrow_left"));
            game.release();
            game.advanceSeconds(MixingStation::kShelfStepTime);
        }
        ASSERT_TRUE(game.pressAndMove(item(c.item), "screen/home"));
        EXPECT_EQ(info("screen/mouseC")["frame"], c.item + 1);
        EXPECT_EQ(info("screen/mouseC/picture")["frame"], c.item);
        EXPECT_FALSE(info("screen/mouseC/picture")["playing"].get<bool>());
        ASSERT_TRUE(game.pressAndMove("screen/hitZone", "screen/hitZone"));
        game.advanceFrames(2);
        // The flavour tips into the bowl as the mixer starts.
        EXPECT_EQ(info("screen/mainAnim/flavour")["frame"], c.item);
    }
}

// A picture on a screen that carries nothing stays on its first frame and says why.
TEST_F(MixingTest, ACarriedPictureOffACarryingScreenOnlyStops) {
    game.start();
    game.skipSplash();
    auto picture = game.rt().library.create("MixingCarriedItem");
    ASSERT_NE(dynamic_cast<CarriedItemPicture*>(picture.get()), nullptr);
    game.screen().addChild(picture);
    game.advanceFrames(3);
    EXPECT_EQ(picture->currentFrame(), 1);
    EXPECT_FALSE(picture->isPlaying());
    EXPECT_TRUE(game.debugMentions("a screen that carries items"));

    const std::pair<const char*, int> names[] = {{"item_3", 3}, {"item_12", 12}, {"sub_2_5", 5},
                                                 {"lock_", 0},  {"item", 0},     {"item_x2", 0}};
    for (const auto& [name, n] : names) EXPECT_EQ(CarriedItemPicture::itemNumber(name), n) << name;
}

}  // namespace
