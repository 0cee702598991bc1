// Timeline children kept aside when their keyframe span ends and brought back when their instance shows
// again, so a looping timeline stops building (and allocating) the same children over and over. A child
// comes back only when nothing but its keyframes ever shaped it: a picture, a text field whose text and
// style are as built, or a plain layout clip (no bound class) whose own children are all such, with no
// listeners, frame scripts or motions added and no child added or taken off by code. Anything else is let
// go as before, and built anew next time.
#include <optional>
#include <typeinfo>

#include "runtime/clip.h"
#include "runtime/picture.h"

namespace tvx {

void Clip::retire(Slot& slot) {
    if (!slot.obj) return;
    DisplayPtr gone = removeChild(slot.obj);
    // Held elsewhere: code still has a use for it, so it must not come back as this timeline's child.
    if (!gone || gone.use_count() != 1 || !keepsAsBuilt(*gone, slot)) return;
    spares_.push_back({slot.layer, slot.instance, std::move(gone)});
}

DisplayPtr Clip::takeSpare(int layer, const Keyframe& k) {
    for (auto it = spares_.begin(); it != spares_.end(); ++it) {
        if (it->layer != layer || it->instance != k.instance) continue;
        DisplayPtr obj = std::move(it->obj);
        spares_.erase(it);
        if (Clip* c = obj->asClip()) c->rewind();
        return obj;
    }
    return nullptr;
}

bool Clip::keepsAsBuilt(const DisplayObject& o, const Slot& slot) const {
    if (o.hasAnyListener()) return false;
    const std::type_info& type = typeid(o);
    if (type == typeid(Picture)) return true;
    if (type == typeid(TextField)) return static_cast<const TextField&>(o).version() == slot.textVersion;
    if (type == typeid(Clip)) return static_cast<const Clip&>(o).untouched();
    return false;  // a bound class: its constructor did work a rewind cannot repeat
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

bool Clip::untouched() const {
    if (!def_ || !lib_ || !motions_.empty() || queuedGoto_ || scriptDepth_ > 0 || !sameClip(clipRect, def_->clip))
        return false;
    for (const auto& frameScripts : scripts_)
        if (!frameScripts.empty()) return false;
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
