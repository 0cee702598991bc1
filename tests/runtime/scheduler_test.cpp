// Game time: the order of work in one display frame, delays, tweens, easing and scope cancellation.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "runtime/scope.h"
#include "scene_fixture.h"

using namespace tvx;
using namespace tvx::test;

namespace {

TEST(FrameOrder, WorkInsideOneDisplayFrameRunsInItsFixedOrder) {
    Scene s;
    std::vector<std::string> log;
    s.symbol("anim", 3);
    auto clip = s.place("anim");
    // The clip has to be on frame 1 before anything is logged, so that the next display frame
    // moves it to frame 2 and the numbers show which work ran before that move.
    s.frames(1);  // clip starts; frame 2 is next
    clip->addFrameScript(2, [&] { log.push_back("script"); });
    Scope scope(s.sched);
    scope.delay(0, [&] { log.push_back("delay f" + std::to_string(clip->currentFrame())); });
    auto probe = Clip::create();
    scope.tweenFn(1, Ease::Linear, [&](double) {
        // Tweens and listeners may run again in later frames, so both stop logging once three
        // entries exist. A listener that ran after the script would find the log full and its
        // entry would be missing.
        if (log.size() < 3) log.push_back("tween f" + std::to_string(clip->currentFrame()));
    });
    scope.onFrame([&] {
        if (log.size() < 3) log.push_back("listener f" + std::to_string(clip->currentFrame()));
    });
    s.frames(1);
    // Delays and tweens still see frame 1, listeners already see frame 2, and the script of frame
    // 2 comes last: the playhead moves between tweens and listeners.
    EXPECT_EQ(log, (std::vector<std::string>{"delay f1", "tween f1", "listener f2", "script"}));
}

TEST(FrameOrder, WorkAddedDuringAPassWaitsForTheNextFrame) {
    Scene s;
    Scope scope(s.sched);
    int listenerRuns = 0, lateRuns = 0, delayed = 0;
    scope.onFrame([&] {
        // The post-increment makes only the first run add a listener; otherwise each frame would
        // add another and lateRuns would grow past 1.
        if (listenerRuns++ == 0) scope.onFrame([&] { ++lateRuns; });
    });
    // A zero delay set from inside a delay waits one frame, so a chain of them cannot spin within
    // a single pass.
    scope.delay(0, [&] { scope.delay(0, [&] { ++delayed; }); });
    s.frames(1);
    EXPECT_EQ(lateRuns, 0);
    EXPECT_EQ(delayed, 0);
    s.frames(1);
    EXPECT_EQ(lateRuns, 1);
    EXPECT_EQ(delayed, 1);
}

TEST(Delays, FallDueOnTheFrameTheirSecondsReach) {
    struct Case {
        double seconds;
        int frame;
    } cases[] = {{0, 1}, {0.1, 3}, {0.3, 9}, {0.5, 15}, {1, 30}, {9, 270}};
    for (auto c : cases) {
        Scene s;
        Scope scope(s.sched);
        int64_t ranAt = -1;
        scope.delay(c.seconds, [&] { ranAt = s.sched.frame(); });
        s.frames(300);
        EXPECT_EQ(ranAt, c.frame) << c.seconds << " s";
    }
}

TEST(Scopes, EndingAScopeCancelsItsTweensDelaysAndListeners) {
    Scene s;
    auto target = Clip::create();
    int listener = 0, delayed = 0, done = 0;
    {
        Scope scope(s.sched);
        scope.onFrame([&] { ++listener; });
        scope.delay(0.5, [&] { ++delayed; });
        scope.tween(target, {{Prop::X, 300}}, 1, Ease::Linear, [&] { ++done; });
        s.frames(3);
    }
    // Read once the scope has ended, about 30 of the 300 units along; the 60 frames that follow
    // would outlast both the delay (15 frames) and the tween (30).
    double xAtEnd = target->x;
    s.frames(60);
    EXPECT_EQ(listener, 3);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(target->x, xAtEnd);
    // Cancelled items must leave the scheduler altogether, not just be skipped when they fall due.
    EXPECT_EQ(s.sched.pendingCount(), 0u);
}

TEST(Scopes, ADelayThatEndsItsOwnScopeStopsTheRestOfIt) {
    Scene s;
    auto scope = std::make_unique<Scope>(s.sched);
    int later = 0;
    // The lambda holds the test's pointer by reference, so the Scope is destroyed while its own
    // callback is still running.
    scope->delay(1, [&] { scope.reset(); });  // a screen switch from its own delayed step
    scope->delay(1, [&] { ++later; });        // due in the same frame, but its owner is gone
    scope->onFrame([&] { ++later; });
    s.frames(29);
    // The listener has counted 29 frames by now. Clearing the count leaves only what happens from
    // frame 30 on, when both delays are due.
    later = 0;
    s.frames(5);
    EXPECT_EQ(scope, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(Scopes, HandlesCancelOneItem) {
    Scene s;
    Scope scope(s.sched);
    int a = 0, b = 0;
    Handle ha = scope.delay(0.1, [&] { ++a; });
    scope.delay(0.1, [&] { ++b; });
    EXPECT_TRUE(ha.active());
    // Both delays fall due on frame 3, so b reaching 1 shows that the cancel touched one item and
    // not the whole scope.
    ha.cancel();
    s.frames(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Tweens, ReachTheirEndExactlyAndCompleteOnce) {
    Scene s;
    Scope scope(s.sched);
    auto o = Clip::create();
    o->x = 100;
    int done = 0;
    scope.tween(o, {{Prop::X, 400}, {Prop::Alpha, 0}}, 1, Ease::QuadOut, [&] { ++done; });
    s.frames(15);
    // Ease-out gives 1 - (1 - 0.5)^2 = 0.75 at frame 15 of 30, so x is 325.
    EXPECT_DOUBLE_EQ(o->x, 100 + 300 * 0.75);  // quadratic ease-out at half time
    s.frames(15);
    EXPECT_DOUBLE_EQ(o->x, 400);
    EXPECT_DOUBLE_EQ(o->alpha, 0);
    EXPECT_EQ(done, 1);
    s.frames(10);
    EXPECT_EQ(done, 1);
}

TEST(Easing, ValuesAtFixedPoints) {
    struct Case {
        Ease e;
        double t, v;
    } cases[] = {
        {Ease::Linear, 0.25, 0.25},       {Ease::QuadIn, 0.5, 0.25},      {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadInOut, 0.25, 0.125},   {Ease::QuadInOut, 0.75, 0.875}, {Ease::QuartIn, 0.5, 0.0625},
        {Ease::BounceOut, 0.5, 0.765625}, {Ease::BounceOut, 1, 1},        {Ease::QuadOut, 2, 1},
        {Ease::QuartIn, -1, 0},
    };
    for (auto c : cases) EXPECT_NEAR(ease(c.e, c.t), c.v, 1e-9) << int(c.e) << " at " << c.t;
}

TEST(Easing, CurveThroughApexPassesStartApexAndEnd) {
    Point s{100, 500}, a{250, 400}, e{400, 500};
    Point p0 = curveThroughApex(s, a, e, 0), ph = curveThroughApex(s, a, e, 0.5), p1 = curveThroughApex(s, a, e, 1);
    EXPECT_DOUBLE_EQ(p0.x, 100);
    EXPECT_DOUBLE_EQ(ph.x, 250);
    EXPECT_DOUBLE_EQ(ph.y, 400);
    EXPECT_DOUBLE_EQ(p1.x, 400);
    EXPECT_DOUBLE_EQ(p1.y, 500);
    // First piece at parameter 0.5: control point is apex - (end - start) / 4 = (175, 400).
    Point q = curveThroughApex(s, a, e, 0.25);
    // Overall time 0.25 is the middle of the first of two quadratic pieces, where start, control
    // point and apex weigh 0.25, 0.5 and 0.25. That gives the point (175, 425).
    EXPECT_DOUBLE_EQ(q.x, 0.25 * 100 + 0.5 * 175 + 0.25 * 250);
    EXPECT_DOUBLE_EQ(q.y, 0.25 * 500 + 0.5 * 400 + 0.25 * 400);
}

// Steps come from a pool and their slots are used again: what a finished step captured must go with it,
// and a handle must only ever reach the step it was given.
TEST(StepPool, AStepThatIsOverLetsGoOfItsCapturesThoughItsHandleIsKept) {
    struct Case {
        const char* name;
        std::function<Handle(Scope&, std::shared_ptr<int>)> start;
        int frames;
    } cases[] = {
        {"finished tween",
         [](Scope& sc, std::shared_ptr<int> p) {
             return sc.tweenFn(0.1, Ease::Linear, [p](double) {}, [p] {});
         },
         5},
        {"finished property tween",
         [](Scope& sc, std::shared_ptr<int> p) { return sc.tween(Clip::create(), {{Prop::X, 5}}, 0.1, Ease::Linear, [p] {}); },
         5},
        {"delay that ran", [](Scope& sc, std::shared_ptr<int> p) { return sc.delay(0.1, [p] {}); }, 5},
        {"cancelled listener",
         [](Scope& sc, std::shared_ptr<int> p) {
             Handle h = sc.onFrame([p] {});
             h.cancel();
             return h;
         },
         1},
    };
    for (const Case& c : cases) {
        Scene s;
        Scope scope(s.sched);
        auto captured = std::make_shared<int>(0);
        std::weak_ptr<int> watch = captured;
        Handle h = c.start(scope, std::move(captured));
        s.frames(c.frames);
        EXPECT_TRUE(watch.expired()) << c.name;
        EXPECT_FALSE(h.active()) << c.name;
    }
}

TEST(StepPool, AnOldHandleCannotCancelTheStepThatTookItsPlace) {
    Scene s;
    Scope scope(s.sched);
    Handle old = scope.delay(0, [] {});
    s.frames(1);  // ran: its slot is free again
    int ran = 0;
    Handle now = scope.delay(0.1, [&] { ++ran; });
    old.cancel();
    EXPECT_FALSE(old.active());
    EXPECT_TRUE(now.active());
    s.frames(5);
    EXPECT_EQ(ran, 1);
}

TEST(StepPool, EmptyCallablesAndLargeCapturesBehaveAsBefore) {
    Scene s;
    Scope scope(s.sched);
    auto o = Clip::create();
    std::function<void()> none;  // an empty completion is no completion, not a throw
    scope.tween(o, {{Prop::X, 10}, {Prop::X, 20}}, 0.1, Ease::Linear, none);
    std::array<int, 40> big{};  // larger than a callback holds inline
    big[39] = 7;
    int seen = 0;
    scope.delay(0, [big, &seen] { seen = big[39]; });
    s.frames(5);
    EXPECT_DOUBLE_EQ(o->x, 20) << "a property named twice takes its last end value";
    EXPECT_EQ(seen, 7);
}

}  // namespace
