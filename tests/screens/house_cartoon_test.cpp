// The bakery's own cartoon in place of the earn-coins video on a device with no advert network, played on
// the level map: it covers the screen, its close button comes at 5 s, it lasts 15 s and keeps its happy
// ending until closed, closing pays the 20 coins of the video once and half a second later, nothing is
// sent anywhere, its sounds are the registry's, and with the test network the advert shows instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "core/platform.h"
#include "runtime/ads_test_network.h"
#include "runtime/runtime.h"
#include "screens/house_cartoon.h"
#include "screens/level_map.h"
#include "sound/sound_registry.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::Point;
using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;

class CartoonTest : public ::testing::Test {
protected:
    void startOnMap(tvx::Options::Ads ads = tvx::Options::Ads::None) {
        GameOptions o;
        o.ads = ads;
        game().start(o);
        game().skipSplash();
        game().screenHost()->switchTo(3);
        game().advanceFrames(1);
        ASSERT_EQ(game().state()["screen"], "LevelMap");
    }
    LevelMap& map() { return *game().screenHost()->screenAs<LevelMap>(); }
    ScreenHost& host() { return *game().screenHost(); }

    // Taps a locked recipe with no coins, "buy", then the video tile: the only way to the video.
    void watchVideo() {
        host().totalMoney = 0;
        host().saveCookies();
        ASSERT_TRUE(game().driver().tap("screen/bg/lvl_2"));
        game().advanceSeconds(0.5);
        ASSERT_TRUE(game().driver().tap("screen/buyPop/buy"));
        game().advanceSeconds(0.5);
        ASSERT_TRUE(game().driver().tap("screen/choosePop/watchvideo"));
    }
    HouseCartoon* cartoon() {
        for (const auto& c : map().children())
            if (auto* h = dynamic_cast<HouseCartoon*>(c.get())) return h;
        return nullptr;
    }
    json overlays() { return game().state()["overlays"]; }
    // A finger where the close button shows (or would show).
    void pressClose() {
        Point at = game().driver().stageToDesign({0, 0});
        if (HouseCartoon* c = cartoon()) {
            tvx::Rect r = c->find("close")->getBounds();
            at = game().driver().stageToDesign({r.x + r.w / 2, r.y + r.h / 2});
        }
        game().driver().press(at);
        game().driver().release();
        game().advanceFrames(1);
    }
    int coinsFlying() {
        int n = 0;
        for (const auto& c : map().children())
            n += c->asClip() && c->asClip()->symbol() && c->asClip()->symbol()->name == "SpinningCoin";
        return n;
    }
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> names;
        for (const json& e : game().events("sounds")) names.push_back(e.value("name", ""));
        return names;
    }

    Game& game() { return *game_; }
    // Each row of a table starts from a first launch of its own.
    void freshGame() { game_ = std::make_unique<Game>(); }
    std::unique_ptr<Game> game_ = std::make_unique<Game>();
};

TEST_F(CartoonTest, WithNoNetworkTheCartoonCoversTheMapAndCanBeClosedOnlyFromFiveSeconds) {
    startOnMap();
    watchVideo();
    ASSERT_NE(cartoon(), nullptr);
    EXPECT_EQ(overlays(), json::array({"HouseCartoon"}));
    EXPECT_FALSE(map().popups().choosePop().visible);

    // Nothing beneath takes the finger: the open recipe does not start a level.
    game().driver().tap("screen/bg/lvl_1");
    game().advanceFrames(2);
    EXPECT_EQ(game().hostFrame(), 3);

    game().advanceSeconds(4.5);
    EXPECT_FALSE(cartoon()->find("close")->visible);
    pressClose();
    ASSERT_NE(cartoon(), nullptr) << "closed before its button showed";
    game().advanceSeconds(1);
    EXPECT_EQ(host().totalMoney, 0);

    game().advanceSeconds(0.5);  // past 5 s
    EXPECT_TRUE(cartoon()->find("close")->visible);
    EXPECT_TRUE(game().driver().handle({{"cmd", "fields"}, {"path", "overlay"}})["fields"]["closable"].get<bool>());
}

