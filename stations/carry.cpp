/*
 * Moves an item with the pointer until it touches its target. A carry shows the cursor clip, puts
 * it on the pointer and starts a per-frame overlap test on the screen's scope; the first touch
 * ends the carry and runs the caller's callback. In between, the clip moves only through follow(),
 * so the screen has to keep calling it.
 */
#include "stations/carry.h"

#include "core/screen.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/scope.h"
#include "runtime/stage.h"

tvx::Handle watchOverlap(tvx::Scope& scope, tvx::DisplayObject& moving, tvx::DisplayObject& target,
                         std::function<void()> onHit) {
    // The listener cannot hold its own handle (the two would keep each other alive), so a hit only marks
    // it done; it is dropped with the scope.
    auto done = std::make_shared<bool>(false);
    return scope.onFrame([&moving, &target, onHit = std::move(onHit), done] {
        if (*done || !moving.hitTestObject(target)) return;
        *done = true;
        onHit();
    });
}

namespace {

[[noreturn]] void missing(const Screen& screen, const std::string& what) {
    const tvx::SymbolDef* s = screen.symbol();
    throw tvx::LayoutError((s ? s->file : std::string("?")) + ": symbol \"" + (s ? s->name : std::string("?")) +
                           "\": " + what + " (needed by " + screen.screenClass() + ")");
}

void ignorePointer(tvx::DisplayObject& o) {
    o.mouseEnabled = false;
    if (auto* c = o.asContainer()) c->mouseChildren = false;
}

}  // namespace

Cursor::Cursor(Screen& screen, const std::string& hitChild) : screen_(screen) {
    tvx::DisplayObject* c = screen.find("mouseC");
    if (!c || !c->asClip()) missing(screen, "no cursor clip \"mouseC\"");
    clip_ = c->asClip();
    hit_ = clip_->find(hitChild);
    if (!hit_) missing(screen, "the cursor \"mouseC\" has no hit child \"" + hitChild + "\"");
    clip_->gotoAndStop(1);
    clip_->visible = false;
    ignorePointer(*clip_);
}

void Cursor::follow() {
    tvx::Stage* stage = tvx::Runtime::get().stage.get();
    // Without a stage or a parent there is no space to convert the pointer into, so the clip stays
    // where it is.
    if (!stage || !clip_->parent()) return;
    tvx::Point p = clip_->parent()->globalToLocal(stage->pointerUnderModals());
    clip_->x = p.x;
    clip_->y = p.y;
}

void Cursor::carry(int frame, tvx::DisplayObject& target, std::function<void()> onHit) {
    // A new carry replaces one still running, whose target must no longer count.
    test_.cancel();
    clip_->gotoAndStop(frame);
    clip_->visible = true;
    follow();
    carrying_ = true;
    test_ = watchOverlap(screen_.scope(), *hit_, target, [this, onHit = std::move(onHit)] {
        // Cleared before onHit runs: a callback that starts the next carry would otherwise see it
        // hidden and marked as ended.
        carrying_ = false;
        clip_->visible = false;
        onHit();
    });
}
