// The platform's service layer: deployment settings, the link policy, the ad networks (absent and the
// local test network with its card, banner and "ads" command), the local analytics log and the absent
// mobile services.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/ads.h"
#include "runtime/ads_test_network.h"
#include "runtime/analytics.h"
#include "runtime/links.h"
#include "runtime/mobile_services.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "runtime/store.h"
#include "tovanix_settings_defaults.h"

namespace tvx {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

class RecordingDevice : public Device {
public:
    int screenWidth() const override { return 800; }
    int screenHeight() const override { return 1280; }
    bool openURL(const std::string& url) override {
        opened.push_back(url);
        return canOpen;
    }
    // Only sets a flag, so code under test can ask for an exit without ending the test process.
    void exit() override { exit_ = true; }
    bool exitRequested() const override { return exit_; }

    std::vector<std::string> opened;
    bool canOpen = true;

private:
    bool exit_ = false;
};

// Drains the whole log, so entries of other kinds are lost too. Take what else is needed from the
// log before calling this.
std::vector<EventLog::Entry> entriesOf(Runtime& rt, const std::string& kind) {
    std::vector<EventLog::Entry> out;
    for (auto& e : rt.log.drain())
        if (e.kind == kind) out.push_back(e);
    return out;
}

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class EnvVar {
public:
    EnvVar(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        // The old value is copied before set() runs, because the pointer from getenv may not
        // survive a later setenv. When the variable did not exist, old_ stays empty and the
        // destructor unsets it again instead of leaving an empty string.
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        set(value);
    }
    ~EnvVar() { set(old_); }
    // An absent value removes the variable, while an empty string keeps it set with no text. The
    // settings test depends on that difference.
    void set(const std::optional<std::string>& v) {
        if (v) ::setenv(name_.c_str(), v->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// ---- settings ------------------------------------------------------------------------------------

TEST(Settings, DefaultUntilTheEnvironmentSaysOtherwise) {
    struct Row {
        const char* name;
        const char* compiledIn;
    };
    const Row rows[] = {
#define TVX_ROW(NAME, VALUE) {#NAME, VALUE},
        TOVANIX_SETTINGS_DEFAULTS(TVX_ROW)
#undef TVX_ROW
    };
    ASSERT_EQ(settingNames().size(), std::size(rows));
    EnvVar loopback("TOVANIX_ALLOW_HTTP_LOOPBACK", std::nullopt);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const bool server = std::string(r.name) == "PROMOHOST" || std::string(r.name) == "SITEHOST";
        EnvVar env(std::string("TOVANIX_") + r.name, std::nullopt);
        EXPECT_EQ(setting(r.name), r.compiledIn);
        // A build names no server unless its packager gives one.
        if (server) {
            EXPECT_EQ(setting(r.name), "");
        }
        const std::string other = server ? "https://override.example/" + std::string(r.name)
                                         : "override-" + std::string(r.name);
        env.set(other);
        EXPECT_EQ(setting(r.name), other);
        // Set but empty is a value: an empty PROMOHOST turns the promotion server off.
        env.set("");
        EXPECT_EQ(setting(r.name), "");
    }
}

TEST(Settings, AServerIsOnlyEverAnHttpsAddressButTestsMayAllowTheirOwnLoopbackServer) {
    struct Case {
        const char* value;
        bool taken;          // as a deployment sets it
        bool takenLoopback;  // with TOVANIX_ALLOW_HTTP_LOOPBACK=1
    };
    const Case cases[] = {
        {"https://promo.example", true, true},
        {"HTTPS://promo.example/feeds/", true, true},
        {"https://", false, false},
        {"http://promo.example", false, false},
        {"http://127.0.0.1:8765", false, true},
        {"http://127.0.0.1", false, true},
        {"http://localhost:8080/base", false, true},
        {"HTTP://LOCALHOST:1", false, true},
        // Only the machine itself: another host behind a loopback-looking prefix is refused.
        {"http://127.0.0.1@promo.example", false, false},
        {"http://127.0.0.1.promo.example", false, false},
        {"http://localhost.promo.example:80", false, false},
        {"http://127.0.0.1:", false, false},
        {"http://127.0.0.1:123456", false, false},
        {"http://127.0.0.2:8765", false, false},
        {"ftp://promo.example", false, false},
        {"file:///etc/passwd", false, false},
        {"https://promo.example/a b", false, false},
        {"promo.example", false, false},
    };
    EnvVar loopback("TOVANIX_ALLOW_HTTP_LOOPBACK", std::nullopt);
    for (const char* name : {"PROMOHOST", "SITEHOST"}) {
        EnvVar env(std::string("TOVANIX_") + name, std::nullopt);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " = " + c.value);
            env.set(c.value);
            loopback.set(std::nullopt);
            EXPECT_EQ(setting(name), c.taken ? c.value : "");
            EXPECT_EQ(refusedServerSettings().size(), c.taken ? 0u : 1u);
            loopback.set("1");
            EXPECT_EQ(setting(name), c.takenLoopback ? c.value : "");
            // Anything but "1" leaves the escape shut.
            loopback.set("yes");
            EXPECT_EQ(setting(name), c.taken ? c.value : "");
        }
    }
}

TEST(Settings, ARefusedServerSettingIsOneLineThatNamesItButNotItsValue) {
    EnvVar loopback("TOVANIX_ALLOW_HTTP_LOOPBACK", std::nullopt);
    EnvVar promo("TOVANIX_PROMOHOST", "http://user:secret@promo.example");
    EnvVar site("TOVANIX_SITEHOST", "");
    std::vector<std::string> lines = refusedServerSettings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("PROMOHOST"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("https"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
    site.set("http://site.example");
    EXPECT_EQ(refusedServerSettings().size(), 2u);
}

TEST(Settings, UnknownNamesAreProgrammingErrors) {
    // The lookup is exact: the name is case-sensitive and goes without the TOVANIX_ prefix that
    // only the environment variable carries, so "promohost" and "TOVANIX_PROMOHOST" are both
    // unknown.
    for (const char* name : {"NOPE", "", "promohost", "TOVANIX_PROMOHOST", "ANALYTICS_URL"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(setting(name), std::logic_error);
    }
    EXPECT_THROW(setting(nullptr), std::logic_error);
}

// ---- links ---------------------------------------------------------------------------------------

TEST(Links, OnlyWebAndStoreAddressesOpenAndEveryRequestIsLogged) {
    struct Case {
        std::string url;
        bool allowed;
        std::string logged;  // the "url" the log shows
    };
    const std::vector<Case> cases = {
        {"http://tovanix.example/terms.html", true, "http://tovanix.example/terms.html"},
        {"HTTPS://Tovanix.Example/", true, "HTTPS://Tovanix.Example/"},
        {"market://details?id=com.tovanix.bakery", true, "market://details?id=com.tovanix.bakery"},
        {"file:///etc/passwd", false, "file:///etc/passwd"},
        {"javascript:alert(1)", false, "javascript:alert(1)"},
        {"", false, ""},
        {"https://", false, "https://"},
        {"market:details?id=x", false, "market:details?id=x"},
        {"ftp://tovanix.example/", false, "ftp://tovanix.example/"},
        {" https://tovanix.example/", false, " https://tovanix.example/"},
        {"https://tovanix.example/a b", false, "https://tovanix.example/a b"},
        {"https://tovanix.example/\r\nx", false, "https://tovanix.example/??x"},
        {"https://tovanix.example/\x80", false, "https://tovanix.example/?"},
    };
    RecordingDevice dev;
    Runtime rt(dev);
    std::vector<std::string> expectOpened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(openLink(rt, c.url), c.allowed);
        if (c.allowed) expectOpened.push_back(c.url);
        auto log = rt.log.drain();
        // Draining once per case makes these counts belong to one URL: an allowed link logs its
        // "urls" entry alone, and a refused one adds a "debug" entry after it.
        ASSERT_EQ(log.size(), c.allowed ? 1u : 2u);
        EXPECT_EQ(log[0].kind, "urls");
        EXPECT_EQ(log[0].data, (json{{"url", c.logged}, {"opened", c.allowed}}));
        if (!c.allowed) {
            EXPECT_EQ(log[1].kind, "debug");
        }
    }
    EXPECT_EQ(dev.opened, expectOpened);

    // Allowed, but the device has nothing to open it with: no refusal, just not opened.
    dev.canOpen = false;
    EXPECT_FALSE(openLink(rt, "https://tovanix.example/"));
    auto log = rt.log.drain();
    // A refusal would have logged a second entry, so the single one shows that the policy let the
    // link through and the false came from the device.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].data["opened"], false);
}

// The terms page is the one file that may leave the game: exactly its address, from a folder whose name
// needs escaping, and no other file beside it or reached through it.
TEST(Links, OfFilesOnlyTheShippedTermsPageOpens) {
    fs::path assets = fs::temp_directory_path() / ("tovanix links " + std::to_string(getpid())) / "assets \xC3\xA9";
    fs::create_directories(assets / "pages");
    fs::create_directories(assets / "layout");
    std::ofstream(assets / "pages" / "terms.html") << "<html></html>";
    std::ofstream(assets / "layout" / "host.json") << "{}";

    const std::string page = shippedPageAddress(assets.string());
    ASSERT_TRUE(page.starts_with("file:///")) << page;
    EXPECT_TRUE(page.ends_with("/assets%20%C3%A9/pages/terms.html")) << page;
    EXPECT_EQ(shippedPageAddress((assets / "layout").string()), "") << "a folder without the page";
    EXPECT_EQ(shippedPageAddress(""), "");

    const std::string folder = page.substr(0, page.size() - std::string("pages/terms.html").size());
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {page, true},
        {folder + "layout/host.json", false},
        {folder + "pages/../layout/host.json", false},
        {folder + "pages/./terms.html", false},
        {page + "?x=1", false},
        {"FILE" + page.substr(4), false},
        {"file:///etc/passwd", false},
    };
    RecordingDevice dev;
    Runtime rt(dev);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isOpenableLink(c.url, page), c.allowed);
        EXPECT_EQ(openLink(rt, c.url, page), c.allowed);
    }
    EXPECT_EQ(dev.opened, std::vector<std::string>{page});
    EXPECT_FALSE(isOpenableLink(page)) << "not without the game naming its page";
    fs::remove_all(assets.parent_path());
}