TEST_F(CartoonTest, ClosingPaysTheTwentyCoinsOfTheVideoOnceHalfASecondLater) {
    const struct {
        const char* what;
        double watchSeconds;
    } cases[] = {{"skipped at its close button", 5.2}, {"watched to the end and past it", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        startOnMap();
        watchVideo();
        game().advanceSeconds(c.watchSeconds);
        ASSERT_NE(cartoon(), nullptr);
        if (c.watchSeconds > 15) {
            EXPECT_EQ(cartoon()->currentFrame(), HouseCartoon::kFrames) << "the ending stays";
        }
        EXPECT_EQ(host().totalMoney, 0);

        pressClose();
        EXPECT_EQ(cartoon(), nullptr);
        EXPECT_EQ(overlays(), json::array());
        pressClose();  // a second press where the button was
        game().advanceSeconds(0.4);
        EXPECT_EQ(host().totalMoney, 0);
        game().advanceSeconds(0.2);
        EXPECT_EQ(host().totalMoney, 20);
        EXPECT_EQ((*game().storeJson())["totalMoney"], 20);
        EXPECT_EQ(coinsFlying(), 1);
        game().advanceSeconds(3);
        EXPECT_EQ(host().totalMoney, 20) << "paid more than once";
        EXPECT_TRUE(game().urls().empty()) << "nothing is sent anywhere";
    }
}

TEST_F(CartoonTest, TheScreenBelowWaitsWhileItPlays) {
    startOnMap();
    watchVideo();
    ASSERT_NE(cartoon(), nullptr);
    bool stepped = false;
    map().scope().delay(1.0, [&] { stepped = true; });
    game().advanceSeconds(6);
    EXPECT_FALSE(stepped) << "the map's own steps ran on behind the cartoon";
    pressClose();
    ASSERT_EQ(cartoon(), nullptr);
    game().advanceSeconds(1.1);
    EXPECT_TRUE(stepped) << "the map's step did not go on where it was";
}

TEST_F(CartoonTest, ItsSoundsAreTheRegistrysInTheOrderOfTheStory) {
    startOnMap();
    const size_t before = soundsPlayed().size();
    watchVideo();
    game().advanceSeconds(15.5);
    std::vector<std::string> played = soundsPlayed();
    played.erase(played.begin(), played.begin() + static_cast<long>(before));
    // The whisk, the oven's bell, the joy at the end, in that order.
    auto at = [&](const char* name) { return std::find(played.begin(), played.end(), name) - played.begin(); };
    ASSERT_LT(at("Mix"), static_cast<long>(played.size()));
    EXPECT_LT(at("Mix"), at("Oven"));
    EXPECT_LT(at("Oven"), at("Happy"));
    EXPECT_LT(at("Happy"), static_cast<long>(played.size()));
    SoundRegistry& sounds = SoundRegistry::singleton();
    for (const std::string& n : played) EXPECT_NE(sounds.getSound(n).sound(), nullptr) << n << " is silent";
}

TEST_F(CartoonTest, WithTheTestNetworkItsAdvertShowsAndNoCartoon) {
    startOnMap(tvx::Options::Ads::Test);
    auto& ads = *dynamic_cast<tvx::TestAdNetwork*>(game().platform().ads.get());
    game().advanceSeconds(tvx::TestAdNetwork::kLoadSeconds + 0.1);
    ASSERT_EQ(ads.fullScreenState(), tvx::AdNetwork::FullScreen::Ready);
    watchVideo();
    EXPECT_EQ(ads.fullScreenState(), tvx::AdNetwork::FullScreen::Showing);
    EXPECT_EQ(cartoon(), nullptr);
    EXPECT_EQ(overlays(), json::array());
}

}  // namespace
