// The title screen on the real layout: its set-up on every visit, the way to the level map, the house
// advert it schedules (which outlives it), the sound switch, the parents' popup with the terms link
// behind the grown-up gate, and the rate button that shows only while a rating is offered.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screen_host.h"
#include "core/screen.h"
#include "runtime/links.h"
#include "services/adverts.h"
#include "sound/sound_registry.h"
#include "tests/services/services_fixture.h"
#include "tests/support/grown_up_gate.h"

namespace tvx::test {
namespace {

using json = nlohmann::json;
using Banner = AdNetwork::Banner;

constexpr const char* kStorePage = "https://store.example/apps/bakery";

class TitleTest : public ServicesTest {
protected:
    // The game shown on its title, with the test ad network, a store page to rate on and no promotion
    // server unless asked.
    void open(std::map<std::string, std::string> settings = {}) {
        settings.try_emplace("STOREPAGE", kStorePage);
        GameOptions o;
        o.ads = Options::Ads::Test;
        o.settings = std::move(settings);
        game.start(o);
        game.skipSplash();
    }

    bool shown(const std::string& path) { return game.driver().clipInfo(path)["onStage"].get<bool>(); }

    // Effects heard since the last call (the looping music left out), oldest first.
    std::vector<std::string> heard() {
        std::vector<json> all = game.events("sounds");
        std::vector<std::string> out;
        for (size_t i = soundsSeen_; i < all.size(); ++i)
            if (std::string n = all[i].value("name", ""); n != "Music") out.push_back(n);
        soundsSeen_ = all.size();
        return out;
    }

    int screenViews() {
        int n = 0;
        for (const json& hit : game.events("analytics"))
            if (hit == json({{"type", "screen"}, {"name", "Titlescreen"}})) ++n;
        return n;
    }

    Screen* screen() { return host().currentScreen(); }

private:
    size_t soundsSeen_ = 0;
};

TEST_F(TitleTest, EveryVisitReportsItselfHidesThePopupClearsTheBannerAndPlaysTheJingle) {
    open();
    ASSERT_EQ(game.state()["screen"], "TitleScreen");
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        EXPECT_EQ(screenViews(), visit);
        EXPECT_FALSE(game.driver().clipInfo("screen/forParentsPop")["visible"].get<bool>());
        EXPECT_FALSE(host().adsHolder->visible);
        EXPECT_EQ(heard(), std::vector<std::string>{"Title"});
        const std::vector<std::string>& calls = ads().calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroyBanner"), visit);

        // A banner that some screen put up is gone when the title comes back.
        Adverts::singleton->showBanner();
        ASSERT_TRUE(host().adsHolder->visible);
        host().switchTo("Empty");  // a frame without a screen of its own to touch the banner
        host().switchTo(2);
        EXPECT_EQ(ads().bannerState(), Banner::Destroyed);
    }
}

TEST_F(TitleTest, PlayLeadsToTheLevelMapWithAClickThenTheBubbling) {
    open();
    heard();
    Screen* title = screen();
    ASSERT_TRUE(game.driver().tap("screen/playButton"));
    EXPECT_EQ(game.hostFrame(), 3);
    EXPECT_NE(screen(), title);
    EXPECT_EQ(heard(), (std::vector<std::string>{"Click", "Boil1"}));
}

TEST_F(TitleTest, WithTheSoundOffTheTitleIsSilent) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        game.stop();
        game.start(GameOptions{});
        if (!soundOn) SoundRegistry::singleton().handleGlobalChange(nullptr);
        heard();  // the switch's own click
        game.skipSplash();
        ASSERT_TRUE(game.driver().tap("screen/forParents"));
        ASSERT_TRUE(game.driver().tap("screen/forParentsPop/close"));
        ASSERT_TRUE(game.driver().tap("screen/playButton"));
        ASSERT_EQ(game.hostFrame(), 3);
        const std::vector<std::string> all = {"Title", "Click", "Click", "Click", "Boil1"};
        EXPECT_EQ(heard(), soundOn ? all : std::vector<std::string>());
    }
}

// The advert is scheduled by the title but does not belong to it: pressing play at once still shows it,
// over the level map, and every return to the title offers it again, as far as its feed allows.
TEST_F(TitleTest, TheHouseAdvertComesASecondAfterEachVisitEvenOverTheLevelMap) {
    for (const char* showAd : {"Yes", "No"}) {
        SCOPED_TRACE(std::string("ShowAd ") + showAd);
        const bool allowed = std::string(showAd) == "Yes";
        game.stop();
        serveFeeds(withShowAd(showAd));
        start();
        ASSERT_TRUE(settle());
        game.skipSplash();
        forgetEvents();

        game.advanceSeconds(0.3);
        ASSERT_TRUE(game.driver().tap("screen/playButton"));
        ASSERT_EQ(game.hostFrame(), 3);
        EXPECT_FALSE(host().xmlAd->visible);
        game.advanceSeconds(0.8);
        EXPECT_EQ(game.hostFrame(), 3);
        EXPECT_EQ(host().xmlAd->visible, allowed);
        if (allowed) {
            ASSERT_TRUE(game.driver().tap("host/xmlAd/close"));
        }

        host().switchTo(2);
        game.advanceSeconds(0.9);
        EXPECT_FALSE(host().xmlAd->visible);
        game.advanceSeconds(0.2);
        EXPECT_EQ(host().xmlAd->visible, allowed);
        const std::vector<std::string> twice = {"showed", "close", "showed"};
        EXPECT_EQ(bannerActions(), allowed ? twice : std::vector<std::string>());
    }
}

