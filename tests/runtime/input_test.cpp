// Pointer input through the stage: hit testing, clicks, bubbling, dragging, swipes; and bounds/overlap.
#include <gtest/gtest.h>

#include "scene_fixture.h"

using namespace tvx;
using namespace tvx::test;

namespace {

// A 100 x 100 button at (x, y) made of one picture.
std::shared_ptr<Clip> button(Scene& s, const std::string& name, double x, double y) {
    auto b = Clip::create();
    // The name is what the hit tests compare and what the listeners write to the log, so buttons
    // in one test need different names.
    b->name = name;
    b->x = x;
    b->y = y;
    b->addChild(Picture::create(s.lib.art("box")));
    return b;
}

struct InputTest : ::testing::Test {
    Scene s;
    std::vector<std::string> log;
    // Logs "tag:target/currentTarget", with "?" for a null object. A press on b heard by its
    // parent reads "down:b/outer", which shows both where the event began and who is handling it.
    void listen(DisplayObject* o, EventType t, const std::string& tag) {
        o->addEventListener(t, [this, tag](Event& e) {
            log.push_back(tag + ":" + (e.target ? e.target->name : "?") + "/" +
                          (e.currentTarget ? e.currentTarget->name : "?"));
        });
    }
};

TEST_F(InputTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = button(s, "a", 0, 0), b = button(s, "b", 200, 0);
    s.stage->addChild(a);
    s.stage->addChild(b);
    listen(a.get(), EventType::Click, "click");
    listen(b.get(), EventType::Click, "click");
    s.stage->pointerDown({50, 50});
    s.stage->pointerUp({250, 50});  // slid off a onto b
    EXPECT_TRUE(log.empty());
    s.stage->pointerDown({50, 50});
    s.stage->pointerMove({80, 80});
    s.stage->pointerUp({60, 60});
    // The release at (60, 60) differs from the press point but is still within a's 0 to 100 box,
    // so it counts. The single entry also shows that the first, slid-off press left nothing
    // behind.
    EXPECT_EQ(log, std::vector<std::string>{"click:a/a"});
}

TEST_F(InputTest, HitTestingHonoursVisibilityAndMouseFlags) {
    auto under = button(s, "under", 0, 0), over = button(s, "over", 0, 0);
    s.stage->addChild(under);
    s.stage->addChild(over);
    struct Case {
        bool visible, mouseEnabled, mouseChildren;
        std::string expected;
    } cases[] = {
        {true, true, true, "over"},    {false, true, true, "under"},  // hidden: the press goes through
        {true, false, false, "under"},                                // a cursor that ignores the pointer
        {true, false, true, "under"},                                 // its own pictures are transparent
        {true, true, false, "over"},                                  // children's hits count as its own
    };
    for (auto& c : cases) {
        // All three flags are set anew for each row, so no row depends on the one before. The
        // button "over" was added last and covers "under" exactly, so the flags alone decide which
        // one is hit.
        over->visible = c.visible;
        over->mouseEnabled = c.mouseEnabled;
        over->mouseChildren = c.mouseChildren;
        DisplayObject* hit = s.stage->hitTest({50, 50});
        EXPECT_EQ(hit ? hit->name : "", c.expected) << c.visible << c.mouseEnabled << c.mouseChildren;
    }
    // An enabled button inside a container that ignores the pointer still takes presses.
    auto group = Clip::create();
    group->name = "group";
    group->mouseEnabled = false;
    auto inner = button(s, "inner", 0, 0);
    group->addChild(inner);
    s.stage->addChild(group);
    EXPECT_EQ(s.stage->hitTest({50, 50}), inner.get());
    // A miss gives null here, although pointerDown on empty space sends its event to the stage
    // itself.
    EXPECT_EQ(s.stage->hitTest({500, 500}), nullptr);
}

TEST_F(InputTest, EventsBubbleWithTargetAndCurrentTarget) {
    auto outer = Clip::create();
    outer->name = "outer";
    auto b = button(s, "b", 10, 10);
    outer->addChild(b);
    s.stage->addChild(outer);
    s.stage->name = "stage";
    listen(b.get(), EventType::MouseDown, "down");
    listen(outer.get(), EventType::MouseDown, "down");
    listen(s.stage.get(), EventType::MouseDown, "down");
    s.stage->pointerDown({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"down:b/b", "down:b/outer", "down:b/stage"}));
    log.clear();
    // The release starts at b and reaches outer, where it stops. The stage's listener is one step
    // further up, so the log stays empty.
    outer->addEventListener(EventType::MouseUp, [](Event& e) { e.stopPropagation(); });
    listen(s.stage.get(), EventType::MouseUp, "up");
    s.stage->pointerUp({20, 20});
    EXPECT_TRUE(log.empty());
    // Pressing empty space targets the stage itself.
    s.stage->pointerDown({700, 700});
    EXPECT_EQ(log, std::vector<std::string>{"down:stage/stage"});
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnScreen) {
    auto screen = Clip::create();
    auto b = button(s, "b", 0, 0);
    screen->addChild(b);
    s.stage->addChild(screen);
    // The handler must hold the screen weakly: a shared pointer stored in b's listener would keep
    // the screen alive through its own child.
    std::weak_ptr<Clip> weak = screen;
    b->addEventListener(EventType::Click, [&](Event&) { s.stage->removeChild(weak.lock().get()); });
    b->addEventListener(EventType::Click, [&](Event&) { log.push_back("second"); });
    // With the local pointers gone, nothing in the test keeps the screen alive. Removing it from
    // the stage in the first handler may then free it in the middle of the dispatch, yet the
    // second handler must still run.
    b.reset();
    screen.reset();
    s.stage->pointerDown({10, 10});
    s.stage->pointerUp({10, 10});
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST_F(InputTest, AReleaseThatFreesThePressedObjectsParentIsSafe) {
    auto overlay = Clip::create();
    auto b = button(s, "b", 0, 0);
    overlay->addChild(b);
    s.stage->addChild(overlay);
    std::weak_ptr<Clip> weak = overlay;
    b->addEventListener(EventType::MouseUp, [&](Event&) { s.stage->removeChild(weak.lock().get()); });
    listen(b.get(), EventType::Click, "click");
    // Just the overlay is let go. The test keeps b, so that its parent can still be read after the
    // container is freed by the MouseUp handler, which runs before any click would be sent.
    overlay.reset();
    s.stage->pointerDown({10, 10});
    s.stage->pointerUp({10, 10});
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(b->parent(), nullptr) << "the freed container let go of its child";
    EXPECT_TRUE(log.empty()) << "no click on an object that left the stage";
}

TEST_F(InputTest, DragKeepsThePressOffsetAndItsBounds) {
    auto map = button(s, "map", 0, 100);
    s.stage->addChild(map);
    s.stage->pointerDown({30, 150});
    // The rectangle gives the range of the map's position: x from 0 to 0, y from -800 to -800 +
    // 1000 = 200. The press at (30, 150) on a map at (0, 100) sets an offset of (30, 50), so a
    // move to y 120 puts the map at 120 - 50 = 70.
    s.stage->startDrag(map.get(), Rect{0, -800, 0, 1000});
    s.stage->pointerMove({90, 120});
    EXPECT_DOUBLE_EQ(map->x, 0) << "clamped to the bounds' width of 0";
    EXPECT_DOUBLE_EQ(map->y, 70);
    s.stage->pointerMove({90, 2000});
    EXPECT_DOUBLE_EQ(map->y, 200);
    s.stage->stopDrag();
    // If the drag were still on, this move would put the map at 0 - 50 = -50, which the bounds
    // allow, so an unchanged 200 proves that it ended.
    s.stage->pointerMove({0, 0});
    EXPECT_DOUBLE_EQ(map->y, 200);
}

TEST_F(InputTest, SwipesGiveADirectionPerAxis) {
    struct Case {
        Point from, to;
        int dx, dy;
    } cases[] = {
        {{400, 600}, {200, 610}, -1, 0}, {{400, 600}, {600, 590}, 1, 0}, {{400, 600}, {405, 300}, 0, -1},
        {{400, 600}, {390, 900}, 0, 1},  {{400, 600}, {600, 800}, 1, 1}, {{400, 600}, {420, 620}, 0, 0},
    };
    int gotX = 9, gotY = 9;
    s.stage->addEventListener(EventType::Swipe, [&](Event& e) {
        gotX = e.offsetX;
        gotY = e.offsetY;
    });
    for (auto& c : cases) {
        // Cleared before each gesture, so that the short (20, 20) move passes only if no direction
        // is reported, and a missing event elsewhere can't pass on the last row's values.
        gotX = gotY = 0;
        s.stage->pointerDown(c.from);
        s.stage->pointerMove(c.to);
        s.stage->pointerUp(c.to);
        EXPECT_EQ(gotX, c.dx) << c.to.x << "," << c.to.y;
        EXPECT_EQ(gotY, c.dy) << c.to.x << "," << c.to.y;
    }
}

TEST_F(InputTest, KeysReportWhetherTheirDefaultWasPrevented) {
    EXPECT_FALSE(s.stage->key(EventType::KeyUp, Key::Back));
    s.stage->addEventListener(EventType::KeyUp, [](Event& e) {
        if (e.key == Key::Back) e.preventDefault();
    });
    EXPECT_TRUE(s.stage->key(EventType::KeyUp, Key::Back));
    // The listener was added for KeyUp, so the same key sent as KeyDown keeps its default.
    EXPECT_FALSE(s.stage->key(EventType::KeyDown, Key::Back));
}

TEST(Bounds, StageBoxesIgnoreVisibilityAndTouchingEdgesOverlap) {
    Scene s;
    auto holder = Clip::create();
    holder->x = 100;
    // The holder's scale stretches both the child's offset and its width: 100 + 2 * 10 = 120 for
    // the left edge and 2 * 100 = 200 for the width.
    holder->scaleX = 2;
    auto a = button(s, "a", 10, 0);  // stage box: x 120..320, y 0..100
    holder->addChild(a);
    s.stage->addChild(holder);
    Rect r = a->getBounds();
    EXPECT_DOUBLE_EQ(r.x, 120);
    EXPECT_DOUBLE_EQ(r.w, 200);
    auto b = button(s, "b", 320, 100);  // touches a's bottom-right corner
    b->visible = false;
    s.stage->addChild(b);
    EXPECT_TRUE(a->hitTestObject(*b)) << "hidden and only touching still overlaps";
    // A gap of one unit on x is enough to part the boxes, though they still touch on y.
    b->x = 321;
    EXPECT_FALSE(a->hitTestObject(*b));
    // Rotation by 90 degrees about the origin turns the 100 x 100 box into x -100..0.
    b->x = 0;
    b->y = 0;
    b->rotation = 90;
    Rect rb = b->getBounds();
    // The corner (0, 100) turns to (-100, 0). The comparison needs a tolerance because the cosine
    // of 90 degrees is not exactly 0 in floating point.
    EXPECT_NEAR(rb.x, -100, 1e-9);
    EXPECT_NEAR(rb.w, 100, 1e-9);
    // Local and global points convert both ways.
    Point g = a->localToGlobal({5, 5});
    // 100 + 2 * (10 + 5) = 130; the way back undoes it as (130 - 100) / 2 - 10 = 5.
    EXPECT_DOUBLE_EQ(g.x, 130);
    Point l = a->globalToLocal(g);
    EXPECT_NEAR(l.x, 5, 1e-9);
    // An empty clip has an empty box at its origin.
    auto empty = Clip::create();
    empty->x = 40;
    s.stage->addChild(empty);
    Rect re = empty->getBounds();
    EXPECT_DOUBLE_EQ(re.x, 40);
    EXPECT_DOUBLE_EQ(re.w, 0);
}

}  // namespace
