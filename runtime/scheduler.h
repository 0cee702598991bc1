// Game time and the work registered on it: per-frame listeners, delayed calls and timed tweens.
// Everything is registered through a Scope (scope.h); ending the scope cancels it all. Steps live in a
// pool that keeps its memory: once a scene has warmed up, registering and finishing steps takes no heap.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "runtime/callback.h"
#include "runtime/easing.h"
#include "runtime/geometry.h"

namespace tvx {

class DisplayObject;
struct StepPool;

constexpr int kFrameRate = 30;

enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha };
constexpr int kPropCount = 6;

struct PropTarget {
    Prop prop;
    double to;
};

// The end values of one tween, at most one per property: a property named twice takes the last value
// (both would start from the same value, and the later one is written last). Holds them without heap.
class PropTargets {
public:
    PropTargets(std::initializer_list<PropTarget> l) {
        for (const PropTarget& p : l) add(p);
    }
    PropTargets(const std::vector<PropTarget>& v) {  // NOLINT: a list built by code converts as a braced one
        for (const PropTarget& p : v) add(p);
    }
    void add(PropTarget p);
    const PropTarget* begin() const { return items_.data(); }
    const PropTarget* end() const { return items_.data() + count_; }

private:
    std::array<PropTarget, kPropCount> items_{};
    int count_ = 0;
};

// Shared between a scope and everything registered through it; dead once the scope ends. A held scope's
// time stands still: its listeners, delayed calls and tweens wait, and go on from where they were when it
// is let go (the stage holds the scopes of what lies below a modal popup).
struct ScopeToken {
    bool alive = true;
    bool held = false;
    int64_t heldFrames = 0;  // frames of game time this scope has spent held
};

// A registered item that its owner may cancel early. Cheap to copy; cancelling twice is harmless. A
// handle keeps nothing of its step alive: once the step has run, finished or been dropped with its
// scope, the handle is inactive and cancelling it does nothing.
class Handle {
public:
    Handle() = default;
    // For work outside the scheduler (web fetches): active until *cancelled is set.
    explicit Handle(std::shared_ptr<bool> cancelled) : flag_(std::move(cancelled)) {}
    void cancel();
    bool active() const;

private:
    friend class Scheduler;
    Handle(std::shared_ptr<StepPool> pool, uint32_t index, uint32_t generation)
        : pool_(std::move(pool)), index_(index), generation_(generation) {}
    std::shared_ptr<bool> flag_;
    std::shared_ptr<StepPool> pool_;
    uint32_t index_ = 0, generation_ = 0;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    int64_t frame() const { return frame_; }
    double now() const { return static_cast<double>(frame_) / kFrameRate; }  // seconds of game time
    // The game time a scope has lived through: now() less the time it spent held.
    double now(const ScopeToken& owner) const { return static_cast<double>(frame_ - owner.heldFrames) / kFrameRate; }

    Handle onFrame(std::shared_ptr<ScopeToken> owner, Callback<void()> fn);
    Handle delay(std::shared_ptr<ScopeToken> owner, double seconds, Callback<void()> fn);
    Handle tween(std::shared_ptr<ScopeToken> owner, std::shared_ptr<DisplayObject> target, const PropTargets& to,
                 double seconds, Ease e, Callback<void()> done);
    // A tween of anything: set(eased progress 0..1) is called each step.
    Handle tweenFn(std::shared_ptr<ScopeToken> owner, double seconds, Ease e, Callback<void(double)> set,
                   Callback<void()> done);

    // The passes of one display frame, called by the stage in its documented order.
    void tick() { ++frame_; }
    void runFrameListeners();
    void runDelays();
    void runTweens();

    // Items still to run (cancelled ones are not counted).
    size_t pendingCount() const;

private:
    struct Item {
        std::shared_ptr<ScopeToken> owner;
        uint32_t step;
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
    bool live(const Item& i) const;
    bool running(const Item& i) const { return live(i) && !i.owner->held; }
    void requeue(Delayed d);
    Handle handleOf(uint32_t step) const;
    uint32_t newTween(const ScopeToken& owner, double seconds, Ease e);
    template <class T>
    void dropDead(std::vector<T>& v);
    void releaseRetired();

    std::shared_ptr<StepPool> pool_;
    int64_t frame_ = 0;
    uint64_t seq_ = 0;
    unsigned sweep_ = 0;
    std::vector<Item> listeners_;
    std::vector<Delayed> delays_;   // a heap under Later
    std::vector<Delayed> dueNow_;   // reused by runDelays
    std::vector<Delayed> parked_;   // fell due while their scope was held
    std::vector<Delayed> later_;    // reused by runDelays: owed time by a scope that was held
    std::vector<Item> tweens_;
    std::vector<uint32_t> retired_;  // steps taken out of a list, released once the list is consistent
};

}  // namespace tvx
