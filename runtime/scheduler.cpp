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

struct Track {
    double* field;
    double from, to;
};

// One listener, delayed call or tween. The generation tells a handle whether the step it was given is
// still this one, or the slot has been released (and perhaps reused) since.
struct Step {
    uint32_t generation = 0;
    bool cancelled = false;  // by its handle, or run (a delayed call) or finished (a tween)
    Callback<void()> fn;     // listener, delayed call or tween's completion
    Callback<void(double)> set;
    double start = 0, duration = 0;
    Ease ease = Ease::Linear;
    // A tween of properties: the target is kept alive by the tween, so the field pointers stay valid.
    std::shared_ptr<DisplayObject> target;
    std::array<Track, kPropCount> tracks{};
    int trackCount = 0;
};

}  // namespace

// Steps in chunks that never move, so a step being run stays put while its callback registers more.
struct StepPool {
    static constexpr uint32_t kChunk = 256;
    std::vector<std::unique_ptr<Step[]>> chunks;
    std::vector<uint32_t> free;
    uint32_t used = 0;

    Step& at(uint32_t i) { return chunks[i / kChunk][i % kChunk]; }

    uint32_t acquire() {
        if (!free.empty()) {
            uint32_t i = free.back();
            free.pop_back();
            return i;
        }
        if (used % kChunk == 0) chunks.push_back(std::make_unique<Step[]>(kChunk));
        return used++;
    }

    void release(uint32_t i) {
        Step& s = at(i);
        ++s.generation;
        s.cancelled = false;
        s.trackCount = 0;
        // Moved out first: a capture's destructor may register new steps, even into this very slot.
        Callback<void()> fn = std::move(s.fn);
        Callback<void(double)> set = std::move(s.set);
        std::shared_ptr<DisplayObject> target = std::move(s.target);
        free.push_back(i);
    }
};

void PropTargets::add(PropTarget p) {
    for (int i = 0; i < count_; ++i)
        if (items_[i].prop == p.prop) {
            items_[i].to = p.to;
            return;
        }
    if (count_ < kPropCount) items_[count_++] = p;
}

void Handle::cancel() {
    if (flag_) *flag_ = true;
    if (pool_) {
        Step& s = pool_->at(index_);
        if (s.generation == generation_) s.cancelled = true;
    }
}

bool Handle::active() const {
    if (flag_) return !*flag_;
    if (!pool_) return false;
    const Step& s = pool_->at(index_);
    return s.generation == generation_ && !s.cancelled;
}

Scheduler::Scheduler() : pool_(std::make_shared<StepPool>()) {}

Scheduler::~Scheduler() {
    // Captures go now, not when the last handle goes: they may hold whole screens.
    std::vector<uint32_t> all;
    for (auto* list : {&listeners_, &tweens_})
        for (const Item& i : *list) all.push_back(i.step);
    for (auto* list : {&delays_, &parked_})
        for (const Delayed& d : *list) all.push_back(d.step);
    listeners_.clear();
    tweens_.clear();
    delays_.clear();
    parked_.clear();
    for (uint32_t s : all) pool_->release(s);
}

bool Scheduler::live(const Item& i) const { return i.owner->alive && !pool_->at(i.step).cancelled; }

Handle Scheduler::handleOf(uint32_t step) const { return Handle(pool_, step, pool_->at(step).generation); }

template <class T>
void Scheduler::dropDead(std::vector<T>& v) {
    std::erase_if(v, [this](const T& i) {
        if (live(i)) return false;
        retired_.push_back(i.step);
        return true;
    });
    releaseRetired();
}

void Scheduler::releaseRetired() {
    // By index: releasing may destroy captures that register new steps (and so retire nothing here).
    for (size_t i = 0; i < retired_.size(); ++i) pool_->release(retired_[i]);
    retired_.clear();
}

Handle Scheduler::onFrame(std::shared_ptr<ScopeToken> owner, Callback<void()> fn) {
    uint32_t step = pool_->acquire();
    pool_->at(step).fn = std::move(fn);
    listeners_.push_back({std::move(owner), step});
    return handleOf(step);
}

Handle Scheduler::delay(std::shared_ptr<ScopeToken> owner, double seconds, Callback<void()> fn) {
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    uint32_t step = pool_->acquire();
    pool_->at(step).fn = std::move(fn);
    double inScope = now(*owner) + seconds;
    delays_.push_back({{std::move(owner), step}, now() + seconds, seq_++, inScope});
    std::push_heap(delays_.begin(), delays_.end(), Later{});
    return handleOf(step);
}

uint32_t Scheduler::newTween(const ScopeToken& owner, double seconds, Ease e) {
    uint32_t step = pool_->acquire();
    Step& s = pool_->at(step);
    s.start = now(owner);
    s.duration = seconds > 0 ? seconds : 0;
    s.ease = e;
    return step;
}

