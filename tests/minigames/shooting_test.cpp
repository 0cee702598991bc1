// The shooting gallery on the real layout, launched through the picker's registry over a stand-in screen
// that counts coin flights: the pairs of items and their spacing, one ball at a time, hits and misses,
// clocks growing the time, targets leaving their row exactly once, the end and "home".
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "core/screen.h"
#include "minigames/shooting/gallery_pieces.h"
#include "minigames/shooting/shooting_gallery.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "screens/minigame_registry.h"
#include "sound/sound_registry.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using json = nlohmann::json;

class HooksScreen : public Screen, public RewardHooks {
public:
    explicit HooksScreen(tvx::Library& lib) : Screen(nullptr, &lib) {}
    std::string screenClass() const override { return "HooksScreen"; }
    void giveAdReward() override {}
    void doMinigameAnim(int k) override { flights.push_back(k); }
    std::vector<int> flights;
};

constexpr int kLevelMap = 3;
constexpr int kFlightFrames = static_cast<int>(ShootingGallery::kFlightSeconds * tvx::kFrameRate);

class ShootingTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.skipSplash();
        // The level map's frame (a screen that offers the picker), with the stand-in as its current screen.
        host().switchTo(kLevelMap);
        game.advanceFrames(1);
        auto stand = std::make_shared<HooksScreen>(game.rt().library);
        hooks_ = stand.get();
        // The level map stays above it: hidden, so that presses reach the game.
        for (const auto& c : host().children()) c->visible = false;
        host().addChildAt(stand, 0);
        ASSERT_EQ(host().rewardScreen(), static_cast<RewardHooks*>(hooks_));
        // Sounds without a recording yet borrow one, so that their plays are logged.
        SoundRegistry& sounds = SoundRegistry::singleton();
        auto asset = sounds.getSound("Pop").sound();
        ASSERT_TRUE(asset);
        for (const char* n :
             {"ShootBall", "ShootCar", "ShootClock", "ShootBoot", "ShootBalloon", "TimeSound", "TimeWinSound"})
            if (!sounds.getSound(n).sound()) sounds.addSound(asset, n, false, 0.5);
    }

    // Launches the game as the picker does; no frame has passed yet.
    ShootingGallery& open() {
        const MinigameEntry* entry = minigames::find(ShootingGallery::kGameNumber);
        if (!entry) throw std::logic_error("the shooting game is not registered");
        std::shared_ptr<Screen> g = entry->create();
        host().currentScreen()->addChild(g);
        if (entry->start) entry->start(*g);
        weak_ = g;
        return shoot();
    }
    ShootingGallery* shown() { return dynamic_cast<ShootingGallery*>(game.rt().root("overlay")); }
    ShootingGallery& shoot() {
        if (!shown()) throw std::logic_error("no shooting game is shown");
        return *shown();
    }
    ScreenHost& host() { return *game.screenHost(); }
    tvx::DisplayObject& part(const std::string& name) {
        tvx::DisplayObject* at = shoot().getChildByName(name);
        if (!at) throw std::logic_error("no part " + name);
        return *at;
    }
    json fields() { return game.driver().fields("overlay").value("fields", json::object()); }
    int played(const std::string& name) {
        int n = 0;
        for (const json& s : game.events("sounds")) n += s.value("name", "") == name;
        return n;
    }
    // Puts an item of the given kind into a row at x on that row's line, standing still inside.
    tvx::Clip& place(bool upper, int kind, double x) {
        auto item = game.rt().library.create(upper ? "UpperRowItem" : "LowerRowItem");
        item->gotoAndStop(kind);
        item->x = x;
        item->y = part(upper ? "spawnT" : "spawnB").y;
        if (auto* t = dynamic_cast<UpperRowItem*>(item.get()); t && t->inner()) t->inner()->stop();
        if (auto* b = dynamic_cast<LowerRowItem*>(item.get()); b && b->inner()) b->inner()->stop();
        (upper ? shoot().topRow() : shoot().botRow()).addChild(item);
        return *item;
    }
    // Fires at the point where something now at (x, y) on the upper row will be when the ball lands.
    void fireAhead(double x, double y) { game.driver().tap(tvx::Point{x - ShootingGallery::kStep * kFlightFrames, y}); }
    void quiet() { shoot().currentCooldown = -100000; }  // no new pairs while a test stages its own
    int flights() const { return static_cast<int>(hooks_->flights.size()); }
    double designY(bool upper) { return part(upper ? "spawnT" : "spawnB").y; }

    Game game;
    HooksScreen* hooks_ = nullptr;
    std::weak_ptr<Screen> weak_;
};

