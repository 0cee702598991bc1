// Modal objects and held time: while a popup is up the pointer reaches only it, the work and the
// timelines of what lies below it stand still and go on from where they were, what lies above it runs
// on; a closed popup holds nothing; in the background no frame moves the game's clock.
#include <gtest/gtest.h>

#include "runtime/scope.h"
#include "scene_fixture.h"

using namespace tvx;
using namespace tvx::test;

namespace {

// A screen of the fixture: a container that owns a scope, as a game screen does.
class OwnScope : public Container {
public:
    explicit OwnScope(Scheduler& s) : scope(s) {}
    std::shared_ptr<ScopeToken> timeToken() const override { return scope.token(); }
    Scope scope;
};

std::shared_ptr<Clip> box(Scene& s, const std::string& name, double x, double y) {
    auto b = Clip::create();
    b->name = name;
    b->x = x;
    b->y = y;
    b->addChild(Picture::create(s.lib.art("box")));
    return b;
}

// A screen with a button at (0, 0) and a playing clip, a popup over it covering (300, 0) to (400, 100),
// and, above both, a strip of the host's that is not part of the screen.
struct ModalTest : ::testing::Test {
    Scene s;
    std::shared_ptr<OwnScope> screen = std::make_shared<OwnScope>(s.sched);
    std::shared_ptr<Clip> button = box(s, "button", 0, 0);
    std::shared_ptr<Clip> popup = box(s, "popup", 300, 0);
    std::shared_ptr<Clip> spinner, above;
    std::vector<std::string> pressed;

    void SetUp() override {
        s.symbol("spin", 10);
        screen->name = "screen";
        s.stage->addChild(std::static_pointer_cast<DisplayObject>(screen));
        screen->addChild(button);
        spinner = s.lib.create("spin");
        screen->addChild(spinner);
        popup->modal = true;
        popup->visible = false;
        screen->addChild(popup);
        above = s.lib.create("spin");
        s.stage->addChild(above);
        for (auto* o : {static_cast<DisplayObject*>(button.get()), static_cast<DisplayObject*>(popup.get())})
            o->addEventListener(EventType::MouseDown, [this, o](Event&) { pressed.push_back(o->name); });
        s.frames(1);
    }
};

TEST_F(ModalTest, AnOpenPopupTakesEveryPressAndTheFingerOnItDoesNotMoveThePointerBelow) {
    s.stage->pointerDown({50, 50});
    s.stage->pointerUp({50, 50});
    popup->visible = true;
    s.stage->pointerDown({50, 50});  // on the button, under the open popup
    s.stage->pointerMove({20, 30});
    s.stage->pointerUp({20, 30});
    s.stage->pointerDown({350, 50});
    EXPECT_EQ(pressed, (std::vector<std::string>{"button", "popup"}));
    EXPECT_EQ(s.stage->pointerTarget({50, 50}), s.stage.get());
    EXPECT_EQ(s.stage->pointer().x, 350);
    EXPECT_EQ(s.stage->pointerUnderModals().x, 50) << "the screen below saw the finger on the popup";

    // Closed, the popup lets presses through again, and the screen sees the finger from then on.
    s.stage->pointerUp({350, 50});
    popup->visible = false;
    s.stage->pointerDown({60, 70});
    EXPECT_EQ(pressed.back(), "button");
    EXPECT_EQ(s.stage->pointerUnderModals().y, 70);
}

TEST_F(ModalTest, APopupOnItsEmptyClosedFrameHoldsNothing) {
    popup->visible = true;
    popup->getChildAt(0)->visible = false;  // all its parts hidden, as on a popup's closed frame
    EXPECT_EQ(s.stage->topModal(), nullptr);
    s.stage->pointerDown({50, 50});
    EXPECT_EQ(pressed, std::vector<std::string>{"button"});
}

TEST_F(ModalTest, BelowAnOpenPopupTimeStandsStillAndGoesOnWhereItWas) {
    int listenerRuns = 0;
    int64_t delayAt = -1;
    auto tweened = box(s, "tweened", 0, 0);
    screen->scope.onFrame([&] { ++listenerRuns; });
    screen->scope.delay(1, [&] { delayAt = s.sched.frame(); });
    screen->scope.tween(tweened, {{Prop::X, 300}}, 1, Ease::Linear);
    Scope free(s.sched);  // work of no screen below the popup
    int freeRuns = 0;
    free.onFrame([&] { ++freeRuns; });
    const int spinnerAt = spinner->currentFrame(), aboveAt = above->currentFrame();

    s.frames(15);  // half of everything
    EXPECT_EQ(listenerRuns, 15);
    EXPECT_DOUBLE_EQ(tweened->x, 150);
    popup->visible = true;
    s.frames(360);  // twelve seconds under the popup
    EXPECT_EQ(listenerRuns, 15);
    EXPECT_EQ(delayAt, -1);
    EXPECT_DOUBLE_EQ(tweened->x, 150);
    EXPECT_EQ(spinner->currentFrame(), (spinnerAt + 15 - 1) % 10 + 1);
    EXPECT_EQ(freeRuns, 375);
    EXPECT_EQ(above->currentFrame(), (aboveAt + 375 - 1) % 10 + 1) << "what is drawn above the popup runs on";

    popup->visible = false;
    s.frames(14);
    EXPECT_EQ(delayAt, -1);
    EXPECT_DOUBLE_EQ(tweened->x, 290);
    s.frames(1);  // the second half of the delay's second, counted from the popup's closing
    EXPECT_EQ(delayAt, 15 + 360 + 15 + 1);
    EXPECT_DOUBLE_EQ(tweened->x, 300);
    EXPECT_EQ(listenerRuns, 30);
}

TEST_F(ModalTest, ThePopupItselfAndWhatItHoldsRunWhileTheScreenBelowWaits) {
    s.symbol("opening", 20);
    auto opening = s.lib.create("opening");
    popup->addChild(opening);
    auto game = std::make_shared<OwnScope>(s.sched);  // an overlay game with its own scope, inside the popup
    popup->addChild(std::static_pointer_cast<DisplayObject>(game));
    int gameRuns = 0, screenRuns = 0;
    game->scope.onFrame([&] { ++gameRuns; });
    screen->scope.onFrame([&] { ++screenRuns; });
    popup->visible = true;
    s.frames(1);  // the opening's first script pass
    s.frames(5);
    EXPECT_EQ(opening->currentFrame(), 6);
    EXPECT_EQ(gameRuns, 6);
    EXPECT_EQ(screenRuns, 0);
}

TEST_F(ModalTest, InTheBackgroundNoFrameMovesTheClock) {
    int64_t delayAt = -1;
    screen->scope.delay(0.5, [&] { delayAt = s.sched.frame(); });
    s.frames(5);
    const int64_t before = s.sched.frame();
    const int spinnerAt = spinner->currentFrame();
    s.stage->appState(EventType::Deactivate);
    s.stage->appState(EventType::Deactivate);  // reported twice, as some devices do
    s.frames(300);
    EXPECT_EQ(s.sched.frame(), before);
    EXPECT_EQ(spinner->currentFrame(), spinnerAt);
    EXPECT_EQ(delayAt, -1);
    s.stage->appState(EventType::Activate);
    s.frames(10);
    EXPECT_EQ(delayAt, 16) << "half a second of game time from frame 1";
}

}  // namespace
