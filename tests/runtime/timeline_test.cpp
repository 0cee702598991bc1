// Timeline rules: when frame scripts run, gotos from inside and outside scripts, labels, and timeline
// children that span keyframes.
#include <gtest/gtest.h>

#include "scene_fixture.h"

using namespace tvx;
using namespace tvx::test;

namespace {

struct TimelineTest : ::testing::Test {
    Scene s;
    std::vector<std::string> log;
    // A clip of `frames` frames whose every frame logs "name:frame" when its scripts run.
    std::shared_ptr<Clip> logged(const std::string& name, int frames) {
        if (!s.lib.symbol(name)) s.symbol(name, frames, {}, {{"walk", 3}, {"idle", 5}});
        auto c = s.place(name);
        for (int f = 1; f <= frames; ++f)
            c->addFrameScript(f, [this, name, f] { log.push_back(name + ":" + std::to_string(f)); });
        return c;
    }
};

TEST_F(TimelineTest, ScriptsRunOnlyWhenAFrameIsNewlyEntered) {
    auto c = logged("a", 3);
    s.frames(1);  // frame-1 scripts at the first pass, before any advance
    EXPECT_EQ(c->currentFrame(), 1);
    s.frames(3);  // 2, 3, then the loop back to 1 runs frame 1 again
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "a:3", "a:1"}));
    c->stop();
    log.clear();
    s.frames(5);
    EXPECT_TRUE(log.empty()) << "a stopped clip does not re-run its frame";
    c->gotoAndStop(1);
    EXPECT_TRUE(log.empty()) << "going to the frame shown does not re-run it";
}

TEST_F(TimelineTest, GotoFromOutsideRunsTheTargetScriptBeforeReturning) {
    auto c = logged("a", 6);
    s.frames(1);
    log.clear();
    c->gotoAndStop(4);
    EXPECT_EQ(log, std::vector<std::string>{"a:4"});
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_FALSE(c->isPlaying());
    c->gotoAndStop(99);
    EXPECT_EQ(c->currentFrame(), 6) << "past the end is clamped";
    c->gotoAndStop(-3);
    EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(TimelineTest, GotoInsideOwnScriptIsQueuedAndTheLastOneWins) {
    auto c = logged("a", 8);
    int frameSeenInScript = 0;
    c->addFrameScript(2, [&] {
        c->gotoAndStop(5);
        c->gotoAndPlay(7);
        frameSeenInScript = c->currentFrame();
        log.push_back("after-goto");
    });
    s.frames(2);
    EXPECT_EQ(frameSeenInScript, 2) << "the goto waits for the script to return";
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "after-goto", "a:7"}));
    EXPECT_EQ(c->currentFrame(), 7);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(TimelineTest, StopInsideAScriptHoldsTheFrame) {
    auto c = logged("a", 5);
    c->addFrameScript(3, [&] { c->stop(); });
    s.frames(10);
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_EQ(log.back(), "a:3");
}

TEST_F(TimelineTest, Labels) {
    auto c = logged("a", 8);
    s.frames(1);
    c->gotoAndPlay("walk");
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_EQ(c->currentLabel(), "walk");
    s.frames(1);
    EXPECT_EQ(c->currentLabel(), "");
    c->gotoAndStop("nowhere");  // ignored, with a debug line when a runtime runs
    EXPECT_EQ(c->currentFrame(), 4);
    c->nextFrame();
    EXPECT_EQ(c->currentLabel(), "idle");
    c->prevFrame();
    EXPECT_EQ(c->currentFrame(), 4);
}

TEST_F(TimelineTest, OneFrameClipRunsItsScriptOnceAndNeverAdvances) {
    auto c = logged("single", 1);
    s.frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"single:1"});
}

TEST_F(TimelineTest, ParentScriptsRunBeforeChildrenInDrawingOrder) {
    s.symbol("kid", 1);
    s.symbol("mom", 1, {makeLayer("k1", 1, {{1, "kid"}}, s.lib), makeLayer("k2", 1, {{1, "kid"}}, s.lib)});
    auto mom = s.place("mom");
    auto* k1 = mom->getChildByName("k1")->asClip();
    auto* k2 = mom->getChildByName("k2")->asClip();
    ASSERT_TRUE(k1 && k2);
    EXPECT_LT(mom->getChildIndex(k1), mom->getChildIndex(k2)) << "lower layers are drawn first";
    k2->addFrameScript(1, [&] { log.push_back("k2"); });
    k1->addFrameScript(1, [&] { log.push_back("k1"); });
    mom->addFrameScript(1, [&] { log.push_back("mom"); });
    s.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"mom", "k1", "k2"}));
}