// ---- the rows -------------------------------------------------------------------------------------

TEST_F(ShootingTest, PairsStartEvery61FramesAnd305PixelsApart) {
    ShootingGallery& s = open();
    int frames = 0;
    while (s.topRow().numChildren() == 0) {
        game.advanceFrames(1);
        ASSERT_LT(++frames, 200);
    }
    EXPECT_EQ(s.currentTime * (ShootingGallery::kFramesPerTick + 1) + s.stepTime, 61);  // updates run so far
    EXPECT_EQ(s.botRow().numChildren(), 1);
    game.advanceFrames(61);

    json f = fields();
    for (const char* row : {"topItems", "botItems"}) {
        ASSERT_EQ(f[row].size(), 2u) << row;
        EXPECT_DOUBLE_EQ(std::abs(f[row][0]["x"].get<double>() - f[row][1]["x"].get<double>()), 305) << row;
    }
    EXPECT_DOUBLE_EQ(f["topItems"][1]["x"].get<double>(), part("spawnT").x - ShootingGallery::kStep);
    EXPECT_DOUBLE_EQ(f["botItems"][1]["x"].get<double>(), part("spawnB").x + ShootingGallery::kStep);
    EXPECT_GE(f["topItems"][0]["frame"].get<int>(), 1);
    EXPECT_LE(f["topItems"][0]["frame"].get<int>(), 7);

    // Only the upper frame 7 and the lower frame 1 travel with their inner animation running.
    for (int pair = 0; pair < 15; ++pair) {  // well before the time is up
        game.advanceFrames(61);
        auto& up = dynamic_cast<UpperRowItem&>(*s.topRow().children().back());
        auto& low = dynamic_cast<LowerRowItem&>(*s.botRow().children().back());
        ASSERT_TRUE(up.inner() && low.inner());
        EXPECT_EQ(up.inner()->isPlaying(), up.currentFrame() == UpperRowItem::kRunningFrame) << up.currentFrame();
        EXPECT_EQ(low.inner()->isPlaying(), low.currentFrame() == LowerRowItem::kRunningFrame) << low.currentFrame();
    }
}

TEST_F(ShootingTest, TheCannonTurnsTowardThePointer) {
    open();
    quiet();
    tvx::Point c{part("canon").x, part("canon").y};
    struct Case {
        tvx::Point to;
        double degrees;
    };
    for (const Case& k : {Case{{c.x + 200, c.y}, 0}, Case{{c.x, c.y - 300}, -90}, Case{{c.x - 300, c.y - 300}, -135},
                          Case{{c.x + 100, c.y - 100}, -45}}) {
        game.driver().move(k.to);
        game.advanceFrames(1);
        EXPECT_NEAR(part("canon").rotation, k.degrees, 1e-6) << k.to.x << "," << k.to.y;
        EXPECT_NEAR(part("mouseC").x, k.to.x, 1e-6);
    }
}

TEST_F(ShootingTest, LowTimeWarnsOnceAndAClockHidesTheWarning) {
    ShootingGallery& s = open();
    quiet();
    s.totalTime = ShootingGallery::kLowTime + 1;
    game.advanceFrames(ShootingGallery::kFramesPerTick + 1);
    ASSERT_EQ(s.currentTime, 1);
    EXPECT_TRUE(part("timeEnd").visible);
    EXPECT_EQ(played("TimeSound"), 1);

    place(true, ShootingGallery::kClockFrame, 600);
    fireAhead(600, designY(true));
    game.advanceFrames(kFlightFrames + 1);
    EXPECT_FALSE(part("timeEnd").visible);
    EXPECT_FALSE(dynamic_cast<tvx::Clip&>(part("timeEnd")).isPlaying());

    while (s.totalTime - s.currentTime > ShootingGallery::kLowTime) game.advanceFrames(1);
    game.advanceFrames(1);
    EXPECT_TRUE(part("timeEnd").visible);
    EXPECT_EQ(played("TimeSound"), 1);
}

