// The host's two house adverts in a running game: what their close buttons and pictures do when a
// finger taps them (popup, banner, link, analytics), and the links a feed may not send the player to.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/automation.h"
#include "services/adverts.h"
#include "tests/services/services_fixture.h"

namespace tvx::test {
namespace {

using HouseAdsGame = ServicesTest;
using Banner = AdNetwork::Banner;

TEST_F(HouseAdsGame, CloseAndPictureTapsHideThePopupReportItAndOnlyCloseOfTheSecondBringsTheBannerBack) {
    server.set(kFeed1, {200, feedXml(server, {"Yes", "", "https://promo.example/one"})});
    server.set(kFeed2, {200, feedXml(server, {"Yes", "", "https://promo.example/two"})});
    server.set(kFeed3, {200, feedXml(server)});
    start();
    ASSERT_TRUE(settle());
    game.skipSplash();
    ScreenHost& menu = host();

    struct Case {
        int popup;            // 1: "xmlAd", 2: "xmlAd2"
        const char* control;  // "close" or "image"
        Banner bannerWhileShown;
        Banner bannerAfter;
        std::vector<std::string> actions;
        std::vector<std::string> urls;
    };
    const Case cases[] = {
        {1, "close", Banner::Shown, Banner::Shown, {"showed", "close"}, {}},
        {1, "image", Banner::Shown, Banner::Shown, {"showed", "clicked"}, {"https://promo.example/one"}},
        {2, "close", Banner::Hidden, Banner::Shown, {"showed2", "close2"}, {}},
        {2, "image", Banner::Hidden, Banner::Hidden, {"showed2", "clicked2"}, {"https://promo.example/two"}},
    };
    for (const Case& c : cases) {
        std::string popup = c.popup == 1 ? "xmlAd" : "xmlAd2";
        SCOPED_TRACE(popup + "/" + c.control);
        Adverts::singleton->showBanner();
        forgetEvents();
        size_t urlsBefore = game.urls().size();
        Clip* shown = c.popup == 1 ? menu.xmlAd : menu.xmlAd2;
        c.popup == 1 ? menu.showXML() : menu.showXML2();
        EXPECT_TRUE(shown->visible);
        EXPECT_EQ(ads().bannerState(), c.bannerWhileShown);

        ASSERT_TRUE(game.driver().tap("host/" + popup + "/" + c.control));
        EXPECT_FALSE(menu.xmlAd->visible);
        EXPECT_FALSE(menu.xmlAd2->visible);
        EXPECT_EQ(ads().bannerState(), c.bannerAfter);
        EXPECT_EQ(bannerActions(), c.actions);
        std::vector<std::string> urls = game.urls();
        EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<long>(urlsBefore), urls.end()), c.urls);
    }
}

TEST_F(HouseAdsGame, AFeedLinkThatIsNotAWebAddressIsNotOpened) {
    // The store scheme is one the device would open: the house advert must not pass it on.
    serveFeeds(FeedFields{"Yes", "", "market://details?id=com.other.game"});
    start();
    ASSERT_TRUE(settle());
    game.skipSplash();
    host().showXML();
    ASSERT_TRUE(game.driver().tap("host/xmlAd/image"));
    EXPECT_FALSE(host().xmlAd->visible);
    EXPECT_TRUE(game.urls().empty());
    EXPECT_EQ(bannerActions(), (std::vector<std::string>{"showed", "clicked"}));
}

TEST_F(HouseAdsGame, WithoutAnAdNetworkTheSecondPopupStillShowsAndCloses) {
    serveFeeds();
    start(Options::Ads::None);
    ASSERT_TRUE(settle());
    game.skipSplash();
    host().showXML2();
    EXPECT_TRUE(host().xmlAd2->visible);
    ASSERT_TRUE(game.driver().tap("host/xmlAd2/close"));
    EXPECT_FALSE(host().xmlAd2->visible);
    EXPECT_FALSE(host().adsHolder->visible);
    EXPECT_EQ(bannerActions(), (std::vector<std::string>{"showed2", "close2"}));
}

}  // namespace
}  // namespace tvx::test
