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

// Shared between a scope and everything registered through it; dead once the scope ends.
struct ScopeToken {
    bool alive = true;
};

// A registered item that its owner may cancel early. Cheap to copy; cancelling twice is harmless.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<bool> c) : cancelled_(std::move(c)) {}
    void cancel() { if (cancelled_) *cancelled_ = true; }
    bool active() const { return cancelled_ && !*cancelled_; }

private:
    std::shared_ptr<bool> cancelled_;
};

class Scheduler {
public:
    int64_t frame() const { return frame_; }
    double now() const { return static_cast<double>(frame_) / kFrameRate; }  // seconds of game time

    Handle onFrame(std::shared_ptr<ScopeToken> owner, std::function<void()> fn);
    Handle delay(std::shared_ptr<ScopeToken> owner, double seconds, std::function<void()> fn);
    Handle tween(std::shared_ptr<ScopeToken> owner, std::shared_ptr<DisplayObject> target,
                 std::vector<PropTarget> to, double seconds, Ease e, std::function<void()> done);
    // A tween of anything: set(eased progress 0..1) is called each step.
    Handle tweenFn(std::shared_ptr<ScopeToken> owner, double seconds, Ease e, std::function<void(double)> set,
                   std::function<void()> done);

    // The passes of one display frame, called by the stage in its documented order.
    void tick() { ++frame_; }
    void runFrameListeners();
    void runDelays();
    void runTweens();

    size_t pendingCount() const { return listeners_.size() + delays_.size() + tweens_.size(); }

private:
    struct Item {
        std::shared_ptr<ScopeToken> owner;
        std::shared_ptr<bool> cancelled;
        bool live() const { return owner->alive && !*cancelled; }
    };
    struct FrameListener : Item {
        std::shared_ptr<std::function<void()>> fn;
    };
    struct Delayed : Item {
        double due;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct TweenBody {
        double start, duration;
        Ease ease;
        std::function<void(double)> set;
        std::function<void()> done;
    };
    struct Tween : Item {
        std::shared_ptr<TweenBody> body;
    };
    Item item(std::shared_ptr<ScopeToken> owner);

    int64_t frame_ = 0;
    std::vector<FrameListener> listeners_;
    std::vector<Delayed> delays_;  // kept sorted by due time, first registered first among equals
    std::vector<Delayed> dueNow_;  // reused by runDelays
    std::vector<Tween> tweens_;
};

}  // namespace tvx
