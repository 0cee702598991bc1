// The advert glue in a running game with the local test network: the children's set-up, the banner
// calls with the host's backdrop, full-screen adverts only when ready, and each dismissal turned into
// one reward (on the six reward frames only) and exactly one new request.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/screen.h"
#include "services/adverts.h"
#include "tests/services/services_fixture.h"

namespace tvx::test {
namespace {

using AdsGame = ServicesTest;
using Banner = AdNetwork::Banner;
using FullScreen = AdNetwork::FullScreen;

// A screen that only counts the rewards it is given.
class RewardProbe : public Screen, public RewardHooks {
public:
    RewardProbe() : Screen(nullptr, nullptr) {}
    std::string screenClass() const override { return "RewardProbe"; }
    void giveAdReward() override { ++rewards; }
    void doMinigameAnim(int) override {}
    int rewards = 0;
};

TEST_F(AdsGame, StartUpSetsUpAChildrensNetworkOnceWithTheDeploymentsUnits) {
    GameOptions o;
    o.ads = Options::Ads::Test;
    o.settings = {{"ID", "tvx-app-0000000000000042"},
                  {"BANNERAD", "tvx-app-0000000000000042/0000000001"},
                  {"INTERSTITIALAD", "tvx-app-0000000000000042/0000000002"}};
    game.start(o);
    TestAdNetwork& net = ads();
    EXPECT_EQ(net.calls(), (std::vector<std::string>{"init", "setChildDirected", "setBannerUnit", "load"}));
    EXPECT_EQ(net.appId(), "tvx-app-0000000000000042");
    EXPECT_EQ(net.bannerUnit(), "tvx-app-0000000000000042/0000000001");
    EXPECT_TRUE(net.childDirected());
    // Neither a second init nor building the host asks again.
    Adverts::singleton->init();
    game.skipSplash();
    EXPECT_EQ(net.loadRequests(), 1);
    EXPECT_EQ(net.fullScreenState(), FullScreen::Ready);
}

TEST_F(AdsGame, BannerCallsFollowTheirOrderAndShowTheBackdrop) {
    start();
    game.skipSplash();
    TestAdNetwork& net = ads();
    Adverts& glue = *Adverts::singleton;
    EXPECT_FALSE(host().adsHolder->visible);
    glue.showBanner();
    EXPECT_TRUE(host().adsHolder->visible);
    EXPECT_EQ(net.bannerState(), Banner::Shown);
    glue.hideBannerForAd();
    EXPECT_EQ(net.bannerState(), Banner::Hidden);
    glue.showBannerForAd();
    EXPECT_EQ(net.bannerState(), Banner::Shown);
    glue.deleteBanner();
    EXPECT_EQ(net.bannerState(), Banner::Destroyed);
    glue.showBanner();
    EXPECT_EQ(net.bannerState(), Banner::Shown);
}

TEST_F(AdsGame, WithoutANetworkNothingAdvertRelatedHappens) {
    start(Options::Ads::None);
    game.skipSplash();
    ASSERT_NE(Adverts::singleton, nullptr);
    EXPECT_FALSE(Adverts::available());
    Adverts& glue = *Adverts::singleton;
    glue.showBanner();
    glue.showAds();
    glue.hideBannerForAd();
    glue.showBannerForAd();
    glue.deleteBanner();
    EXPECT_FALSE(host().adsHolder->visible);
    EXPECT_EQ(game.platform().ads->fullScreenState(), FullScreen::None);
}

TEST_F(AdsGame, AFullScreenAdvertShowsOnlyOnceReadyAndAFailedLoadIsNotRetriedByTheGlue) {
    start();
    TestAdNetwork& net = ads();
    Adverts::singleton->showAds();
    EXPECT_EQ(net.fullScreenState(), FullScreen::Loading);
    game.advanceSeconds(TestAdNetwork::kLoadSeconds + 0.1);
    Adverts::singleton->showAds();
    EXPECT_EQ(net.fullScreenState(), FullScreen::Showing);

    net.failLoads = true;
    ASSERT_TRUE(net.dismissShowing());
    game.advanceSeconds(10);
    Adverts::singleton->showAds();
    EXPECT_EQ(net.fullScreenState(), FullScreen::None);
    EXPECT_EQ(net.loadRequests(), 2);
}

// Whichever screen asked for the advert, the screen shown at the dismissal gets the reward, and only on
// frames 3, 6, 9, 10, 12 and 15. Every dismissal asks for exactly one new advert.
TEST_F(AdsGame, EachDismissalRewardsOnlyTheSixFramesAndAsksForExactlyOneMoreAdvert) {
    start();
    game.skipSplash();
    TestAdNetwork& net = ads();
    ScreenHost& menu = host();
    const std::vector<int> rewardFrames = {3, 6, 9, 10, 12, 15};
    for (int frame = 1; frame <= 15; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        menu.switchTo(frame);
        game.advanceSeconds(TestAdNetwork::kLoadSeconds + 0.1);
        ASSERT_EQ(menu.currentFrame(), frame);
        auto probe = std::shared_ptr<RewardProbe>(new RewardProbe());
        menu.addChildAt(probe, 0);
        Adverts::singleton->showAds();
        ASSERT_EQ(net.fullScreenState(), FullScreen::Showing);
        int before = net.loadRequests();
        ASSERT_TRUE(net.dismissShowing());
        EXPECT_EQ(net.loadRequests(), before + 1);
        bool rewarded = std::find(rewardFrames.begin(), rewardFrames.end(), frame) != rewardFrames.end();
        EXPECT_EQ(probe->rewards, rewarded ? 1 : 0);
        menu.removeChild(probe.get());
    }
}

}  // namespace
}  // namespace tvx::test