Handle Scheduler::tweenFn(std::shared_ptr<ScopeToken> owner, double seconds, Ease e, Callback<void(double)> set,
                          Callback<void()> done) {
    uint32_t step = newTween(*owner, seconds, e);
    Step& s = pool_->at(step);
    s.set = std::move(set);
    s.fn = std::move(done);
    tweens_.push_back({std::move(owner), step});
    return handleOf(step);
}

Handle Scheduler::tween(std::shared_ptr<ScopeToken> owner, std::shared_ptr<DisplayObject> target,
                        const PropTargets& to, double seconds, Ease e, Callback<void()> done) {
    uint32_t step = newTween(*owner, seconds, e);
    Step& s = pool_->at(step);
    for (const PropTarget& p : to) {
        double* f = field(*target, p.prop);
        s.tracks[s.trackCount++] = {f, *f, p.to};
    }
    s.target = std::move(target);
    s.fn = std::move(done);
    tweens_.push_back({std::move(owner), step});
    return handleOf(step);
}

void Scheduler::runFrameListeners() {
    // Listeners added during the pass wait for the next frame.
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!running(listeners_[i])) continue;
        pool_->at(listeners_[i].step).fn();
    }
    dropDead(listeners_);
}

// A call whose scope has been let go falls due when its scope's own time reaches it.
void Scheduler::requeue(Delayed d) {
    d.due = now() + (d.dueInScope - now(*d.owner));
    delays_.push_back(std::move(d));
    std::push_heap(delays_.begin(), delays_.end(), Later{});
}

void Scheduler::runDelays() {
    double t = now() + kEpsilon;
    // Calls parked while their scope was held go back in line once it is let go.
    for (size_t i = 0; i < parked_.size();) {
        Delayed& d = parked_[i];
        if (!live(d)) {
            retired_.push_back(d.step);
        } else if (d.owner->held) {
            ++i;
            continue;
        } else {
            requeue(std::move(d));
        }
        if (i + 1 < parked_.size()) parked_[i] = std::move(parked_.back());
        parked_.pop_back();
    }
    // Taken out first: calls registered while these run, even with no delay, wait for the next frame.
    dueNow_.clear();
    later_.clear();
    while (!delays_.empty() && delays_.front().due <= t) {
        std::pop_heap(delays_.begin(), delays_.end(), Later{});
        Delayed d = std::move(delays_.back());
        delays_.pop_back();
        if (live(d) && d.owner->held) parked_.push_back(std::move(d));
        else if (live(d) && d.dueInScope > now(*d.owner) + kEpsilon) later_.push_back(std::move(d));
        else dueNow_.push_back(std::move(d));
    }
    for (Delayed& d : later_) requeue(std::move(d));
    later_.clear();
    for (size_t i = 0; i < dueNow_.size(); ++i) {
        if (!live(dueNow_[i])) continue;
        Step& s = pool_->at(dueNow_[i].step);
        s.cancelled = true;  // fired: its handle is no longer active
        s.fn();
    }
    for (const Delayed& d : dueNow_) retired_.push_back(d.step);
    dueNow_.clear();
    releaseRetired();
    // Cancelled calls far in the future would otherwise stay until their time: sweep when they pile up.
    if (delays_.size() > 64 && ++sweep_ % 256 == 0) {
        dropDead(delays_);
        std::make_heap(delays_.begin(), delays_.end(), Later{});
    }
}

void Scheduler::runTweens() {
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!running(tweens_[i])) continue;
        Step& s = pool_->at(tweens_[i].step);
        double t = now(*tweens_[i].owner);
        double p = s.duration <= 0 ? 1.0 : (t - s.start) / s.duration;
        bool finished = p >= 1.0 - kEpsilon;
        double k = ease(s.ease, finished ? 1.0 : p);
        if (s.trackCount > 0) {
            for (int j = 0; j < s.trackCount; ++j) {
                Track& tr = s.tracks[j];
                *tr.field = tr.from + (tr.to - tr.from) * k;
            }
        } else if (s.set) {
            s.set(k);
        }
        // Read again: set() may have registered tweens, moving the list.
        if (finished && !s.cancelled && tweens_[i].owner->alive) {
            s.cancelled = true;
            if (s.fn) s.fn();
        }
    }
    dropDead(tweens_);
}

size_t Scheduler::pendingCount() const {
    auto count = [this](const auto& v) {
        return static_cast<size_t>(std::count_if(v.begin(), v.end(), [this](const auto& i) { return live(i); }));
    };
    return count(listeners_) + count(delays_) + count(parked_) + count(tweens_);
}

}  // namespace tvx
