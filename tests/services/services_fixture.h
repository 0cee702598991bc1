// The whole game against a local promotion server: feeds written by the test, a house-advert picture
// served from the fixtures folder, and helpers that let the network catch up without moving game time.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "app/screen_host.h"
#include "core/platform.h"
#include "runtime/ads_test_network.h"
#include "runtime/web.h"
#include "tests/services/promo_server.h"
#include "tests/support/game_fixture.h"

namespace tvx::test {

constexpr const char* kFeed1 = "/xml/47B.xml";
constexpr const char* kFeed2 = "/xml/47Bx.xml";
constexpr const char* kFeed3 = "/xml/specialXML2.xml";
constexpr const char* kPicture = "/pic/ad.png";

struct FeedFields {
    std::optional<std::string> showAd = "Yes";  // nullopt: no "ShowAd" element
    std::string imageAd;                        // "" : the server's picture
    std::string linkAd = "https://promo.example/bakery";
};

inline FeedFields withShowAd(std::optional<std::string> text) {
    FeedFields f;
    f.showAd = std::move(text);
    return f;
}

// One feed document; the pictures point at the server unless the fields name an address.
inline std::string feedXml(const PromoServer& server, const FeedFields& f = {}) {
    std::string image = f.imageAd.empty() ? server.url(kPicture) : f.imageAd;
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<promo>\n  <ImageAd>" + image + "</ImageAd>\n";
    xml += "  <LinkAd>" + f.linkAd + "</LinkAd>\n";
    if (f.showAd) xml += "  <ShowAd>" + *f.showAd + "</ShowAd>\n";
    xml += "  <ButtonImage>" + image + "</ButtonImage>\n</promo>\n";
    return xml;
}

class ServicesTest : public ::testing::Test {
protected:
    PromoServer server;
    Game game;

    ServicesTest() {
        server.set(kPicture,
                   {200, PromoServer::readFile(TOVANIX_SOURCE_DIR "/tests/services/fixtures/house_ad_picture.png")});
    }

    // The same reply for all three feeds.
    void serveFeeds(const PromoServer::Reply& r) {
        for (const char* path : {kFeed1, kFeed2, kFeed3}) server.set(path, r);
    }
    void serveFeeds(const FeedFields& f = {}) { serveFeeds({200, feedXml(server, f)}); }

    void start(Options::Ads ads = Options::Ads::Test, bool withPromoHost = true) {
        GameOptions o;
        o.ads = ads;
        if (withPromoHost) o.settings["PROMOHOST"] = server.host();
        game.start(o);
    }

    // Lets the web deliver what the server sends, game time standing still; true once nothing is pending.
    bool settle(double realSeconds = 10) {
        Web& web = *game.platform().web;
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (web.pending() > 0 && std::chrono::steady_clock::now() < until) {
            game.rt().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return web.pending() == 0;
    }

    ScreenHost& host() {
        ScreenHost* m = game.screenHost();
        if (!m) throw std::logic_error("the host is not built yet");
        return *m;
    }
    TestAdNetwork& ads() {
        auto* net = dynamic_cast<TestAdNetwork*>(game.platform().ads.get());
        if (!net) throw std::logic_error("the test ad network is not in use");
        return *net;
    }

    // The actions of the house-advert events since the last forgetEvents(), oldest first. The six events
    // carry nothing but category and action.
    std::vector<std::string> bannerActions() {
        std::vector<std::string> out;
        std::vector<nlohmann::json> hits = game.events("analytics");
        for (size_t i = analyticsSeen_; i < hits.size(); ++i) {
            const nlohmann::json& d = hits[i];
            if (d.value("category", "") != "FullScreenBanner") continue;
            EXPECT_EQ(d.size(), 3u) << d.dump();
            EXPECT_EQ(d.value("type", ""), "event") << d.dump();
            out.push_back(d.value("action", ""));
        }
        return out;
    }
    // The game's event lists outlive a restart: a table that restarts the game starts each row here.
    void forgetEvents() { analyticsSeen_ = game.events("analytics").size(); }

private:
    size_t analyticsSeen_ = 0;
};

}  // namespace tvx::test