TEST_F(ShootingTest, ItemsLeaveTheirRowPastTheLimits) {
    ShootingGallery& s = open();
    quiet();
    place(true, 3, ShootingGallery::kTopLimit + 2 * ShootingGallery::kStep);  // two steps from going
    place(false, 2, ShootingGallery::kBotLimit - 2 * ShootingGallery::kStep);
    game.advanceFrames(2);
    EXPECT_EQ(s.topRow().numChildren(), 1);  // exactly on the limit: still in
    EXPECT_EQ(s.botRow().numChildren(), 1);
    game.advanceFrames(1);
    EXPECT_EQ(s.topRow().numChildren(), 0);
    EXPECT_EQ(s.botRow().numChildren(), 0);
}

// Items that left their row (scrolled out or hit) come back for later pairs, each showing its new kind from
// the start of its content, as a new item would: the rows go on with a few items, built with the game.
TEST_F(ShootingTest, ItemsComeBackFreshForLaterPairs) {
    ShootingGallery& s = open();
    s.totalTime = 1 << 20;
    std::set<const tvx::DisplayObject*> seen, before;
    bool fired = false;
    int entered = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        game.advanceFrames(1);
        std::set<const tvx::DisplayObject*> now;
        for (bool upper : {true, false})
            for (const auto& item : (upper ? s.topRow() : s.botRow()).children()) {
                now.insert(item.get());
                seen.insert(item.get());
                if (before.count(item.get())) continue;
                ++entered;
                auto* clip = item->asClip();
                ASSERT_TRUE(clip);
                tvx::Clip* inner = upper ? dynamic_cast<UpperRowItem&>(*clip).inner()
                                         : dynamic_cast<LowerRowItem&>(*clip).inner();
                ASSERT_TRUE(inner);
                int running = upper ? UpperRowItem::kRunningFrame : LowerRowItem::kRunningFrame;
                EXPECT_EQ(inner->currentFrame(), 1) << "kind " << clip->currentFrame();
                EXPECT_EQ(inner->isPlaying(), clip->currentFrame() == running) << "kind " << clip->currentFrame();
            }
        before = now;
        // One hit on the way, so that an item also comes back after its hit animation took it out.
        if (frame == 400 && !s.topRow().children().empty()) {
            const auto& newest = s.topRow().children().back();  // the farthest from the left edge
            fireAhead(newest->x, designY(true));
            fired = true;
        }
    }
    EXPECT_TRUE(fired);
    EXPECT_GT(entered, 40);                       // about 2 every 61 frames
    EXPECT_LT(seen.size(), size_t(entered) / 2);  // most of them came back
}

// ---- firing -----------------------------------------------------------------------------------------

TEST_F(ShootingTest, OneBallAtATimeAndAMissHitsNothing) {
    ShootingGallery& s = open();
    quiet();
    tvx::Clip& duck = place(true, 3, 700);
    game.advanceFrames(1);
    auto* ballC = dynamic_cast<tvx::Container*>(&part("ballC"));
    ASSERT_TRUE(ballC);

    game.driver().tap(tvx::Point{400, 300});  // empty wall
    EXPECT_FALSE(s.canShoot);
    EXPECT_EQ(ballC->numChildren(), 1);
    game.advanceFrames(kFlightFrames / 2);
    game.driver().tap(tvx::Point{200, 700});
    EXPECT_EQ(played("ShootBall"), 1);
    EXPECT_EQ(ballC->numChildren(), 1);
    double scale = ballC->children().front()->scaleX;
    EXPECT_GT(scale, 0.5);
    EXPECT_LT(scale, 1.0);

    game.advanceFrames(kFlightFrames);
    EXPECT_TRUE(s.canShoot);
    EXPECT_EQ(ballC->numChildren(), 0);
    EXPECT_EQ(duck.currentFrame(), 3);
    EXPECT_FALSE(dynamic_cast<UpperRowItem&>(duck).inner()->isPlaying());
    EXPECT_EQ(s.topRow().numChildren(), 1);

    game.driver().tap(tvx::Point{400, 300});
    EXPECT_EQ(played("ShootBall"), 2);
}

