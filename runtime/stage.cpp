#include "runtime/stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/clip.h"

// The order of work inside one display frame (Stage::frame):
//   1. the game clock moves on by one frame (1/30 s);
//   2. delayed calls due by the new time run, earliest first, first registered first among equals;
//   3. timed tweens take their step for the new time (completion callbacks run here);
//   4. playing timelines advance one frame, parents before children, in drawing order;
//   5. per-frame listeners run in the order they were added (one added during the pass waits a frame);
//   6. the scripts of frames newly entered run, a parent's before its children's, in drawing order;
//   7. the backend draws the frame (the headless backend only when a screenshot is asked for).
// Pointer, key and application events are delivered between frames, as they arrive, before step 1 of
// the next frame. Work registered during a step waits for that step of the next frame.
//
// Modal objects (popups, overlay games, the exit question): while the topmost one is shown, pointer
// events go only to what lies inside it, and all that is drawn below it (its ancestors and what comes
// before it in drawing order) is held: the scopes of screens there do not move in time, and their
// timelines do not advance. What is drawn above it runs on. In the background no frame moves time.

namespace tvx {

namespace {

// Clips before `holdUntil` in drawing order stay where they are; from it on they advance.
void advanceTree(DisplayObject& o, DisplayObject*& holdUntil) {
    if (&o == holdUntil) holdUntil = nullptr;
    if (auto* clip = o.asClip(); clip && !holdUntil) clip->advanceTimeline();
    if (auto* c = o.asContainer())
        // Advancing only rebuilds a clip's own children, so indices of the list being walked hold.
        for (int i = 0; i < c->numChildren(); ++i) advanceTree(*c->getChildAt(i), holdUntil);
}

// A popup on its closed frame has all its parts hidden: it is not up.
bool showsSomething(DisplayObject& o) {
    auto* c = o.asContainer();
    if (!c) return true;
    for (auto& ch : c->children())
        if (ch->visible) return true;
    return false;
}

void findModal(DisplayObject& o, DisplayObject*& top) {
    if (!o.visible) return;
    if (o.modal && showsSomething(o)) top = &o;
    if (auto* c = o.asContainer())
        for (auto& ch : c->children()) findModal(*ch, top);
}

// The scopes of what is drawn before `modal`, outside it; true once the modal object is reached.
bool scopesBelow(DisplayObject& o, const DisplayObject* modal, std::vector<std::shared_ptr<ScopeToken>>& out) {
    if (&o == modal) return true;
    if (auto t = o.timeToken()) out.push_back(std::move(t));
    if (auto* c = o.asContainer())
        for (auto& ch : c->children())
            if (scopesBelow(*ch, modal, out)) return true;
    return false;
}

void collectPending(DisplayObject& o, std::vector<std::shared_ptr<Clip>>& out) {
    if (auto* clip = o.asClip(); clip && clip->hasPendingScripts())
        out.push_back(std::static_pointer_cast<Clip>(clip->shared_from_this()));
    if (auto* c = o.asContainer())
        for (auto& ch : c->children()) collectPending(*ch, out);
}

}  // namespace

void Stage::frame() {
    ++framesRun_;
    if (inBackground_) return;
    holdBelow(topModal());
    sched_->tick();
    sched_->runDelays();
    sched_->runTweens();
    // Delayed calls and tweens may have closed a popup or opened one.
    DisplayObject* holdUntil = topModal();
    advanceTree(*this, holdUntil);
    sched_->runFrameListeners();
    // Scripts may rebuild or remove any part of the tree, so the clips to visit are taken first; one
    // that has left the stage meanwhile does not run.
    scratch_.clear();
    collectPending(*this, scratch_);
    for (auto& clip : scratch_)
        if (clip->hasPendingScripts() && clip->onStage()) clip->runPendingScripts();
    scratch_.clear();
}

DisplayObject* Stage::topModal() {
    DisplayObject* top = nullptr;
    findModal(*this, top);
    return top;
}

void Stage::holdBelow(DisplayObject* modal) {
    for (auto& t : held_) t->held = false;
    held_.clear();
    if (!modal) return;
    scopesBelow(*this, modal, held_);
    for (auto& t : held_) {
        if (t->held) continue;  // one scope met twice is held once
        t->held = true;
        ++t->heldFrames;
    }
}

DisplayObject* Stage::pointerTarget(Point p) {
    DisplayObject* modal = topModal();
    DisplayObject* t = modal ? modal->hitTest(p) : hitTest(p);
    return t ? t : this;
}

void Stage::notePointer(Point p) {
    pointer_ = p;
    if (!topModal()) pointerUnderModals_ = p;
}

void Stage::dispatch(Event& e, DisplayObject* target) {
    e.target = target;
    // Every object on the way up is kept alive: a handler may remove its own screen.
    std::vector<DisplayPtr> chain;
    for (DisplayObject* o = target; o; o = o->parent()) chain.push_back(o->shared_from_this());
    for (auto& o : chain) {
        o->deliver(e, o.get());
        if (e.propagationStopped) break;
    }
}

void Stage::pointerDown(Point p) {
    notePointer(p);
    pressAt_ = p;
    down_ = true;
    DisplayObject* t = pointerTarget(p);
    pressed_ = t->weak_from_this();
    Event e{EventType::MouseDown};
    e.stagePos = p;
    dispatch(e, t);
}

void Stage::pointerMove(Point p) {
    notePointer(p);
    followDrag();
    DisplayObject* t = pointerTarget(p);
    Event e{EventType::MouseMove};
    e.stagePos = p;
    dispatch(e, t);
}

void Stage::pointerUp(Point p) {
    notePointer(p);
    followDrag();
    bool wasDown = down_;
    down_ = false;
    DisplayObject* t = pointerTarget(p);
    auto keep = t->shared_from_this();
    Event up{EventType::MouseUp};
    up.stagePos = p;
    dispatch(up, t);
    auto pressed = pressed_.lock();
    pressed_.reset();
    // A click is a press and a release on one and the same object, still on the stage.
    if (pressed && pressed.get() == t && t->onStage()) {
        Event click{EventType::Click};
        click.stagePos = p;
        dispatch(click, t);
    }
    if (!wasDown) return;
    double dx = p.x - pressAt_.x, dy = p.y - pressAt_.y;
    auto dir = [this](double d, double other) {
        return std::abs(d) >= swipeThreshold && std::abs(d) * 2 >= std::abs(other) ? (d > 0 ? 1 : -1) : 0;
    };
    int sx = dir(dx, dy), sy = dir(dy, dx);
    if (sx || sy) swipe(sx, sy, pressAt_);
}

void Stage::swipe(int dx, int dy, std::optional<Point> at) {
    Point where = at ? *at : pointer_;
    DisplayObject* t = pointerTarget(where);
    Event e{EventType::Swipe};
    e.stagePos = where;
    e.offsetX = std::clamp(dx, -1, 1);
    e.offsetY = std::clamp(dy, -1, 1);
    dispatch(e, t);
}

bool Stage::key(EventType type, Key k) {
    Event e{type};
    e.key = k;
    e.stagePos = pointer_;
    dispatch(e, this);
    return e.defaultPrevented;
}

void Stage::appState(EventType type) {
    if (type == EventType::Activate) inBackground_ = false;
    if (type == EventType::Deactivate) inBackground_ = true;
    Event e{type};
    dispatch(e, this);
}

void Stage::startDrag(DisplayObject* obj, std::optional<Rect> bounds) {
    if (!obj) return;
    Point inParent = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
    drag_.obj = obj->weak_from_this();
    drag_.offset = {obj->x - inParent.x, obj->y - inParent.y};
    drag_.bounds = bounds;
}

void Stage::stopDrag() { drag_.obj.reset(); }

void Stage::followDrag() {
    auto obj = drag_.obj.lock();
    if (!obj) return;
    Point inParent = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
    double nx = inParent.x + drag_.offset.x, ny = inParent.y + drag_.offset.y;
    if (drag_.bounds) {
        nx = std::clamp(nx, drag_.bounds->x, drag_.bounds->right());
        ny = std::clamp(ny, drag_.bounds->y, drag_.bounds->bottom());
    }
    obj->x = nx;
    obj->y = ny;
}

}  // namespace tvx
