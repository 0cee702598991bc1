#include "runtime/clip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"

// Frame rules of the timeline.
//
// - Frames are numbered from 1. A frame number past either end is clamped to it.
// - A playing clip advances one frame per display frame and wraps from its last frame to frame 1; a
//   clip of one frame never advances. Entering a frame first updates the timeline children: those not on
//   the new frame are removed, new ones are built, and a child whose layer keeps the same instance across
//   keyframes stays the same object (it only takes the new keyframe's placement, or the tweened one).
//   A child whose span ends and that code never changed is kept aside; when its instance shows again (a
//   looping timeline) it comes back as it was built: placed by its keyframe, a clip on its frame 1, playing.
// - The scripts of a frame run only when the frame is newly entered: a stopped clip does not run them
//   again, and a goto to the frame already shown does not either; looping back to frame 1 does.
// - A goto called from outside the clip's own frame scripts takes effect at once: the target frame is
//   entered and its scripts run before the call returns. A goto called from inside one of the clip's own
//   frame scripts is queued (the last one wins) and done when that frame's scripts have returned.
// - A clip runs its frame-1 scripts at the first script pass it meets (stage.cpp), and only advances
//   after that: a clip made by code therefore shows frame 1 for a frame before it moves on.
// - Timeline children taken off by code are not put back while their keyframe span lasts.

namespace tvx {

namespace {

void applyPlacement(DisplayObject& o, const Placement& p) {
    o.x = p.x;
    o.y = p.y;
    o.scaleX = p.scaleX;
    o.scaleY = p.scaleY;
    o.rotation = p.rotation;
    o.alpha = p.alpha;
    o.visible = p.visible;
}

Placement lerp(const Placement& a, const Placement& b, double t) {
    auto mix = [t](double u, double v) { return u + (v - u) * t; };
    Placement p;
    p.x = mix(a.x, b.x);
    p.y = mix(a.y, b.y);
    p.scaleX = mix(a.scaleX, b.scaleX);
    p.scaleY = mix(a.scaleY, b.scaleY);
    p.rotation = mix(a.rotation, b.rotation);
    p.alpha = mix(a.alpha, b.alpha);
    p.visible = a.visible;
    return p;
}

void complain(const std::string& what) {
    if (Runtime::exists()) Runtime::get().debug(what);
}

}  // namespace

Clip::Clip(const SymbolDef* def, Library* lib) : def_(def), lib_(lib) {
    if (def_) {
        clipRect = def_->clip;
        // A layer shows one child at a time: room for them all now, not as the timeline first reaches them.
        slots_.reserve(def_->layers.size());
        reserveChildren(def_->layers.size());
        def_->frameChanges(2);  // fills the symbol's table of changing frames now, not in a frame of play
    }
    syncTimelineChildren();
}

Clip::~Clip() = default;

std::string Clip::currentLabel() const { return def_ ? def_->labelAt(current_) : ""; }

int Clip::frameOfLabel(const std::string& label) const {
    if (!def_) return 0;
    auto it = def_->labels.find(label);
    return it == def_->labels.end() ? 0 : it->second;
}

int Clip::clampFrame(int f) const { return std::clamp(f, 1, totalFrames()); }

void Clip::gotoAndStop(int frame) { goTo(frame, false); }
void Clip::gotoAndPlay(int frame) { goTo(frame, true); }

void Clip::gotoAndStop(const std::string& label) {
    if (int f = frameOfLabel(label)) goTo(f, false);
    else complain("clip " + (def_ ? def_->name : name) + ": no label \"" + label + "\"");
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label)) goTo(f, true);
    else complain("clip " + (def_ ? def_->name : name) + ": no label \"" + label + "\"");
}

void Clip::nextFrame() { goTo(current_ + 1, false); }
void Clip::prevFrame() { goTo(current_ - 1, false); }

void Clip::goTo(int frame, bool play) {
    frame = clampFrame(frame);
    playing_ = play;
    if (scriptDepth_ > 0) {
        queuedGoto_ = frame;
        queuedPlay_ = play;
        return;
    }
    if (frame == current_) return;
    // A script of the target frame may drop the last reference to this clip.
    auto keep = weak_from_this().lock();
    enterFrame(frame);
    runPendingScripts();
}

void Clip::enterFrame(int frame) {
    bool step = frame == current_ + 1;
    current_ = frame;
    if (!step || !def_ || def_->frameChanges(frame)) syncTimelineChildren();
    applyMotions();
    // Only a frame with scripts (or a clip's very first pass) needs the script pass to visit the clip.
    pendingScripts_ = (!started_ || hasScriptsOn(frame)) ? frame : 0;
}

void Clip::advanceTimeline() {
    if (!started_ || !playing_ || totalFrames() <= 1) return;
    enterFrame(current_ >= totalFrames() ? 1 : current_ + 1);
}

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    frame = clampFrame(frame);
    if (static_cast<int>(scripts_.size()) <= frame) scripts_.resize(frame + 1);
    scripts_[frame].push_back(std::make_shared<std::function<void()>>(std::move(fn)));
}

