#include "core/screen.h"

#include "runtime/layout_art.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "sound/sound_registry.h"

Screen::Screen(const tvx::SymbolDef* def, tvx::Library* lib)
    : tvx::Clip(def, lib), scope_(tvx::Runtime::get().scheduler) {
    // Not now: the screen is placed (and so its scale known) once its builder has put it on the stage.
    scope_.delay(0, [this] { planLaterArt(); });
}

namespace {

// A clip that plays shows its later frames by itself soon (a blink, an idle loop): all of them are
// planned. A stopped one shows another frame only when code moves it, which the opening plan's short
// clips mostly cover; its children may play.
void planPlaying(tvx::DisplayObject& o, void (*plan)(const std::string&, double)) {
    if (tvx::Clip* c = o.asClip(); c && c->symbol() && c->isPlaying() && c->totalFrames() > 1)
        return plan(c->symbol()->name, c->concatenatedMatrix().maxScale());
    if (tvx::Container* box = o.asContainer())
        for (const tvx::DisplayPtr& child : box->children()) planPlaying(*child, plan);
}

}  // namespace

void Screen::planLaterArt() { planPlaying(*this, &Screen::planArt); }

void Screen::planArt(const std::string& symbol, double scale) {
    tvx::Runtime& rt = tvx::Runtime::get();
    if (!rt.stage || !(scale > 0)) return;
    for (const tvx::ArtPlan::Use& use : tvx::layout::everyArt(rt.library, symbol, scale))
        rt.stage->artPlan.shown.push_back(use);
}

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
