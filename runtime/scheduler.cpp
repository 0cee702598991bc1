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

template <class T>
void dropDead(std::vector<T>& v) {
    std::erase_if(v, [](const T& i) { return !i.live(); });
}
}  // namespace

Handle Scheduler::add(std::vector<Item>& list, std::shared_ptr<ScopeToken> owner, std::shared_ptr<Body> body) {
    Handle h(std::shared_ptr<bool>(body, &body->cancelled));
    list.push_back({std::move(owner), std::move(body)});
    return h;
}

Handle Scheduler::onFrame(std::shared_ptr<ScopeToken> owner, std::function<void()> fn) {
    auto body = std::make_shared<Body>();
    body->fn = std::move(fn);
    return add(listeners_, std::move(owner), std::move(body));
}

Handle Scheduler::delay(std::shared_ptr<ScopeToken> owner, double seconds, std::function<void()> fn) {
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    auto body = std::make_shared<Body>();
    body->fn = std::move(fn);
    Handle h(std::shared_ptr<bool>(body, &body->cancelled));
    double inScope = now(*owner) + seconds;
    delays_.push_back({{std::move(owner), std::move(body)}, now() + seconds, seq_++, inScope});
    std::push_heap(delays_.begin(), delays_.end(), Later{});
    return h;
}

Handle Scheduler::tweenFn(std::shared_ptr<ScopeToken> owner, double seconds, Ease e, std::function<void(double)> set,
                          std::function<void()> done) {
    auto body = std::make_shared<Body>();
    body->start = now(*owner);
    body->duration = seconds > 0 ? seconds : 0;
    body->ease = e;
    body->set = std::move(set);
    body->fn = std::move(done);
    return add(tweens_, std::move(owner), std::move(body));
}

Handle Scheduler::tween(std::shared_ptr<ScopeToken> owner, std::shared_ptr<DisplayObject> target,
                        std::vector<PropTarget> to, double seconds, Ease e, std::function<void()> done) {
    struct Track {
        double* field;
        double from, to;
    };
    std::vector<Track> tracks;
    tracks.reserve(to.size());
    for (auto& p : to) {
        double* f = field(*target, p.prop);
        tracks.push_back({f, *f, p.to});
    }
    // The target is kept alive by the tween, so the field pointers stay valid.
    auto set = [target = std::move(target), tracks = std::move(tracks)](double k) {
        for (auto& t : tracks) *t.field = t.from + (t.to - t.from) * k;
    };
    return tweenFn(std::move(owner), seconds, e, std::move(set), std::move(done));
}

void Scheduler::runFrameListeners() {
    // Listeners added during the pass wait for the next frame.
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!listeners_[i].running()) continue;
        auto body = listeners_[i].body;
        body->fn();
    }
    dropDead(listeners_);
}

void Scheduler::runDelays() {
    double t = now() + kEpsilon;
    // A call whose scope has been let go falls due when its scope's own time reaches it.
    auto requeue = [this](Delayed d) {
        d.due = now() + (d.dueInScope - now(*d.owner));
        delays_.push_back(std::move(d));
        std::push_heap(delays_.begin(), delays_.end(), Later{});
    };
    if (!parked_.empty()) {
        std::vector<Delayed> parked = std::move(parked_);
        parked_.clear();
        for (auto& d : parked) {
            if (!d.live()) continue;
            if (d.owner->held) parked_.push_back(std::move(d));
            else requeue(std::move(d));
        }
    }
    // Taken out first: calls registered while these run, even with no delay, wait for the next frame.
    dueNow_.clear();
    std::vector<Delayed> later;  // a scope that was held owes them time still: back in after the loop
    while (!delays_.empty() && delays_.front().due <= t) {
        std::pop_heap(delays_.begin(), delays_.end(), Later{});
        Delayed d = std::move(delays_.back());
        delays_.pop_back();
        if (d.live() && d.owner->held) parked_.push_back(std::move(d));
        else if (d.live() && d.dueInScope > now(*d.owner) + kEpsilon) later.push_back(std::move(d));
        else dueNow_.push_back(std::move(d));
    }
    for (auto& d : later) requeue(std::move(d));
    for (size_t i = 0; i < dueNow_.size(); ++i) {
        if (!dueNow_[i].live()) continue;
        auto body = dueNow_[i].body;
        body->cancelled = true;  // fired: its handle is no longer active
        body->fn();
    }
    dueNow_.clear();
    // Cancelled calls far in the future would otherwise stay until their time: sweep when they pile up.
    if (delays_.size() > 64 && ++sweep_ % 256 == 0) {
        dropDead(delays_);
        std::make_heap(delays_.begin(), delays_.end(), Later{});
    }
}

void Scheduler::runTweens() {
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!tweens_[i].running()) continue;
        auto body = tweens_[i].body;
        auto owner = tweens_[i].owner;
        double p = body->duration <= 0 ? 1.0 : (now(*owner) - body->start) / body->duration;
        bool finished = p >= 1.0 - kEpsilon;
        body->set(ease(body->ease, finished ? 1.0 : p));
        if (finished && !body->cancelled && owner->alive) {
            body->cancelled = true;
            if (body->fn) body->fn();
        }
    }
    dropDead(tweens_);
}

size_t Scheduler::pendingCount() const {
    auto live = [](const auto& v) {
        return static_cast<size_t>(std::count_if(v.begin(), v.end(), [](const auto& i) { return i.live(); }));
    };
    return live(listeners_) + live(delays_) + live(parked_) + live(tweens_);
}

}  // namespace tvx
