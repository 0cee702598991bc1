// Carrying an item to its target. The cursor clip "mouseC" follows the pointer and shows the carried
// item; a carry ends only when the test box touches the target (bounding boxes in stage coordinates,
// visibility ignored), never on release, and cannot be cancelled.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/scheduler.h"

namespace tvx {
class Clip;
class DisplayObject;
class Scope;
}  // namespace tvx

class Screen;

// Runs the overlap test of `moving` against `target` on every display frame of `scope`; on the first
// touch the test stops and onHit runs. Both objects must stay alive while the test runs (children of the
// screen that owns the scope do).
tvx::Handle watchOverlap(tvx::Scope& scope, tvx::DisplayObject& moving, tvx::DisplayObject& target,
                         std::function<void()> onHit);

class Cursor {
public:
    // Finds "mouseC" and its hit child on the screen; stops the cursor on frame 1 and hides it, and makes
    // it and its children transparent to the pointer, so a press always reaches what lies under it. A
    // missing cursor or hit child is a tvx::LayoutError.
    Cursor(Screen& screen, const std::string& hitChild = "hitZone");

    // Puts the cursor on the pointer (in the cursor's parent's coordinates). Stations call it from their
    // per-frame update.
    void follow();

    // Shows `frame` on the cursor, makes it visible and tests its hit child against target every frame;
    // on the hit the cursor is hidden, the test stops and onHit runs.
    void carry(int frame, tvx::DisplayObject& target, std::function<void()> onHit);
    bool carrying() const { return carrying_ && test_.active(); }

    tvx::Clip& clip() const { return *clip_; }
    tvx::DisplayObject& hitBox() const { return *hit_; }

private:
    Screen& screen_;
    tvx::Clip* clip_ = nullptr;
    tvx::DisplayObject* hit_ = nullptr;
    tvx::Handle test_;
    bool carrying_ = false;
};