// Without a site the page shipped in the assets opens, as a file the link policy lets out (the headless
// device opens only what the policy allows, so "opened" shows the host's own check passed too).
TEST_F(TitleTest, TheTermsLinkOpensTheTermsPageOnlyPastTheGateAndThePopupStaysOpen) {
    const std::string shipped = shippedPageAddress(buildAssetsDir());
    ASSERT_TRUE(shipped.starts_with("file:///") && shipped.ends_with("/pages/terms.html")) << shipped;
    struct Case {
        const char* site;
        std::string page;
    };
    const Case cases[] = {
        {"https://bakery.example", "https://bakery.example/terms.html"},
        {"https://bakery.example/", "https://bakery.example/terms.html"},
        {"", shipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("SITEHOST \"") + c.site + "\"");
        game.stop();
        open({{"SITEHOST", c.site}});
        const size_t urlsBefore = game.urls().size();  // the lists outlive a restart
        ASSERT_TRUE(game.driver().tap("screen/forParents"));
        ASSERT_TRUE(shown("screen/forParentsPop"));
        // While the card is up, the play button underneath cannot be reached.
        game.driver().tap(Point{400, 1040});
        EXPECT_EQ(game.hostFrame(), 2);

        // A child's tap on the link meets the gate and gets no further.
        ASSERT_TRUE(game.driver().tap("screen/forParentsPop/linkClick"));
        EXPECT_EQ(game.urls().size(), urlsBefore);
        ASSERT_TRUE(failGate(game.driver()));
        EXPECT_EQ(game.urls().size(), urlsBefore);
        EXPECT_TRUE(shown("screen/forParentsPop"));

        ASSERT_TRUE(game.driver().tap("screen/forParentsPop/linkClick"));
        ASSERT_TRUE(passGate(game.driver()));
        std::vector<json> opened = game.events("urls");
        opened.erase(opened.begin(), opened.begin() + static_cast<long>(urlsBefore));
        EXPECT_EQ(opened, (std::vector<json>{{{"url", c.page}, {"opened", true}}}));
        // The browser takes the app to the background and back.
        game.driver().handle({{"cmd", "app"}, {"event", "deactivate"}});
        game.driver().handle({{"cmd", "app"}, {"event", "activate"}});
        EXPECT_TRUE(shown("screen/forParentsPop"));

        ASSERT_TRUE(game.driver().tap("screen/forParentsPop/close"));
        EXPECT_FALSE(shown("screen/forParentsPop"));
        EXPECT_EQ(game.urls().size(), urlsBefore + 1);
    }
}

TEST_F(TitleTest, EveryControlIsBigEnoughAndNothingCoversIt) {
    open();
    struct Case {
        const char* path;
        double minSize;
        bool inPopup;
    };
    const Case cases[] = {
        {"screen/playButton", 200, false},        {"screen/rateButton", 100, false},
        {"screen/forParents", 100, false},        {"screen/forParentsPop/linkClick", 110, true},
        {"screen/forParentsPop/close", 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(game.hostFrame(), 2);
        screen()->find("forParentsPop")->visible = c.inPopup;
        json info = game.driver().clipInfo(c.path);
        ASSERT_TRUE(info["onStage"].get<bool>());
        EXPECT_GE(std::min(info["bounds"][2].get<double>(), info["bounds"][3].get<double>()), c.minSize);
        // A press at the control's centre reaches the control, not a decoration drawn over it.
        json r = game.driver().handle({{"cmd", "press"}, {"path", c.path}});
        EXPECT_TRUE(r["reached"].get<bool>()) << r.dump();
        game.driver().release(Point{400, 5});  // away from it: no click, the title stays
    }
}

TEST_F(TitleTest, RateShowsTheHostsRatePopup) {
    open();
    ASSERT_TRUE(game.driver().tap("screen/rateButton"));
    EXPECT_TRUE(shown("host/ratePop"));
    EXPECT_EQ(game.hostFrame(), 2);
}

// A desktop cannot open a store-scheme address: with no store web page the game asks for no rating, and
// once a grown-up has rated, the button is gone for good.
TEST_F(TitleTest, TheRateButtonShowsOnlyWhileARatingIsOffered) {
    struct Case {
        const char* storePage;
        bool offered;
    };
    const Case cases[] = {{"", false}, {"market://details?id=com.tovanix.bakery", false}, {kStorePage, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("STOREPAGE \"") + c.storePage + "\"");
        game.stop();
        open({{"STOREPAGE", c.storePage}});
        EXPECT_EQ(shown("screen/rateButton"), c.offered);
    }

    ASSERT_TRUE(game.driver().tap("screen/rateButton"));
    ASSERT_TRUE(game.driver().tap("host/ratePop/rate"));
    ASSERT_TRUE(passGate(game.driver()));
    EXPECT_FALSE(shown("screen/rateButton"));
    host().switchTo(3);
    host().switchTo(2);
    EXPECT_FALSE(shown("screen/rateButton"));
    game.reopen();
    game.skipSplash();
    EXPECT_FALSE(shown("screen/rateButton"));
}

}  // namespace
}  // namespace tvx::test