TEST_F(ShootingTest, ABallFliesStraightToThePressedPointInOneSecondShrinkingToHalf) {
    open();
    quiet();
    tvx::Point cannon{part("canon").x, part("canon").y};
    tvx::Point target{250, 400};
    game.driver().tap(target);
    auto* ballC = dynamic_cast<tvx::Container*>(&part("ballC"));
    std::vector<tvx::Point> path;
    std::vector<double> scales;
    for (int i = 0; i < 2 * kFlightFrames && ballC->numChildren() > 0; ++i) {
        const tvx::DisplayObject& ball = *ballC->children().front();
        path.push_back({ball.x, ball.y});
        scales.push_back(ball.scaleX);
        game.advanceFrames(1);
    }
    ASSERT_GE(path.size(), 3u);
    EXPECT_NEAR(static_cast<double>(path.size()), kFlightFrames, 2);
    double stepX = (target.x - cannon.x) / kFlightFrames, stepY = (target.y - cannon.y) / kFlightFrames;
    for (size_t i = 1; i < path.size(); ++i) {  // constant speed on the straight line
        EXPECT_NEAR(path[i].x - path[i - 1].x, stepX, 0.5) << i;
        EXPECT_NEAR(path[i].y - path[i - 1].y, stepY, 0.5) << i;
    }
    EXPECT_NEAR(path.back().x, target.x, std::abs(stepX) * 2 + 1);
    EXPECT_NEAR(path.back().y, target.y, std::abs(stepY) * 2 + 1);
    EXPECT_NEAR(scales.back(), 0.5, 0.05);
    auto* fire = dynamic_cast<tvx::Container&>(part("canon")).children().front()->asClip();
    ASSERT_TRUE(fire);
    EXPECT_FALSE(fire->isPlaying());  // one recoil per ball
}

TEST_F(ShootingTest, HitsPlayTheirAnimationAndSound) {
    struct Case {
        bool upper;
        int kind;
        const char* sound;  // nullptr for a silent item
    };
    for (const Case& c : {Case{true, 1, "ShootCar"}, Case{true, 2, "ShootCar"}, Case{true, 6, "ShootBoot"},
                          Case{true, 5, nullptr}, Case{false, 3, "ShootBalloon"}, Case{false, 2, nullptr}}) {
        SCOPED_TRACE(std::string(c.upper ? "upper " : "lower ") + std::to_string(c.kind));
        ShootingGallery& s = open();
        quiet();
        double x = 400, y = designY(c.upper);
        tvx::Clip& item = place(c.upper, c.kind, x);
        double landX = c.upper ? x - ShootingGallery::kStep * kFlightFrames
                               : x + ShootingGallery::kStep * kFlightFrames;
        int before = c.sound ? played(c.sound) : 0;
        game.driver().tap(tvx::Point{landX, y});
        game.advanceFrames(kFlightFrames + 1);
        tvx::Clip* inner = c.upper ? dynamic_cast<UpperRowItem&>(item).inner()
                                   : dynamic_cast<LowerRowItem&>(item).inner();
        ASSERT_TRUE(inner);
        EXPECT_TRUE(inner->isPlaying());
        EXPECT_GT(inner->currentFrame(), 1);
        if (c.sound) {
            EXPECT_EQ(played(c.sound), before + 1);
        }
        EXPECT_EQ(s.totalTime, 40);
        s.close();
        game.advanceFrames(1);
    }
}

