// The vegetables on the real layout: the five things go into the cart in any order, each showing there
// under its own number; nothing else can be picked while one is carried and the guide keeps its step; the
// dough follows two seconds after the fifth with the guide gone; the station is silent, and its home
// button leads to the title after an advert.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform.h"
#include "runtime/ads_test_network.h"
#include "runtime/runtime.h"
#include "stations/market/market_station.h"
#include "stations/route.h"
#include "tests/support/station_fixture.h"

namespace tvx::test {
namespace {

using json = nlohmann::json;

class MarketTest : public ::testing::Test {
protected:
    // Recipe 2 is the default because only donut orders (2, 5 and 8) pass the market on their
    // route. A failed ASSERT here returns from this helper alone, so the calling test would still
    // run on.
    void open(int recipe = 2, GameOptions options = {}) {
        game.startAt(frames::Market, recipe, std::move(options));
        ASSERT_EQ(game.screen().screenClass(), "MarketStation");
    }

    static std::string shelf(int n) { return "screen/body/item_" + std::to_string(n); }
    static std::string inCart(int n) { return "screen/cart/item_" + std::to_string(n); }
    json clip(const std::string& path) { return game.driver().clipInfo(path); }
    bool visible(const std::string& path) { return clip(path)["visible"].get<bool>(); }
    int step() { return game.fields()["currentStep"].get<int>(); }
    bool carrying() { return game.fields()["isActive"].get<bool>(); }
    // The guide has one frame per step, so the tests expect this number to equal step() as long as
    // the guide shows.
    int guideFrame() { return clip("screen/itemContainer")["frame"].get<int>(); }
    bool guideShown() { return visible("screen/itemContainer"); }

    // Carries shelf item n into the cart and lifts the finger.
    void put(int n) {
        ASSERT_TRUE(game.carry(shelf(n), "screen/cart")) << n;
        ASSERT_FALSE(carrying()) << "item " << n << " did not reach the cart";
    }

