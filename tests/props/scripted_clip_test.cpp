// Frame scripts of layout clips: a table of steps per clip, calls to the screen the clip sits on, and the
// generic decoration kinds (pointer-transparent, self-hiding, still).
#include <memory>

#include <gtest/gtest.h>

#include "props/art_clips.h"
#include "props/scripted_clip.h"
#include "tests/props/prop_game.h"

namespace tvx::test {
namespace {

class CountingScreen : public Screen {
public:
    CountingScreen() : Screen(nullptr, nullptr) {}
    std::string screenClass() const override { return "CountingScreen"; }
    void segmentEnded() { ++ended; }
    int ended = 0;
};

class OtherScreen : public Screen {
public:
    OtherScreen() : Screen(nullptr, nullptr) {}
    std::string screenClass() const override { return "OtherScreen"; }
};

// Stops on 1; two segments each end with a stop and a call to the screen; from 10 it loops back to "loop".
class SegmentClip : public ScriptedClip {
public:
    SegmentClip(const SymbolDef* d, Library* l)
        : ScriptedClip(d, l,
                       {on({1}, {act::stop()}), on({4, 7}, {act::stop(), act::call(&CountingScreen::segmentEnded)}),
                        on({10}, {act::playFrom("loop")})}) {}
};

// A script for a frame its 10-frame artwork lacks.
class LateClip : public ScriptedClip {
public:
    LateClip(const SymbolDef* d, Library* l) : ScriptedClip(d, l, {on({12}, {act::removeSelf()})}) {}
};

class ScreenLink : public PropGame {
protected:
    void SetUp() override {
        PropGame::SetUp();
        library().bindClass<SegmentClip>("TestSegment");
        library().bindClass<LateClip>("TestLate");
        makeSymbol("TestSegment", "TestSegment", 10, {{"loop", 8}});
        makeSymbol("TestLate", "TestLate", 10);
    }
    void playOn(Clip& c, int frames) {
        c.play();
        game.advanceFrames(frames);
    }
};

TEST_F(ScreenLink, StepsActOnTheirFramesAndCallTheNearestScreenOfTheirClass) {
    // The clip sits in a plain container inside an overlay of another class, on the screen it reports to.
    auto counting = std::make_shared<CountingScreen>();
    auto overlay = std::make_shared<OtherScreen>();
    auto holder = Container::create();
    auto clip = make<SegmentClip>("TestSegment");
    game.rt().stage->addChild(counting);
    counting->addChild(overlay);
    overlay->addChild(holder);
    holder->addChild(clip);
    EXPECT_EQ(owningScreen<CountingScreen>(*clip), counting.get());
    EXPECT_EQ(owningScreen<OtherScreen>(*clip), overlay.get());

    game.advanceFrames(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    playOn(*clip, 3);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(counting->ended, 1);
    playOn(*clip, 3);
    EXPECT_EQ(counting->ended, 2);
    playOn(*clip, 3);  // 8, 9, 10 and straight back to 8
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_TRUE(clip->isPlaying());
    game.advanceFrames(4);  // (9, then 10 and back to 8) twice
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_EQ(counting->ended, 2);
    game.rt().stage->removeChild(counting.get());
}

TEST_F(ScreenLink, AClipOffItsScreenStillStopsAndSaysWhatWasSkipped) {
    auto overlay = std::make_shared<OtherScreen>();
    auto clip = make<SegmentClip>("TestSegment");
    overlay->addChild(clip);
    game.rt().stage->addChild(overlay);
    game.advanceFrames(1);
    playOn(*clip, 3);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(game.debugMentions("clip \"TestSegment\" on frame 4: not on its screen"));
    game.rt().stage->removeChild(overlay.get());
}

TEST_F(ScreenLink, AScriptPastTheArtworksEndIsReportedAndActsOnTheLastFrame) {
    auto clip = make<LateClip>("TestLate");
    EXPECT_TRUE(game.debugMentions("clip \"TestLate\" has 10 frames: its script for frame 12 acts on frame 10"));
    title()->addChild(clip);
    game.advanceFrames(9);
    EXPECT_EQ(clip->parent(), title());
    game.advanceFrames(1);
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(ScreenLink, PointerTransparentDecorationsLetTapsThroughAndOneKindStaysOnItsFirstFrame) {
    struct Case {
        const char* className;
        bool staysOnFrameOne;
    };
    for (const Case& c : {Case{"PointerTransparent", false}, Case{"PointerTransparentStill", true}}) {
        SCOPED_TRACE(c.className);
        if (host().frame() != 2) host().switchTo(2);
        std::string symbol = std::string("Test") + c.className;
        makeSymbol(symbol, c.className, 5, {}, "title_play");
        auto cover = make(symbol);
        // A decoration laid right over the play button, with a child of its own that would take the pointer.
        cover->x = 250;
        cover->y = 900;
        cover->addChild(Clip::create());
        static_cast<Clip*>(cover->getChildAt(1))->addChild(make("SpinningCoin"));
        title()->addChild(cover);
        game.advanceFrames(3);  // frame 1 shows for a frame, then it plays on (or not)
        EXPECT_EQ(cover->currentFrame(), c.staysOnFrameOne ? 1 : 3);
        ASSERT_TRUE(game.driver().tap("screen/playButton"));
        EXPECT_EQ(game.hostFrame(), 3);
    }
}

TEST_F(ScreenLink, SelfHidingOverlaysHideOnTheirFrameAndTheSecondKindWaitsOnFrameOneAgain) {
    makeSymbol("TestHidingA", "SelfHidingA", 90);
    makeSymbol("TestHidingB", "SelfHidingB", 60);
    auto a = make("TestHidingA");
    auto b = make("TestHidingB");
    title()->addChild(a);
    title()->addChild(b);

    game.advanceFrames(SelfHidingA::kHideFrame - 1);
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(b->currentFrame(), 1);  // waits for code to play it
    game.advanceFrames(1);
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->currentFrame(), SelfHidingA::kHideFrame);

    b->gotoAndPlay(2);
    game.advanceFrames(SelfHidingB::kHideFrame - 3);
    EXPECT_TRUE(b->visible);
    game.advanceFrames(1);
    EXPECT_EQ(b->currentFrame(), SelfHidingB::kHideFrame);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(b->isPlaying());
    game.advanceFrames(60 - SelfHidingB::kHideFrame + 1);
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_FALSE(b->isPlaying());
    game.advanceFrames(5);
    EXPECT_EQ(b->currentFrame(), 1);

    // Shown and played again, it runs its course again.
    b->visible = true;
    b->gotoAndPlay(2);
    game.advanceFrames(SelfHidingB::kHideFrame - 2);
    EXPECT_FALSE(b->visible);
}

TEST_F(ScreenLink, TheMusicButtonStaysOnTheFrameCodeGaveIt) {
    for (int frame : {1, 2}) {
        SCOPED_TRACE(frame);
        auto button = make("MusicButton");
        ASSERT_EQ(button->totalFrames(), 2);
        button->gotoAndStop(frame);  // what a screen's set-up does, before the first display frame
        title()->addChild(button);
        game.advanceFrames(7);
        EXPECT_EQ(button->currentFrame(), frame);
    }
}

}  // namespace
}  // namespace tvx::test