TEST_F(TimelineTest, ChildrenSpanningKeyframesStayTheSameObject) {
    s.symbol("body", 1);
    // keys 1, 3 and 5 place one instance (tweened from 1 to 3); 7 is empty; 8 places a new one.
    s.symbol("walker", 9,
             {makeLayer("body", 9, {{1, "body", 0, true}, {3, "body", 100}, {5, "body", 50}, {7, ""}, {8, "body", 10}},
                        s.lib)});
    auto w = s.place("walker");
    DisplayObject* first = w->getChildByName("body");
    ASSERT_NE(first, nullptr);
    auto keepFirst = first->shared_from_this();  // so a rebuilt child cannot reuse its address
    s.frames(1);                                 // frame-1 pass
    s.frames(1);                                 // frame 2: half way along the tween
    EXPECT_EQ(w->getChildByName("body"), first);
    EXPECT_DOUBLE_EQ(first->x, 50);
    s.frames(3);  // frame 5
    EXPECT_EQ(w->getChildByName("body"), first);
    EXPECT_DOUBLE_EQ(first->x, 50);
    first->x = 77;  // code moves it between keyframes: the timeline leaves it there
    s.frames(1);
    EXPECT_DOUBLE_EQ(first->x, 77);
    s.frames(1);  // frame 7: empty key removes it
    EXPECT_EQ(w->getChildByName("body"), nullptr);
    s.frames(1);  // frame 8: a new object
    ASSERT_NE(w->getChildByName("body"), nullptr);
    EXPECT_NE(w->getChildByName("body"), first);
}

TEST_F(TimelineTest, ChildRemovedByCodeStaysAwayForItsSpan) {
    s.symbol("thing", 1);
    s.symbol("holder", 4, {makeLayer("t", 4, {{1, "thing"}, {3, "thing", 0, false, 9}}, s.lib)});
    auto h = s.place("holder");
    h->getChildByName("t")->removeFromParent();
    s.frames(2);  // frames 1 and 2: same span
    EXPECT_EQ(h->getChildByName("t"), nullptr);
    s.frames(1);  // frame 3 starts a new instance
    EXPECT_NE(h->getChildByName("t"), nullptr);
}

TEST_F(TimelineTest, CodeAddedChildrenStayAboveTimelineChildren) {
    s.symbol("thing", 1);
    s.symbol("holder", 3,
             {makeLayer("low", 3, {{1, ""}, {2, "thing"}}, s.lib), makeLayer("high", 3, {{1, "thing"}}, s.lib)});
    auto h = s.place("holder");
    auto extra = Clip::create();
    extra->name = "extra";
    h->addChild(extra);
    s.frames(2);  // frame 2 builds "low"
    ASSERT_EQ(h->numChildren(), 3);
    EXPECT_EQ(h->getChildAt(0)->name, "low");
    EXPECT_EQ(h->getChildAt(1)->name, "high");
    EXPECT_EQ(h->getChildAt(2)->name, "extra");
}

TEST_F(TimelineTest, MotionKeysPlaceTheChildWhenTheirFramesAreEntered) {
    s.symbol("item", 1);
    s.symbol("cursor", 8, {makeLayer("item_4_2", 8, {{1, "item"}}, s.lib)});
    auto c = s.place("cursor");
    Motion m;
    Placement tilted;
    tilted.rotation = -34;
    tilted.x = 0.75;
    Placement upright;
    upright.x = 0.75;
    m.keys = {{5, tilted}, {6, upright}};
    c->bindMotion("item_4_2", m);
    auto* item = c->getChildByName("item_4_2");
    c->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(item->rotation, -34);
    c->gotoAndStop(6);
    EXPECT_DOUBLE_EQ(item->rotation, 0);
    EXPECT_DOUBLE_EQ(item->x, 0.75);
}

TEST_F(TimelineTest, AClipRemovingItselfInItsScriptIsSafe) {
    auto c = logged("coin", 4);
    Clip* raw = c.get();
    c->addFrameScript(4, [raw] {
        raw->stop();
        raw->removeFromParent();
    });
    std::weak_ptr<Clip> weak = c;
    c.reset();
    s.frames(6);
    EXPECT_TRUE(weak.expired()) << "the last owner was the stage";
    EXPECT_EQ(log.back(), "coin:4");
}

}  // namespace