TEST_F(ShootingTest, EachClockAddsTenTicksAndTheEndWaitsForTheGrownTotal) {
    ShootingGallery& s = open();
    quiet();
    for (int clocks = 1; clocks <= 2; ++clocks) {
        place(true, ShootingGallery::kClockFrame, 600);
        fireAhead(600, designY(true));
        game.advanceFrames(kFlightFrames + 1);
        EXPECT_EQ(s.totalTime, 40 + 10 * clocks);
        EXPECT_EQ(played("TimeWinSound"), clocks);
        EXPECT_EQ(played("ShootClock"), clocks);
        EXPECT_TRUE(part("timeAnim").visible);
        game.advanceFrames(40);  // the hit clock leaves its row
        quiet();
    }
    while (s.currentTime < 59) game.advanceFrames(1);
    EXPECT_TRUE(s.running());
    game.advanceFrames(ShootingGallery::kFramesPerTick + 1);
    EXPECT_EQ(s.currentTime, 60);
    EXPECT_FALSE(s.running());
    auto* timer = dynamic_cast<tvx::Container*>(&part("timer"));
    ASSERT_TRUE(timer && timer->getChildByName("mMask"));
    EXPECT_DOUBLE_EQ(timer->getChildByName("mMask")->scaleY, 0);
}

// ---- hit animations take their target out of the row -------------------------------------------------

TEST_F(ShootingTest, AHitTargetLeavesItsRowOnceEvenIfItScrolledOutFirst) {
    struct Case {
        int kind;
        int lastFrame;  // of the hit animation
        double startX;  // of the target
    };
    // A car whose animation ends in the middle of the wall, a boot and the pinwheel that scroll out first.
    for (const Case& c : {Case{1, 23, 600}, Case{6, 37, 160}, Case{7, 94, 300}}) {
        SCOPED_TRACE(c.kind);
        ShootingGallery& s = open();
        quiet();
        tvx::Clip& target = place(true, c.kind, c.startX);
        place(true, 3, 780);  // a neighbour that must stay
        std::weak_ptr<tvx::DisplayObject> gone = target.weak_from_this();
        fireAhead(c.startX, designY(true));
        game.advanceFrames(kFlightFrames + 1);
        ASSERT_TRUE(dynamic_cast<UpperRowItem&>(target).inner()->isPlaying());
        for (int i = 0; i < c.lastFrame + 10; ++i) game.advanceFrames(1);
        EXPECT_EQ(s.topRow().numChildren(), 1);
        EXPECT_EQ(dynamic_cast<tvx::Clip&>(*s.topRow().children().front()).currentFrame(), 3);
        EXPECT_TRUE(gone.expired());
        s.close();
        game.advanceFrames(1);
    }
}

// ---- the end and closing ------------------------------------------------------------------------------

TEST_F(ShootingTest, TimeUpStopsPressesHidesTheCursorAndEndsWithOneFlight) {
    ShootingGallery& s = open();
    s.totalTime = 2;
    while (s.running()) game.advanceFrames(1);
    EXPECT_FALSE(part("mouseC").visible);
    int balls = played("ShootBall");
    game.driver().tap(tvx::Point{400, 300});
    EXPECT_EQ(played("ShootBall"), balls);
    EXPECT_TRUE(s.canShoot);
    EXPECT_EQ(played("TimeSound"), 1);

    game.advanceSeconds(ShootingGallery::kOverlayDelay + 0.05);
    EXPECT_TRUE(part("OUTi").visible);
    game.advanceSeconds(ShootingGallery::kCloseDelay);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(hooks_->flights, std::vector<int>{ShootingGallery::kGameNumber});
    game.advanceSeconds(5);
    EXPECT_EQ(flights(), 1);
}

TEST_F(ShootingTest, HomeFiresThenClosesForGoodWithOneFlight) {
    open();
    game.advanceFrames(10);
    ASSERT_TRUE(game.driver().tap("overlay/home"));  // the press fires before the click closes
    EXPECT_EQ(played("ShootBall"), 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(flights(), 1);
    game.advanceSeconds(50);  // past the time that would have run out, the overlay and the closing
    EXPECT_EQ(flights(), 1);
    EXPECT_EQ(played("ShootBall"), 1);
    EXPECT_EQ(played("TimeSound"), 0);
}

}  // namespace
