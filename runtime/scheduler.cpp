#include "runtime/scheduler.h"

#include <algorithm>
#include <cmath>

#include "runtime/display_object.h"

namespace tvx {

namespace {
// Game time is a whole number of frames; a delay of 0.1 s must fall due on frame 3, not frame 4.
constexpr double kEpsilon = 1e-7;

double* field(DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X: return &o.x;
        case Prop::Y: return &o.y;
        case Prop::ScaleX: return &o.scaleX;
        case Prop::ScaleY: return &o.scaleY;
        case Prop::Rotation: return &o.rotation;
        case Prop::Alpha: return &o.alpha;
    }
    return &o.x;
}
}  // namespace

Scheduler::Item Scheduler::item(std::shared_ptr<ScopeToken> owner) {
    return Item{std::move(owner), std::make_shared<bool>(false)};
}

Handle Scheduler::onFrame(std::shared_ptr<ScopeToken> owner, std::function<void()> fn) {
    FrameListener l{item(std::move(owner)), std::make_shared<std::function<void()>>(std::move(fn))};
    Handle h(l.cancelled);
    listeners_.push_back(std::move(l));
    return h;
}

Handle Scheduler::delay(std::shared_ptr<ScopeToken> owner, double seconds, std::function<void()> fn) {
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    Delayed d{item(std::move(owner)), now() + seconds, std::make_shared<std::function<void()>>(std::move(fn))};
    Handle h(d.cancelled);
    auto at = std::upper_bound(delays_.begin(), delays_.end(), d.due,
                               [](double due, const Delayed& x) { return due < x.due; });
    delays_.insert(at, std::move(d));
    return h;
}

Handle Scheduler::tweenFn(std::shared_ptr<ScopeToken> owner, double seconds, Ease e,
                          std::function<void(double)> set, std::function<void()> done) {
    if (!(seconds > 0)) seconds = 0;
    Tween t{item(std::move(owner)),
            std::make_shared<TweenBody>(TweenBody{now(), seconds, e, std::move(set), std::move(done)})};
    Handle h(t.cancelled);
    tweens_.push_back(std::move(t));
    return h;
}

Handle Scheduler::tween(std::shared_ptr<ScopeToken> owner, std::shared_ptr<DisplayObject> target,
                        std::vector<PropTarget> to, double seconds, Ease e, std::function<void()> done) {
    std::vector<double> from;
    from.reserve(to.size());
    for (auto& p : to) from.push_back(*field(*target, p.prop));
    auto set = [target, to = std::move(to), from = std::move(from)](double k) {
        for (size_t i = 0; i < to.size(); ++i) *field(*target, to[i].prop) = from[i] + (to[i].to - from[i]) * k;
    };
    return tweenFn(std::move(owner), seconds, e, std::move(set), std::move(done));
}

void Scheduler::runFrameListeners() {
    // Listeners added during the pass wait for the next frame.
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!listeners_[i].live()) continue;
        auto fn = listeners_[i].fn;
        (*fn)();
    }
    std::erase_if(listeners_, [](const FrameListener& l) { return !l.live(); });
}

void Scheduler::runDelays() {
    double t = now() + kEpsilon;
    auto end = std::find_if(delays_.begin(), delays_.end(), [t](const Delayed& d) { return d.due > t; });
    if (end == delays_.begin()) return;
    // Taken out first: calls registered while these run, even with no delay, wait for the next frame.
    dueNow_.clear();
    std::move(delays_.begin(), end, std::back_inserter(dueNow_));
    delays_.erase(delays_.begin(), end);
    for (size_t i = 0; i < dueNow_.size(); ++i) {
        if (!dueNow_[i].live()) continue;
        *dueNow_[i].cancelled = true;  // fired: its handle is no longer active
        auto fn = dueNow_[i].fn;
        (*fn)();
    }
    dueNow_.clear();
}

void Scheduler::runTweens() {
    double t = now();
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!tweens_[i].live()) continue;
        auto body = tweens_[i].body;
        auto cancelled = tweens_[i].cancelled;
        double p = body->duration <= 0 ? 1.0 : (t - body->start) / body->duration;
        bool finished = p >= 1.0 - kEpsilon;
        body->set(ease(body->ease, finished ? 1.0 : p));
        if (finished && !*cancelled && tweens_[i].owner->alive) {
            *cancelled = true;
            if (body->done) body->done();
        }
    }
    std::erase_if(tweens_, [](const Tween& w) { return !w.live(); });
}

}  // namespace tvx