void Clip::clearFrameScripts(int frame) {
    if (frame >= 0 && frame < static_cast<int>(scripts_.size())) scripts_[frame].clear();
}

void Clip::runScriptsOf(int frame) {
    ++scriptDepth_;
    // By index and re-checked each time: a script may add scripts to this frame (they run in this pass
    // too) or clear them.
    for (size_t i = 0; hasScriptsOn(frame) && i < scripts_[frame].size(); ++i) {
        auto fn = scripts_[frame][i];
        (*fn)();
    }
    --scriptDepth_;
}

void Clip::runPendingScripts() {
    auto keep = weak_from_this().lock();
    // Gotos queued by scripts can chain; a layout whose frames send each other back and forth forever
    // must not hang the game.
    for (int guard = 0; pendingScripts_ != 0 && guard < 64; ++guard) {
        int f = pendingScripts_;
        pendingScripts_ = 0;
        started_ = true;
        runScriptsOf(f);
        if (queuedGoto_) {
            int g = queuedGoto_;
            queuedGoto_ = 0;
            playing_ = queuedPlay_;
            if (g != current_) enterFrame(g);
        }
    }
    started_ = true;
}

void Clip::bindMotion(const std::string& childName, Motion m) {
    motions_[childName] = std::move(m);
    applyMotions();
}

void Clip::applyMotions() {
    for (auto& [childName, motion] : motions_) {
        for (auto& k : motion.keys) {
            if (k.frame != current_) continue;
            if (auto* c = getChildByName(childName)) applyPlacement(*c, k.place);
        }
    }
}

void Clip::childRemoved(DisplayObject* child) {
    for (auto& s : slots_)
        if (s.obj == child) {
            s.obj = nullptr;
            if (!syncing_) s.removedByCode = true;
        }
}

void Clip::syncTimelineChildren() {
    if (!def_ || !lib_) return;
    syncing_ = true;
    // Children whose keyframe span has ended leave.
    for (size_t i = 0; i < slots_.size();) {
        const Keyframe* k = def_->layers[slots_[i].layer].at(current_);
        if (k && k->kind != Keyframe::Kind::Empty && k->instance == slots_[i].instance) {
            ++i;
            continue;
        }
        retire(slots_[i]);
        slots_.erase(slots_.begin() + static_cast<long>(i));
    }
    for (int L = 0; L < static_cast<int>(def_->layers.size()); ++L) {
        const Layer& layer = def_->layers[L];
        const Keyframe* k = layer.at(current_);
        if (!k || k->kind == Keyframe::Kind::Empty) continue;
        Placement place = k->place;
        if (k->tween) {
            const Keyframe* next = k + 1;
            if (next < layer.keys.data() + layer.keys.size() && next->instance == k->instance)
                place = lerp(k->place, next->place, ease(*k->tween, double(current_ - k->frame) / k->duration));
        }
        auto slot = std::find_if(slots_.begin(), slots_.end(),
                                 [&](const Slot& s) { return s.layer == L && s.instance == k->instance; });
        if (slot != slots_.end()) {
            if (slot->removedByCode || !slot->obj) continue;
            DisplayObject* o = slot->obj;
            // Placements are laid down at keyframes and along tweens; in between, code may move the child.
            if (slot->key != k || k->tween) applyPlacement(*o, place);
            slot->key = k;
            continue;
        }
        DisplayPtr obj = takeSpare(L, *k);
        if (!obj) switch (k->kind) {
                case Keyframe::Kind::Symbol: obj = lib_->create(k->symbol); break;
                case Keyframe::Kind::Art: obj = Picture::create(k->art); break;
                case Keyframe::Kind::Text: obj = TextField::create(k->textStyle, k->text); break;
                case Keyframe::Kind::Empty: break;
            }
        if (!obj) continue;
        asBuilt(*obj, *k);
        applyPlacement(*obj, place);
        // Depth follows the layers: above the children of lower layers, below those of higher ones;
        // children added by code stay above the timeline's.
        int index = 0;
        bool found = false;
        for (auto& s : slots_) {
            if (!s.obj || s.layer >= L) continue;
            index = std::max(index, getChildIndex(s.obj) + 1);
            found = true;
        }
        if (!found) {
            int above = numChildren();
            bool any = false;
            for (auto& s : slots_) {
                if (!s.obj || s.layer <= L) continue;
                above = std::min(above, getChildIndex(s.obj));
                any = true;
            }
            index = any ? above : 0;
        }
        addChildAt(obj, index);
        auto* text = dynamic_cast<TextField*>(obj.get());
        slots_.push_back({L, k->instance, k, obj.get(), false, text ? text->version() : 0u});
    }
    syncing_ = false;
}

void Clip::describeFields(nlohmann::json& out) const { Container::describeFields(out); }

}  // namespace tvx
