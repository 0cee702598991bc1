#include "core/screen.h"

#include "runtime/library.h"
#include "runtime/runtime.h"
#include "sound/sound_registry.h"

Screen::Screen(const tvx::SymbolDef* def, tvx::Library* lib)
    : tvx::Clip(def, lib), scope_(tvx::Runtime::get().scheduler) {}

Screen::~Screen() = default;

namespace {
// Overlays (minigames) sit inside the screen that launched them and go with it.
void leaveInside(tvx::DisplayObject& o) {
    auto* c = o.asContainer();
    if (!c) return;
    for (auto& ch : c->children()) {
        if (auto* s = dynamic_cast<Screen*>(ch.get())) s->leave();
        else leaveInside(*ch);
    }
}
}  // namespace

void Screen::leave() {
    left_ = true;
    scope_.end();
    leaveInside(*this);
}

tvx::DisplayObject& Screen::child(const std::string& name) const {
    if (auto* c = find(name)) return *c;
    std::string sym = symbol() ? symbol()->name : "?";
    std::string file = symbol() ? symbol()->file : "?";
    throw tvx::LayoutError(file + ": symbol \"" + sym + "\": no child \"" + name + "\" (needed by " + screenClass() +
                           ")");
}

tvx::Clip& Screen::childClip(const std::string& name) const {
    auto& c = child(name);
    if (auto* clip = c.asClip()) return *clip;
    std::string sym = symbol() ? symbol()->name : "?";
    std::string file = symbol() ? symbol()->file : "?";
    throw tvx::LayoutError(file + ": symbol \"" + sym + "\": child \"" + name + "\" is not a clip");
}

void Screen::wireMusicButton() {
    tvx::Clip& button = childClip("music_button");
    button.gotoAndStop(SoundRegistry::singleton().isSoundPlaying ? 1 : 2);
    button.addEventListener(tvx::EventType::Click,
                            [&button](tvx::Event&) { SoundRegistry::singleton().handleGlobalChange(&button); });
}
