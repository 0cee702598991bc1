// The host's two house adverts in a running game: what their close buttons and pictures do when a
// finger taps them (popup, banner, link behind the grown-up gate, analytics), the links a feed may not
// send the player to, and that an advert shows only with its picture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/automation.h"
#include "runtime/picture_loader.h"
#include "services/adverts.h"
#include "services/promo_feeds.h"
#include "tests/services/services_fixture.h"
#include "tests/support/grown_up_gate.h"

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
        // The picture's link waits for a grown-up.
        EXPECT_EQ(gateShown(game.driver()), !c.urls.empty());
        EXPECT_EQ(game.urls().size(), urlsBefore);
        if (!c.urls.empty()) {
            ASSERT_TRUE(passGate(game.driver()));
        }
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
    EXPECT_FALSE(gateShown(game.driver())) << "nothing to open, nothing to ask";
    EXPECT_TRUE(game.urls().empty());
    EXPECT_EQ(bannerActions(), (std::vector<std::string>{"showed", "clicked"}));
}

// The second popup hides and restores the banner, so this runs those banner calls with no network
// behind them. Closing must still hide the popup and report it, while the backdrop stays hidden
// because there is no banner to show.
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

TEST_F(HouseAdsGame, AChildsTapOnTheAdvertOpensNothing) {
    serveFeeds();
    start();
    ASSERT_TRUE(settle());
    game.skipSplash();
    host().showXML();
    ASSERT_TRUE(game.driver().tap("host/xmlAd/image"));
    ASSERT_TRUE(failGate(game.driver()));
    EXPECT_TRUE(game.urls().empty());
}

// An advert is its picture: with none to show (failed, still on its way, or its feed came after the host
// was built) the popup does not show at all, rather than as an empty frame whose tap still leads out.
// A picture that arrives later shows at the next chance, not by itself over the game.
TEST_F(HouseAdsGame, AnAdvertShowsOnlyWithItsPicture) {
    struct Case {
        const char* what;
        PromoServer::Reply picture;
        double feedDelay;  // real seconds before the feeds reply
        bool showsInTheEnd;
    };
    const std::string png = PromoServer::readFile(TOVANIX_SOURCE_DIR "/tests/services/fixtures/house_ad_picture.png");
    const Case cases[] = {
        {"picture failed", {404, "", 0}, 0, false},
        {"picture still loading", {200, png, 3.0}, 0, true},
        {"feed after the host", {200, png, 0}, 3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.stop();
        server.set(kPicture, c.picture);
        serveFeeds({200, feedXml(server), c.feedDelay});
        start();
        // The first feed and (when it is not held back) its picture's fetch are under way, or done.
        game.skipSplash();
        forgetEvents();
        ScreenHost& menu = host();
        menu.showXML();
        menu.showXML2();
        EXPECT_FALSE(menu.xmlAd->visible);
        EXPECT_FALSE(menu.xmlAd2->visible);

        ASSERT_TRUE(settle());
        EXPECT_FALSE(menu.xmlAd->visible) << "an arriving picture does not pop up by itself";
        menu.showXML();
        EXPECT_EQ(menu.xmlAd->visible, c.showsInTheEnd);
        if (c.showsInTheEnd) {
            auto* holder = menu.imageAd->asContainer();
            ASSERT_NE(holder, nullptr);
            bool withPicture = false;
            for (const auto& child : holder->children())
                if (auto* p = dynamic_cast<PictureLoader*>(child.get())) withPicture = p->bitmap() != nullptr;
            EXPECT_TRUE(withPicture);
        }
        EXPECT_EQ(bannerActions(), c.showsInTheEnd ? std::vector<std::string>{"showed"} : std::vector<std::string>{});
        menu.closeXML();
    }
}

}  // namespace
}  // namespace tvx::test