// ---- ad networks ---------------------------------------------------------------------------------

// A game screen under the adverts that counts the pointer events reaching it, anywhere on the stage.
struct AdsFixture : ::testing::Test {
    // The order of these members matters. The runtime refers to the device and the network to the
    // runtime, and destruction runs backwards, so the network can take its card, banner and
    // command away while the runtime still exists.
    RecordingDevice dev;
    Runtime rt{dev};
    // As large as the stage, so a press at any point lands on the game unless something lies over
    // it.
    ArtDef fullArt{"full", "<svg/>", "test", 800, 1280, 0, 0};
    std::shared_ptr<Container> game = Container::create();
    std::unique_ptr<AdNetwork> net = makeAdNetwork("test", rt);
    // A cast to a reference throws when the factory returns another kind of network, so the tests
    // need no null check. The object still belongs to net, and this reference must not be used
    // once net is reset.
    TestAdNetwork& test = dynamic_cast<TestAdNetwork&>(*net);
    int gamePointer = 0, stagePointer = 0, dismissed = 0;

    // The game and the stage count separately, since a press on an advert could miss the game and
    // still travel up to the stage. Tests that expect the advert to swallow a press therefore
    // check the sum of both.
    void SetUp() override {
        game->addChild(Picture::create(&fullArt));
        rt.stage->addChild(game);
        for (EventType t : {EventType::MouseDown, EventType::MouseUp, EventType::Click}) {
            game->addEventListener(t, [this](Event&) { ++gamePointer; });
            rt.stage->addEventListener(t, [this](Event&) { ++stagePointer; });
        }
        net->onDismissed([this] { ++dismissed; });
    }
    // Time in these tests passes by frames, not by the clock: thirty of them make the one second
    // an advert takes to load.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
    // Down and up at the same point also make the stage send a Click, so one call adds three to
    // each counter that is reached.
    void click(Point p) {
        rt.stage->pointerDown(p);
        rt.stage->pointerUp(p);
    }
    Point centreOf(const DisplayObject& o) const {
        Rect b = o.getBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // The lookup throws when no network has registered the "ads" command, which fails the test at
    // once.
    json ads(json request = {{"cmd", "ads"}}) { return rt.commands.at("ads")(request); }
    // The last child is drawn in front of the others. The stage must have at least one child, and
    // the pointer does not own it.
    DisplayObject* top() const { return rt.stage->getChildAt(rt.stage->numChildren() - 1); }
    // The ASSERT leaves only this helper, not the test that called it. A failure is still
    // recorded, but the caller carries on with an advert that is not ready.
    void readyAdvert() {
        net->load("unit");
        frames(30);
        ASSERT_TRUE(net->ready());
    }
};

TEST_F(AdsFixture, FullScreenAdvertLoadsInOneSecondAndTakesThePointerUntilClosed) {
    net->init("app");
    net->setChildDirected(true);
    net->load("interstitial-unit");
    EXPECT_EQ(ads(), (json{{"ok", true},
                           {"available", true},
                           {"childDirected", true},
                           {"banner", "absent"},
                           {"interstitial", "loading"},
                           {"loadRequests", 1}}));
    frames(29);
    EXPECT_FALSE(net->ready());
    frames(1);
    EXPECT_TRUE(net->ready());
    EXPECT_EQ(ads()["interstitial"], "ready");

    net->show();
    EXPECT_FALSE(net->ready());
    EXPECT_EQ(ads()["interstitial"], "showing");
    ASSERT_EQ(top(), test.card());
    // Something the game puts on the stage afterwards goes beneath the card again by the next frame.
    auto later = Container::create();
    rt.stage->addChild(later);
    frames(1);
    EXPECT_EQ(top(), test.card());

    click({400, 900});
    EXPECT_EQ(gamePointer + stagePointer, 0);
    EXPECT_EQ(dismissed, 0);

    DisplayObject* close = test.card()->getChildByName("close");
    ASSERT_NE(close, nullptr);
    Point at = centreOf(*close);
    click(at);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(test.card()->onStage());
    EXPECT_EQ(ads()["interstitial"], "none");
    click(at);  // the card is gone: the press reaches the game now, and nothing is dismissed twice
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(gamePointer, 3);
    EXPECT_EQ(test.calls(), (std::vector<std::string>{"init", "setChildDirected", "load", "show"}));
    EXPECT_EQ(test.appId(), "app");
}

TEST_F(AdsFixture, AutomationDismissesOnlyAShowingAdvert) {
    json dismiss = {{"cmd", "ads"}, {"action", "dismiss"}};
    EXPECT_EQ(ads(dismiss)["ok"], false);
    EXPECT_TRUE(ads(dismiss).contains("error"));
    readyAdvert();
    EXPECT_EQ(ads(dismiss)["ok"], false);  // ready is not showing
    net->show();
    json reply = ads(dismiss);
    EXPECT_EQ(reply["ok"], true);
    // The reply describes the state after the action, so a script needs no second query to see
    // that the card has gone.
    EXPECT_EQ(reply["interstitial"], "none");
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(ads(dismiss)["ok"], false);
    EXPECT_EQ(dismissed, 1);

    // An unknown action, an action that is not text and a misspelt key are each refused. If
    // "acton" were ignored, the request would pass as a plain state query and the typing error
    // would go unnoticed.
    for (json bad : {json{{"cmd", "ads"}, {"action", "explode"}}, json{{"cmd", "ads"}, {"action", 3}},
                     json{{"cmd", "ads"}, {"acton", "dismiss"}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(ads(bad)["ok"], false);
    }
}

TEST_F(AdsFixture, LoadRequestsAreCountedButOneAdvertWaitsAtATime) {
    // The glue loads again from the dismissal callback, as it will in the game.
    net->onDismissed([this] {
        // This callback replaces the one from SetUp, so it has to count for itself; were both to
        // run, each dismissal would count twice.
        ++dismissed;
        // The network must have left its showing state before it runs the callback, or this
        // request would be dropped as one made too early. The "loading" check after the dismissal
        // relies on it.
        net->load("unit");
    });
    net->load("unit");
    frames(15);
    net->load("unit");  // while loading: keeps the first, which still arrives at 1 s
    frames(15);
    EXPECT_TRUE(net->ready());
    net->load("unit");  // while ready: nothing new
    EXPECT_EQ(net->loadRequests(), 3);
    net->show();
    net->show();  // nothing more is ready
    EXPECT_TRUE(test.dismissShowing());
    // Three requests made directly and one from the callback. Requests that started no new load
    // are counted as well.
    EXPECT_EQ(net->loadRequests(), 4);
    EXPECT_EQ(ads()["interstitial"], "loading");
    frames(30);
    EXPECT_TRUE(net->ready());

    // The advert that is ready now was loaded before the switch, so it can still be shown. The
    // load started by its dismissal is the one that fails, and it ends in "none" instead of
    // "ready".
    test.failLoads = true;
    net->show();
    EXPECT_TRUE(test.dismissShowing());
    frames(30);
    EXPECT_EQ(ads()["interstitial"], "none");
    net->show();
    EXPECT_EQ(test.card()->onStage(), false);
    EXPECT_EQ(dismissed, 2);
}

TEST_F(AdsFixture, BannerFollowsItsCallsAtTheBottomOfTheStage) {
    net->showBanner();  // no unit yet: a real network would have nothing to show
    EXPECT_EQ(net->bannerState(), AdNetwork::Banner::Absent);
    net->setBannerUnit("banner-unit");

    struct Step {
        void (AdNetwork::*call)();
        const char* state;
        bool onStage, visible;
    };
    // The steps form one sequence, each starting from the state the one before it left. Hiding
    // keeps the banner on the stage but invisible, while destroying takes it off. showBannerAgain
    // brings back a hidden banner but not a destroyed one; only showBanner does that.
    const Step steps[] = {
        {&AdNetwork::showBanner, "shown", true, true},
        {&AdNetwork::showBannerAgain, "shown", true, true},
        {&AdNetwork::hideBanner, "hidden", true, false},
        {&AdNetwork::hideBanner, "hidden", true, false},
        {&AdNetwork::showBannerAgain, "shown", true, true},
        {&AdNetwork::destroyBanner, "destroyed", false, false},
        {&AdNetwork::showBannerAgain, "destroyed", false, false},
        {&AdNetwork::hideBanner, "destroyed", false, false},
        {&AdNetwork::showBanner, "shown", true, true},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        (net.get()->*s.call)();
        EXPECT_EQ(ads()["banner"], s.state);
        Container* b = test.banner();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->onStage(), s.onStage);
        // The visible flag says nothing about a banner that is off the stage, so both have to hold
        // before it counts as seen.
        EXPECT_EQ(b->onStage() && b->visible, s.visible);
    }

    Rect r = test.banner()->getBounds();
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.w, 800);
    EXPECT_DOUBLE_EQ(r.bottom(), 1280);
    EXPECT_GE(r.h, 90);
    // Thirty above the lower edge, inside a banner at least 90 high, so the banner has to keep the
    // press from the game.
    click({400, 1250});
    EXPECT_EQ(gamePointer + stagePointer, 0);

    // Above the game, below a full-screen advert.
    rt.stage->addChild(Container::create());
    readyAdvert();
    EXPECT_EQ(rt.stage->getChildIndex(test.banner()), rt.stage->numChildren() - 1);
    net->show();
    // With the card last, the banner comes second from the end. The container added before
    // readyAdvert() has been moved beneath both by the frames that ran since.
    EXPECT_EQ(rt.stage->getChildIndex(test.banner()), rt.stage->numChildren() - 2);
    EXPECT_EQ(top(), test.card());
}

TEST(TestAdNetworkArt, CardFillsStagesOfAnySizeWithABigCloseButton) {
    for (auto [w, h] : {std::pair{800, 1280}, std::pair{1080, 2400}, std::pair{480, 640}, std::pair{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        RecordingDevice dev;
        Runtime rt(dev);
        // The device still reports 800 by 1280, so the card fits only if it is laid out from the
        // stage's size.
        rt.stage->stageWidth = w;
        rt.stage->stageHeight = h;
        TestAdNetwork net(rt);
        net.load("unit");
        for (int i = 0; i < 30; ++i) rt.frame();
        net.show();
        Rect card = net.card()->getBounds();
        EXPECT_DOUBLE_EQ(card.x, 0);
        EXPECT_DOUBLE_EQ(card.y, 0);
        EXPECT_DOUBLE_EQ(card.w, w);
        EXPECT_DOUBLE_EQ(card.h, h);
        // The smaller ratio decides, so the design fits in both directions. For 1080 by 2400 the
        // ratios are 1.35 and 1.875, and the button must measure at least 90 * 1.35 = 121.5 each
        // way; for 480 by 640 it is 90 * 0.5 = 45.
        double designScale = std::min(w / 800.0, h / 1280.0);
        Rect close = net.card()->getChildByName("close")->getBounds();
        EXPECT_GE(close.w, 90 * designScale);
        EXPECT_GE(close.h, 90 * designScale);
        EXPECT_GT(close.x, w / 2.0);  // top right, inside the stage
        EXPECT_LT(close.bottom(), h / 2.0);
        EXPECT_LE(close.right(), w);
        EXPECT_GE(close.y, 0);
        auto* label = dynamic_cast<TextField*>(net.card()->getChildByName("label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Test advert");
        // No <text> in the art: the rasteriser would draw nothing for it.
        for (auto& [id, art] : rt.library.arts()) EXPECT_EQ(art->svg.find("<text"), std::string::npos) << id;
    }
}

TEST(AdNetworks, AbsentNetworkDoesNothingAndTheCommandFollowsItsOwner) {
    RecordingDevice dev;
    Runtime rt(dev);
    auto net = makeAdNetwork(Options::Ads::None, rt);
    int dismissed = 0;
    net->onDismissed([&] { ++dismissed; });
    net->init("app");
    net->setChildDirected(true);
    net->setBannerUnit("b");
    net->showBanner();
    net->load("i");
    for (int i = 0; i < 60; ++i) rt.frame();
    net->show();
    EXPECT_FALSE(net->available());
    EXPECT_FALSE(net->ready());
    EXPECT_EQ(rt.stage->numChildren(), 0);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(rt.commands.at("ads")({{"cmd", "ads"}}), (json{{"ok", true},
                                                             {"available", false},
                                                             {"childDirected", false},
                                                             {"banner", "absent"},
                                                             {"interstitial", "none"},
                                                             {"loadRequests", 0}}));
    EXPECT_EQ(rt.commands.at("ads")({{"cmd", "ads"}, {"action", "dismiss"}})["ok"], false);
    EXPECT_THROW(makeAdNetwork("bogus", rt), std::invalid_argument);

    // A newer network takes the command over; the older one ending leaves it in place.
    auto test = makeAdNetwork("test", rt);
    net.reset();
    EXPECT_EQ(rt.commands.at("ads")({{"cmd", "ads"}})["available"], true);
    // Ending with an advert loading and a card showing: nothing of it acts or stays afterwards.
    test->load("unit");
    for (int i = 0; i < 30; ++i) rt.frame();
    test->show();
    test->load("unit");
    test.reset();
    for (int i = 0; i < 60; ++i) rt.frame();
    EXPECT_EQ(rt.stage->numChildren(), 0);
    EXPECT_EQ(rt.commands.count("ads"), 0u);
}

// ---- local analytics -----------------------------------------------------------------------------

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the final name over the six X characters, so it needs a buffer it can
        // change and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tovanix-services-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not report failures by throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Parses each line by itself, so a record spread over two lines throws here. A file that cannot be
// opened gives an empty list.
std::vector<json> jsonLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<json> out;
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST(LocalAnalytics, WritesOneLinePerHitInTheDataFolder) {
    EnvVar noCollector("TOVANIX_ANALYTICS_URL", std::nullopt);
    TempDir tmp;
    RecordingDevice dev;
    Runtime rt(dev);
    fs::path dataDir = tmp.path / "not" / "there" / "yet";
    auto a = makeAnalytics(dataDir.string(), rt);
    ASSERT_TRUE(a->available());
    a->screenView("Kitchen3");
    a->event("FullScreenBanner", "showed");
    a->screenView("Bad\nName\"}");  // must neither split the line nor break out of the string
    a->flush();

    std::ifstream raw(dataDir / "analytics.jsonl");
    std::string first;
    std::getline(raw, first);
    EXPECT_EQ(first.rfind("{\"t\":\"", 0), 0u) << first;  // the time leads each line
    auto lines = jsonLines(dataDir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (auto& l : lines) EXPECT_TRUE(std::regex_match(l["t"].get<std::string>(), iso)) << l.dump();
    lines[0].erase("t");
    lines[1].erase("t");
    EXPECT_EQ(lines[0], (json{{"type", "screen"}, {"name", "Kitchen3"}}));
    EXPECT_EQ(lines[1], (json{{"type", "event"}, {"category", "FullScreenBanner"}, {"action", "showed"}}));
    EXPECT_EQ(lines[2]["name"], "Bad?Name\"}");

    auto logged = entriesOf(rt, "analytics");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].data, (json{{"type", "screen"}, {"name", "Kitchen3"}}));
    EXPECT_EQ(logged[1].data, (json{{"type", "event"}, {"category", "FullScreenBanner"}, {"action", "showed"}}));
}

TEST(LocalAnalytics, LogIsBoundedAndAFailingFileIsReportedOnce) {
    TempDir tmp;
    RecordingDevice dev;
    Runtime rt(dev);
    fs::path file = tmp.path / "analytics.jsonl";
    LocalAnalytics bounded(rt, file.string(), 300);
    for (int i = 0; i < 40; ++i) bounded.screenView("Screen" + std::to_string(i));
    bounded.flush();
    EXPECT_LT(fs::file_size(file), 300u + 100u);
    EXPECT_LT(fs::file_size(file.string() + ".1"), 300u + 100u);
    auto newest = jsonLines(file);
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back()["name"], "Screen39");
    rt.log.drain();

    std::ofstream(tmp.path / "plainfile") << "x";  // a file where the folder should be
    LocalAnalytics broken(rt, (tmp.path / "plainfile" / "analytics.jsonl").string());
    broken.screenView("A");
    broken.screenView("B");
    auto log = rt.log.drain();
    int debugLines = 0, hits = 0;
    for (auto& e : log) {
        debugLines += e.kind == "debug";
        hits += e.kind == "analytics";
    }
    EXPECT_EQ(debugLines, 1);
    EXPECT_EQ(hits, 2);  // testers still see every hit
}

TEST(LocalAnalytics, HitsReachTheFileInBatchesThroughOneOpenFileAndNoneIsLostAtTheEnd) {
    TempDir tmp;
    RecordingDevice dev;
    Runtime rt(dev);
    fs::path file = tmp.path / "analytics.jsonl";
    const long opensBefore = diskWork().writes;
    {
        LocalAnalytics log(rt, file.string());
        const size_t batch = LocalAnalytics::kBatchHits;
        for (size_t i = 1; i < batch; ++i) log.screenView("Screen" + std::to_string(i));
        EXPECT_EQ(jsonLines(file).size(), 0u) << "a hit alone writes nothing";
        log.screenView("Last of the batch");
        EXPECT_EQ(jsonLines(file).size(), batch);
        // A quiet while: the next hit takes the waiting ones along.
        log.screenView("Early");
        for (int f = 0; f < static_cast<int>(LocalAnalytics::kBatchSeconds * 30); ++f) rt.scheduler.tick();
        log.screenView("Late");
        EXPECT_EQ(jsonLines(file).size(), batch + 2);
        for (int i = 0; i < 5; ++i) log.event("Shop", "tap");
        rt.stage->appState(EventType::Deactivate);  // the app going to the background
        EXPECT_EQ(jsonLines(file).size(), batch + 7);
        log.event("Shop", "back");
        log.flush();
        EXPECT_EQ(jsonLines(file).size(), batch + 8);
        log.event("Shop", "leave");
    }
    auto lines = jsonLines(file);
    ASSERT_EQ(lines.size(), LocalAnalytics::kBatchHits + 9) << "the last hits go out when the client ends";
    EXPECT_EQ(lines.back()["action"], "leave");
    EXPECT_EQ(diskWork().writes - opensBefore, 1) << "one open for the whole run";
}

// ---- mobile services -----------------------------------------------------------------------------

TEST(MobileServices, DesktopHasNeither) {
    auto push = makePushService();
    auto core = makeCoreMobileService();
    // Both factories return an object even where the service is missing, so callers ask
    // available() instead of testing a pointer.
    EXPECT_FALSE(push->available());
    EXPECT_FALSE(push->notificationsAvailable());
    EXPECT_FALSE(core->available());
    push->init("app", "sender", true);  // harmless even unguarded
    core->create();
}

}  // namespace
}  // namespace tvx
