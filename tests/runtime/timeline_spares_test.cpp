// Timeline children that leave when their span ends and come back when their instance shows again: the
// same object when nothing but the timeline shaped it, a new one otherwise, and always as first built.
#include <gtest/gtest.h>

#include "runtime/event.h"
#include "scene_fixture.h"

using namespace tvx;
using namespace tvx::test;

namespace {

// A four-frame loop whose "part" layer shows instance 1 on frames 1-2 and instance 2 on frames 3-4, the
// content of each given; the loop comes back to instance 1 on frame 5.
struct SpareTest : ::testing::Test {
    Scene s;
    std::shared_ptr<Clip> loop(const std::string& first, const std::string& second) {
        std::string name = "loop" + std::to_string(++loops_);
        s.symbol(name, 4, {makeLayer("part", 4, {{1, first, 10}, {3, second, 30}}, s.lib)});
        return s.place(name);
    }

private:
    int loops_ = 0;
};

TEST_F(SpareTest, AnUntouchedChildComesBackAsTheSameObjectPlacedByItsKey) {
    struct Case {
        const char* name;
        std::string first, second;
    } cases[] = {{"picture", "@box", "@dot"}, {"plain clip", "inner", "@dot"}};
    s.symbol("inner", 3, {makeLayer("dot", 3, {{1, "@dot"}, {2, ""}, {3, "@dot"}}, s.lib)});
    for (const Case& c : cases) {
        auto clip = loop(c.first, c.second);
        s.frames(1);
        DisplayObject* first = clip->getChildByName("part");
        first->alpha = 0.5;  // a placement change: the key lays it down again
        s.frames(2);
        EXPECT_NE(clip->getChildByName("part"), first) << c.name;
        s.frames(2);
        EXPECT_EQ(clip->getChildByName("part"), first) << c.name;
        EXPECT_DOUBLE_EQ(first->alpha, 1) << c.name;
        EXPECT_DOUBLE_EQ(first->x, 10) << c.name;
        EXPECT_EQ(clip->getChildIndex(first), 0) << c.name;
        clip->removeFromParent();
    }
}

TEST_F(SpareTest, AChildThatCodeChangedIsBuiltAnew) {
    s.symbol("inner", 2);
    std::shared_ptr<DisplayObject> held;
    struct Case {
        const char* name;
        std::string content;
        std::function<void(DisplayObject&)> touch;
    } cases[] = {
        {"held by code", "@box", [&](DisplayObject& o) { held = o.shared_from_this(); }},
        {"with a listener", "@box", [](DisplayObject& o) { o.addEventListener(EventType::Click, [](Event&) {}); }},
        {"clip with a frame script", "inner", [](DisplayObject& o) { o.asClip()->addFrameScript(2, [] {}); }},
        {"clip with a child added", "inner", [](DisplayObject& o) { o.asContainer()->addChild(Clip::create()); }},
    };
    for (const Case& c : cases) {
        auto clip = loop(c.content, "@dot");
        s.frames(1);
        DisplayObject* first = clip->getChildByName("part");
        std::weak_ptr<DisplayObject> old = first->weak_from_this();
        c.touch(*first);
        s.frames(4);
        DisplayObject* now = clip->getChildByName("part");
        ASSERT_NE(now, nullptr) << c.name;
        // Let go (or kept only by the code that held it), so the child showing is another object.
        EXPECT_TRUE(held ? now != held.get() : old.expired()) << c.name;
        EXPECT_FALSE(now->hasAnyListener()) << c.name;
        clip->removeFromParent();
        held.reset();
    }
}

TEST_F(SpareTest, AClipThatComesBackStartsAgainFromItsFirstFramePlaying) {
    s.symbol("inner", 6);
    auto clip = loop("inner", "@dot");
    s.frames(1);
    Clip* inner = clip->getChildByName("part")->asClip();
    s.frames(1);
    inner->gotoAndStop(5);  // code steers the clip's own timeline; a fresh one would start over
    inner->name = "renamed";
    inner->mouseEnabled = false;
    s.frames(3);
    ASSERT_EQ(clip->getChildByName("part"), inner);
    EXPECT_EQ(inner->currentFrame(), 1);
    EXPECT_TRUE(inner->isPlaying());
    EXPECT_TRUE(inner->mouseEnabled);
    EXPECT_EQ(inner->name, "part");
    s.frames(1);
    EXPECT_EQ(inner->currentFrame(), 2);
}

TEST_F(SpareTest, AChangedTextFieldIsNotReused) {
    // Text keys are made by hand: the fixture's layers hold pictures and symbols.
    Layer L;
    L.name = "label";
    for (int f : {1, 3}) {
        Keyframe k;
        k.frame = f;
        k.duration = 2;
        k.kind = f == 1 ? Keyframe::Kind::Text : Keyframe::Kind::Art;
        k.art = f == 1 ? nullptr : s.lib.art("dot");
        k.text = "hello";
        k.name = "label";
        k.instance = f;
        L.keys.push_back(k);
    }
    s.symbol("sign", 4, {L});
    auto clip = s.place("sign");
    s.frames(1);
    auto* first = dynamic_cast<TextField*>(clip->getChildByName("label"));
    ASSERT_NE(first, nullptr);
    s.frames(4);
    EXPECT_EQ(clip->getChildByName("label"), first) << "untouched: the same field";
    first->setText("changed");
    std::weak_ptr<DisplayObject> old = first->weak_from_this();
    s.frames(4);
    auto* again = dynamic_cast<TextField*>(clip->getChildByName("label"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(old.expired()) << "the changed field was let go";
    EXPECT_EQ(again->text(), "hello");
}

}  // namespace
