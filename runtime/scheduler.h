// Game time and the work registered on it: per-frame listeners, delayed calls and timed tweens.
// Everything is registered through a Scope (scope.h); ending the scope cancels it all.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/easing.h"
#include "runtime/geometry.h"

namespace tvx {

class DisplayObject;

constexpr int kFrameRate = 30;

enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha };

struct PropTarget {
    Prop prop;
    double to;
};

// Shared between a scope and everything registered through it; dead once the scope ends. A held scope's
// time stands still: its listeners, delayed calls and tweens wait, and go on from where they were when it
// is let go (the stage holds the scopes of what lies below a modal popup).
struct ScopeToken {
    bool alive = true;
    bool held = false;
    int64_t heldFrames = 0;  // frames of game time this scope has spent held
};

// A registered item that its owner may cancel early. Cheap to copy; cancelling twice is harmless.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<bool> c) : cancelled_(std::move(c)) {}
    void cancel() {
        if (cancelled_) *cancelled_ = true;
    }
    bool active() const { return cancelled_ && !*cancelled_; }

private:
    std::shared_ptr<bool> cancelled_;
};

class Scheduler {
public:
    int64_t frame() const { return frame_; }
    double now() const { return static_cast<double>(frame_) / kFrameRate; }  // seconds of game time
    // The game time a scope has lived through: now() less the time it spent held.
    double now(const ScopeToken& owner) const { return static_cast<double>(frame_ - owner.heldFrames) / kFrameRate; }

    Handle onFrame(std::shared_ptr<ScopeToken> owner, std::function<void()> fn);
    Handle delay(std::shared_ptr<ScopeToken> owner, double seconds, std::function<void()> fn);
    Handle tween(std::shared_ptr<ScopeToken> owner, std::shared_ptr<DisplayObject> target, std::vector<PropTarget> to,
                 double seconds, Ease e, std::function<void()> done);
    // A tween of anything: set(eased progress 0..1) is called each step.
    Handle tweenFn(std::shared_ptr<ScopeToken> owner, double seconds, Ease e, std::function<void(double)> set,
                   std::function<void()> done);

    // The passes of one display frame, called by the stage in its documented order.
    void tick() { ++frame_; }
    void runFrameListeners();
    void runDelays();
    void runTweens();

    // Items still to run (cancelled ones are not counted).
    size_t pendingCount() const;

private:
    // One allocation per registered item: the handle's flag points into the body (aliasing shared_ptr).
    struct Body {
        bool cancelled = false;
        std::function<void()> fn;  // listener or delayed call
        double start = 0, duration = 0;
        Ease ease = Ease::Linear;
        std::function<void(double)> set;  // tween step
    };
    struct Item {
        std::shared_ptr<ScopeToken> owner;
        std::shared_ptr<Body> body;
        bool live() const { return owner->alive && !body->cancelled; }
        bool running() const { return live() && !owner->held; }
    };
    struct Delayed : Item {
        double due;  // in game time: when it would fall due if its scope is not held meanwhile
        uint64_t seq;
        double dueInScope;  // in its scope's time: when it falls due
    };
    // Min-heap order on (due, seq): the earliest first, first registered first among equals.
    struct Later {
        bool operator()(const Delayed& a, const Delayed& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    Handle add(std::vector<Item>& list, std::shared_ptr<ScopeToken> owner, std::shared_ptr<Body> body);

    int64_t frame_ = 0;
    uint64_t seq_ = 0;
    unsigned sweep_ = 0;
    std::vector<Item> listeners_;
    std::vector<Delayed> delays_;  // a heap under Later
    std::vector<Delayed> dueNow_;  // reused by runDelays
    std::vector<Delayed> parked_;  // fell due while their scope was held
    std::vector<Item> tweens_;
};

}  // namespace tvx
