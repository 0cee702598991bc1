// The promotion feeds: what counts as a feed and as its switch, the fetches of a starting game against a
// local server (good, refused, malformed and slow feeds), the pictures they load and where those go.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/picture_loader.h"
#include "services/promo_feeds.h"
#include "tests/services/services_fixture.h"
#include "tests/support/grown_up_gate.h"

namespace tvx::test {
namespace {

std::shared_ptr<pugi::xml_document> parsed(const std::string& xml) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_string(xml.c_str())) return nullptr;
    return doc;
}

TEST(FeedText, OnlyTheExactYesAllowsAndOnlyWebAddressesAreTaken) {
    struct Case {
        const char* xml;
        bool allows;
        const char* link;  // feedAddress of "LinkAd"
    };
    const Case cases[] = {
        {"<a><ShowAd>Yes</ShowAd><LinkAd>https://promo.example/x</LinkAd></a>", true, "https://promo.example/x"},
        {"<a><ShowAd>yes</ShowAd><LinkAd>HTTP://promo.example/x</LinkAd></a>", false, "HTTP://promo.example/x"},
        {"<a><ShowAd> Yes</ShowAd><LinkAd>\n  http://promo.example/x\n</LinkAd></a>", false, "http://promo.example/x"},
        {"<a><ShowAd>Yes </ShowAd><LinkAd>market://details?id=com.other</LinkAd></a>", false, ""},
        {"<a><ShowAd>YES</ShowAd><LinkAd>javascript:alert(1)</LinkAd></a>", false, ""},
        {"<a><ShowAd></ShowAd><LinkAd>file:///etc/passwd</LinkAd></a>", false, ""},
        {"<a><LinkAd>https://</LinkAd></a>", false, ""},
        {"<a><LinkAd>//promo.example/x</LinkAd></a>", false, ""},
        // The switch belongs to the feed's root: one further down does not count.
        {"<a><inner><ShowAd>Yes</ShowAd></inner></a>", false, ""},
        {"<a><ShowAd><![CDATA[Yes]]></ShowAd></a>", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        auto doc = parsed(c.xml);
        ASSERT_TRUE(doc);
        EXPECT_EQ(PromoFeeds::allowsShow(doc.get()), c.allows);
        EXPECT_EQ(PromoFeeds::feedAddress(doc.get(), "LinkAd"), c.link);
    }
    EXPECT_FALSE(PromoFeeds::allowsShow(nullptr));
    EXPECT_EQ(PromoFeeds::feedText(nullptr, "LinkAd"), "");
}

// ---- feeds of a starting game -------------------------------------------------------------------

using PromoFeedsGame = ServicesTest;

const char* stateOf(const std::shared_ptr<PictureLoader>& l) {
    if (!l) return "none";
    switch (l->state()) {
        case PictureLoader::State::Empty: return "empty";
        case PictureLoader::State::Loading: return "loading";
        case PictureLoader::State::Loaded: return "loaded";
        case PictureLoader::State::Failed: return "failed";
    }
    return "?";
}

TEST_F(PromoFeedsGame, EachFeedVariantDecidesTheDocumentThePicturesAndThePopups) {
    struct Case {
        const char* name;
        PromoServer::Reply reply;  // all three feeds
        bool parsed;
        bool shows;
        const char* picture;  // every holder
    };
    const std::string picture = server.url(kPicture);
    const std::vector<Case> cases = {
        {"Yes", {200, feedXml(server)}, true, true, "loaded"},
        {"lower case", {200, feedXml(server, withShowAd("yes"))}, true, false, "loaded"},
        {"leading space", {200, feedXml(server, withShowAd(" Yes"))}, true, false, "loaded"},
        {"no ShowAd", {200, feedXml(server, withShowAd(std::nullopt))}, true, false, "loaded"},
        // Allowed, but there is no picture to show: an advert is not an empty frame.
        {"picture not on the web", {200, feedXml(server, {"Yes", "file:///etc/hostname"})}, true, false, "empty"},
        {"malformed", {200, "<promo><ShowAd>Yes</ShowAd><ImageAd>" + picture + "</ImageAd>"}, false, false, "none"},
        {"two roots", {200, "<promo><ShowAd>Yes</ShowAd></promo><promo/>"}, false, false, "none"},
        {"empty", {200, ""}, false, false, "none"},
        {"404", {404, feedXml(server)}, false, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveFeeds(c.reply);
        forgetEvents();
        int asked = server.requests(kFeed1);
        start();
        ASSERT_TRUE(settle());
        for (const char* path : {kFeed1, kFeed2, kFeed3}) EXPECT_EQ(server.requests(path), asked + 1) << path;
        AppRoot& main = *game.root();
        EXPECT_EQ(main.myXML != nullptr, c.parsed);
        EXPECT_EQ(main.myXML2 != nullptr, c.parsed);
        EXPECT_EQ(main.myXMLExtra != nullptr, c.parsed);
        for (const auto* l : {&main.imageLoader, &main.imageLoader2, &main.loaderExtra, &main.loaderButtonExtra})
            EXPECT_STREQ(stateOf(*l), c.picture);

        game.skipSplash();
        ScreenHost& menu = host();
        EXPECT_FALSE(menu.xmlAd->visible);
        EXPECT_FALSE(menu.xmlAd2->visible);
        menu.showXML();
        menu.showXML2();
        EXPECT_EQ(menu.xmlAd->visible, c.shows);
        EXPECT_EQ(menu.xmlAd2->visible, c.shows);
        // A popup that shows carries its feed's picture.
        if (c.shows) {
            EXPECT_EQ(main.imageLoader->parent(), menu.imageAd);
            EXPECT_EQ(main.imageLoader2->parent(), menu.imageAd2);
        }
        const std::vector<std::string> expected = c.shows ? std::vector<std::string>{"showed", "showed2"}
                                                          : std::vector<std::string>{};
        EXPECT_EQ(bannerActions(), expected);
        game.stop();
    }
}

TEST_F(PromoFeedsGame, WithoutAPromotionHostNothingIsFetchedAndNothingShows) {
    serveFeeds();
    start(Options::Ads::Test, false);
    game.skipSplash();
    settle(0.2);
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_FALSE(game.root()->myXML);
    host().showXML();
    host().showXML2();
    EXPECT_FALSE(host().xmlAd->visible);
    EXPECT_FALSE(host().xmlAd2->visible);
    EXPECT_TRUE(bannerActions().empty());
}

TEST_F(PromoFeedsGame, APlainHttpPromotionHostIsNeverAskedUnlessLoopbackIsAllowed) {
    serveFeeds();
    GameOptions o;
    o.ads = Options::Ads::Test;
    o.settings["PROMOHOST"] = server.host();
    o.settings["ALLOW_HTTP_LOOPBACK"] = "";
    game.start(o);
    game.skipSplash();
    settle(0.2);
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_FALSE(game.root()->myXML);
}

// Feed 1 is slow enough to arrive after the host is built, feed 2 comes at once: the game runs on
// meanwhile, and the late feed's advert shows at the next chance with its picture, its link behind the
// grown-up gate.
TEST_F(PromoFeedsGame, ASlowFeedKeepsNothingWaitingAndShowsWithItsPictureAtTheNextChance) {
    serveFeeds();
    server.set(kFeed1, {200, feedXml(server, {"Yes", "", "https://promo.example/late"}), 4.0});
    start();
    // The splash lasts 9 s of game time but only a moment of real time here: let feed 2 and its picture
    // arrive first, as they would during a real splash, without moving the game on.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    auto feed2Ready = [&] {
        AppRoot* m = game.root();
        return m && m->imageLoader2 && m->imageLoader2->state() == PictureLoader::State::Loaded;
    };
    while (!feed2Ready() && std::chrono::steady_clock::now() < until) {
        game.rt().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(feed2Ready());
    game.skipSplash();
    ASSERT_NE(game.screenHost(), nullptr);
    EXPECT_EQ(game.hostFrame(), 2);
    // The server answers 4 s late: a splash that waited on the network would have the feed by now.
    EXPECT_FALSE(game.root()->myXML) << "the splash waited on the network";

    ASSERT_TRUE(settle());
    AppRoot& main = *game.root();
    ASSERT_TRUE(main.myXML);
    ASSERT_TRUE(main.imageLoader);
    EXPECT_EQ(main.imageLoader->state(), PictureLoader::State::Loaded);
    EXPECT_FALSE(host().xmlAd->visible) << "the late advert does not pop up over play";

    host().showXML();
    EXPECT_TRUE(host().xmlAd->visible);
    EXPECT_EQ(main.imageLoader->parent(), host().imageAd);
    host().clickXML();
    EXPECT_FALSE(host().xmlAd->visible);
    ASSERT_TRUE(passGate(game.driver()));
    EXPECT_EQ(game.urls(), std::vector<std::string>{"https://promo.example/late"});
    EXPECT_EQ(bannerActions(), (std::vector<std::string>{"showed", "clicked"}));
}

}  // namespace
}  // namespace tvx::test