    StationGame game;
};

TEST_F(MarketTest, AnyOrderEachThingInTheCartUnderItsOwnNumber) {
    // In the first order item number and step are always the same, so it could not tell them
    // apart. The other two can: with 5 first, the cursor shows frame 5 while the guide moves on to
    // frame 2.
    const std::vector<std::vector<int>> orders = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {3, 1, 5, 2, 4}};
    for (const auto& order : orders) {
        open();
        ASSERT_EQ(step(), 1);
        ASSERT_TRUE(guideShown());
        EXPECT_EQ(guideFrame(), 1);
        // Six slots for five items, so that item numbers index it directly; slot 0 stays unused.
        std::vector<bool> in(6, false);
        for (size_t k = 0; k < order.size(); ++k) {
            int n = order[k];
            SCOPED_TRACE("item " + std::to_string(n) + " as thing " + std::to_string(k + 1));
            ASSERT_TRUE(game.press(shelf(n)));
            EXPECT_FALSE(visible(shelf(n)));
            EXPECT_TRUE(visible("screen/mouseC"));
            EXPECT_EQ(clip("screen/mouseC")["frame"], n);
            ASSERT_TRUE(game.driver().move("screen/cart"));
            game.advanceFrames(2);
            game.release();
            EXPECT_FALSE(carrying());
            EXPECT_FALSE(visible("screen/mouseC"));
            in[n] = true;
            // Both places are checked for all five items after each drop, so a wrong or doubled
            // item shows at once. After 3 and 1 the cart must show 1 and 3, and the shelf 2, 4 and
            // 5.
            for (int i = 1; i <= MarketStation::kItems; ++i) {
                EXPECT_EQ(visible(inCart(i)), in[i]) << "cart item " << i;
                EXPECT_EQ(visible(shelf(i)), !in[i]) << "shelf item " << i;
            }
            // The fifth thing has no step after it, so step and guide are compared only after the
            // first four: k = 0 expects 2, k = 3 expects 5.
            if (k + 1 < order.size()) {
                EXPECT_EQ(step(), static_cast<int>(k) + 2);
                EXPECT_EQ(guideFrame(), static_cast<int>(k) + 2);
            }
        }
        // A thing taken cannot be taken again.
        game.press(shelf(order.front()));
        EXPECT_FALSE(carrying());
        game.stop();
    }
}

TEST_F(MarketTest, NoSecondPickWhileCarryingAndTheGuideKeepsItsStep) {
    open();
    put(4);
    ASSERT_EQ(step(), 2);
    // The finger passes on to item 5 with item 2 in hand and lifts there, away from the cart,
    // which must not end the carry.
    ASSERT_TRUE(game.pressAndMove(shelf(2), shelf(5)));
    game.release();
    ASSERT_TRUE(carrying());
    // These are the items still on the shelf: 4 is in the cart and 2 is on the cursor.
    for (int other : {1, 3, 5}) {
        SCOPED_TRACE("press on item " + std::to_string(other));
        ASSERT_TRUE(game.tap(shelf(other)));
        game.advanceFrames(1);
        EXPECT_TRUE(visible(shelf(other)));
        EXPECT_EQ(clip("screen/mouseC")["frame"], 2);
        EXPECT_TRUE(carrying());
        EXPECT_EQ(step(), 2);
        EXPECT_TRUE(guideShown());
        EXPECT_EQ(guideFrame(), 2);
    }
    // The finger is already up, so reaching the cart is enough to deliver the item; no new press
    // is needed.
    ASSERT_TRUE(game.driver().move("screen/cart"));
    game.advanceFrames(2);
    EXPECT_TRUE(visible(inCart(2)));
    for (int other : {1, 3, 5}) EXPECT_FALSE(visible(inCart(other))) << other;
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(guideFrame(), 3);
}

TEST_F(MarketTest, TheDoughTwoSecondsAfterTheFifthWithTheGuideGoneAndNotASound) {
    for (int recipe : {2, 5, 8}) {
        SCOPED_TRACE("recipe " + std::to_string(recipe));
        open(recipe);
        // Counted after the station has opened, so that sounds from the start-up are not blamed on
        // it.
        size_t soundsBefore = game.events("sounds").size();
        for (int n : {2, 5, 1, 3}) put(n);
        ASSERT_EQ(step(), 5);
        ASSERT_TRUE(guideShown());
        EXPECT_EQ(guideFrame(), 5);
        put(4);
        EXPECT_FALSE(guideShown());
        // The fifth went in during the first of the two frames carry() lets pass, before the release.
        for (int f = 3; f < 60; ++f) {
            game.advanceFrames(1);
            ASSERT_EQ(game.hostFrame(), frames::Market) << "too early, frame " << f;
            ASSERT_FALSE(guideShown()) << "frame " << f;
        }
        game.advanceFrames(1);
        EXPECT_EQ(game.hostFrame(), frames::Dough);
        std::vector<json> sounds = game.events("sounds");
        for (size_t i = soundsBefore; i < sounds.size(); ++i)
            EXPECT_EQ(sounds[i].value("name", ""), "Music") << sounds[i].dump();
        game.stop();
    }
}

TEST_F(MarketTest, HomeLeadsToTheTitleAfterAnAdvertAndNothingOfTheStationFollows) {
    GameOptions options;
    options.ads = Options::Ads::Test;
    open(2, options);
    // A cast to a reference throws std::bad_cast if the platform holds another network, so the
    // test cannot go on with the wrong one.
    auto& ads = dynamic_cast<TestAdNetwork&>(*game.platform().ads);
    EXPECT_EQ(ads.bannerState(), AdNetwork::Banner::Shown);
    for (int n = 1; n <= 5; ++n) put(n);
    // One second into the two-second wait for the dough, so home is tapped while that change is
    // still pending.
    game.advanceSeconds(1);
    ASSERT_TRUE(ads.ready());
    ASSERT_TRUE(game.tap("screen/home"));
    EXPECT_EQ(game.hostFrame(), frames::Title);
    EXPECT_EQ(ads.fullScreenState(), AdNetwork::FullScreen::Showing);
    // Runs well past the moment the dough was due; a change left pending would have moved the host
    // off the title by now.
    game.advanceSeconds(3);
    EXPECT_EQ(game.hostFrame(), frames::Title);
}

}  // namespace
}  // namespace tvx::test
