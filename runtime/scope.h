// Ownership of time: each screen and overlay owns a Scope; its tweens, delayed calls and per-frame
// listeners are cancelled together when the scope ends, so no step of a left screen acts afterwards.
#pragma once
#include <memory>
#include <vector>

#include "runtime/scheduler.h"

namespace tvx {

class Scope {
public:
    explicit Scope(Scheduler& s) : sched_(&s), token_(std::make_shared<ScopeToken>()) {}
    ~Scope() { end(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Cancels everything registered so far; the scope can be used again afterwards.
    void end() {
        token_->alive = false;
        token_ = std::make_shared<ScopeToken>();
    }

    Handle onFrame(Callback<void()> fn) { return sched_->onFrame(token_, std::move(fn)); }
    Handle delay(double seconds, Callback<void()> fn) { return sched_->delay(token_, seconds, std::move(fn)); }
    Handle tween(std::shared_ptr<DisplayObject> target, const PropTargets& to, double seconds,
                 Ease e = Ease::QuadOut, Callback<void()> done = {}) {
        return sched_->tween(token_, std::move(target), to, seconds, e, std::move(done));
    }
    Handle tweenFn(double seconds, Ease e, Callback<void(double)> set, Callback<void()> done = {}) {
        return sched_->tweenFn(token_, seconds, e, std::move(set), std::move(done));
    }
    // Moves target along the curve from its position through apex to end.
    Handle tweenCurve(std::shared_ptr<DisplayObject> target, Point apex, Point end, double seconds, Ease e,
                      Callback<void()> done = {});

    Scheduler& scheduler() const { return *sched_; }
    // The token of what is registered now: hand it to other owners' work (a web fetch) that must not
    // report back once this scope has ended.
    const std::shared_ptr<ScopeToken>& token() const { return token_; }

private:
    Scheduler* sched_;
    std::shared_ptr<ScopeToken> token_;
};

}  // namespace tvx
