// Timeline children kept aside when their keyframe span ends and brought back when their instance shows
// again, so a looping timeline stops building (and allocating) the same children over and over. A child
// comes back only when nothing but its keyframes ever shaped it: a picture, a text field whose text and
// style are as built, or a plain layout clip (or a bound class that says a rewind makes it anew) whose own
// children are all such, with no listeners, frame scripts or motions added and no child added or taken off
// by code. Anything else is let go as before, and built anew next time.
#include <algorithm>
#include <optional>
#include <typeinfo>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/picture.h"

namespace tvx {

void Clip::retire(Slot& slot) {
    if (!slot.obj) return;
    DisplayPtr gone = removeChild(slot.obj);
    if (!gone || !keepsAsBuilt(*gone, slot)) return;
    // Held elsewhere: code still has a use for it, so it must not come back as this timeline's child. A
    // clip whose own script ends its span is held by that script's run until it returns; whether anything
    // else still holds it is asked again when it would come back.
    const Clip* c = gone->asClip();
    bool ownScript = c && c->rewindsAsBuilt_ && c->scriptDepth_ > 0;
    if (gone.use_count() != 1 && !ownScript) return;
    spares_.push_back({slot.layer, slot.instance, std::move(gone)});
}

DisplayPtr Clip::takeSpare(int layer, const Keyframe& k) {
    for (auto it = spares_.begin(); it != spares_.end(); ++it) {
        if (it->layer != layer || it->instance != k.instance) continue;
        DisplayPtr obj = std::move(it->obj);
        spares_.erase(it);
        if (obj.use_count() != 1) return nullptr;  // code took a hold of it after it left: build anew
        if (Clip* c = obj->asClip()) c->rewind();
        return obj;
    }
    return nullptr;
}

void Clip::buildEveryFrameAhead() {
    if (!def_) return;
    for (int frame = 1; frame <= totalFrames(); ++frame)
        if (frame == 1 || def_->frameChanges(frame)) buildAhead(frame);
}

void Clip::buildAhead(int frame) {
    if (!def_ || !lib_) return;
    frame = clampFrame(frame);
    for (int L = 0; L < static_cast<int>(def_->layers.size()); ++L) {
        const Keyframe* k = def_->layers[L].at(frame);
        if (!k || (k->kind != Keyframe::Kind::Symbol && k->kind != Keyframe::Kind::Art)) continue;
        auto same = [&](int layer, int instance) { return layer == L && instance == k->instance; };
        if (std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return same(s.layer, s.instance); }) ||
            std::any_of(spares_.begin(), spares_.end(), [&](const Spare& s) { return same(s.layer, s.instance); }))
            continue;
        DisplayPtr obj = k->kind == Keyframe::Kind::Art ? DisplayPtr(Picture::create(k->art)) : lib_->create(k->symbol);
        Slot probe{L, k->instance, k, nullptr, false, 0};
        if (obj && keepsAsBuilt(*obj, probe)) spares_.push_back({L, k->instance, std::move(obj)});
    }
}

bool Clip::keepsAsBuilt(const DisplayObject& o, const Slot& slot) const {
    if (o.hasAnyListener()) return false;
    const std::type_info& type = typeid(o);
    if (type == typeid(Picture)) return true;
    if (type == typeid(TextField)) return static_cast<const TextField&>(o).version() == slot.textVersion;
    if (type == typeid(Clip)) return static_cast<const Clip&>(o).untouched();
    // A bound class: its constructor did work a rewind cannot repeat, unless it says a rewind does.
    if (const auto* c = dynamic_cast<const Clip*>(&o); c && c->rewindsAsBuilt_) return c->untouched();
    return false;
}

namespace {
bool sameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}
}  // namespace

// Reset to what building it from k gave: its name, pointer flags and picture (placement is the caller's).
void Clip::asBuilt(DisplayObject& o, const Keyframe& k) {
    o.name = k.name;
    o.mouseEnabled = k.mouseEnabled;
    if (auto* c = o.asContainer()) c->mouseChildren = k.mouseChildren;
    if (k.kind == Keyframe::Kind::Art)
        if (auto* p = dynamic_cast<Picture*>(&o)) p->art = k.art;
}

void Clip::rewindsAsBuilt() {
    rewindsAsBuilt_ = true;
    builtScripts_ = scriptCount();
}

size_t Clip::scriptCount() const {
    size_t n = 0;
    for (const auto& frameScripts : scripts_) n += frameScripts.size();
    return n;
}

bool Clip::untouched() const {
    if (!def_ || !lib_ || !motions_.empty() || queuedGoto_ || !sameClip(clipRect, def_->clip)) return false;
    if (scriptDepth_ > 0 && !rewindsAsBuilt_) return false;
    if (scriptCount() != (rewindsAsBuilt_ ? builtScripts_ : 0)) return false;
    int kept = 0;
    for (const Slot& s : slots_) {
        if (s.removedByCode) return false;
        if (!s.obj) continue;
        if (!keepsAsBuilt(*s.obj, s)) return false;
        ++kept;
    }
    return kept == numChildren();  // none added by code
}

void Clip::rewind() {
    current_ = 1;
    playing_ = true;
    started_ = false;
    pendingScripts_ = 1;
    queuedGoto_ = 0;
    queuedPlay_ = false;
    // Children that span into frame 1 stay, but as a fresh clip's would be: placed by their keyframe, and
    // clips among them rewound too.
    for (Slot& s : slots_) {
        if (!s.obj) continue;
        asBuilt(*s.obj, *s.key);
        s.key = nullptr;
        if (Clip* c = s.obj->asClip()) c->rewind();
    }
    syncTimelineChildren();
}

}  // namespace tvx
