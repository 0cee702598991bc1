// The host's own controls: the back key and the exit question, the rate popup behind the grown-up
// gate, and the pause of the sound while the app is in the background.
#include <functional>
#include <string>

#include "app/screen_host.h"
#include "core/platform.h"
#include "runtime/library.h"
#include "runtime/links.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "screens/grown_up_gate.h"
#include "screens/title_screen.h"
#include "sound/sound_registry.h"

namespace {

// The host's overlays are part of the build: a missing one is a broken layout, named as such.
tvx::DisplayObject& need(const tvx::Container& in, const std::string& name, const tvx::SymbolDef* of) {
    if (auto* c = in.getChildByName(name)) return *c;
    std::string where = of ? of->file + ": symbol \"" + of->name + "\"" : "host";
    throw tvx::LayoutError(where + ": no child \"" + name + "\" (needed by the screen host)");
}

tvx::Clip& needClip(const tvx::Container& in, const std::string& name, const tvx::SymbolDef* of) {
    auto& o = need(in, name, of);
    if (auto* c = o.asClip()) return *c;
    std::string where = of ? of->file + ": symbol \"" + of->name + "\"" : "host";
    throw tvx::LayoutError(where + ": child \"" + name + "\" is not a clip (needed by the screen host)");
}

void onClick(tvx::DisplayObject& button, std::function<void()> fn) {
    button.addEventListener(tvx::EventType::Click, [fn = std::move(fn)](tvx::Event&) { fn(); });
}

}  // namespace

void ScreenHost::listenToStage() {
    auto& stage = *tvx::Runtime::get().stage;
    stage_ = stage.weak_from_this();
    stageListeners_.push_back(stage.addEventListener(tvx::EventType::Activate, [this](tvx::Event&) { activated(); }));
    stageListeners_.push_back(
        stage.addEventListener(tvx::EventType::Deactivate, [this](tvx::Event&) { deactivated(); }));
}

void ScreenHost::wirePopups() {
    exitPop = &needClip(*this, "exitPop", symbol());
    exitPop->visible = false;
    // The question stops the game below it: no tap reaches it and its clock stands still.
    exitPop->modal = true;
    // In kiosk mode a child alone with the tablet cannot leave by the question.
    onClick(need(*exitPop, "yes", exitPop->symbol()), [] {
        if (!Platform::get().options().kiosk) tvx::Runtime::get().device.exit();
    });
    onClick(need(*exitPop, "no", exitPop->symbol()), [this] { exitPop->visible = false; });

    ratePop = &needClip(*this, "ratePop", symbol());
    onClick(need(*ratePop, "later", ratePop->symbol()), [this] { ratePop->visible = false; });
    onClick(need(*ratePop, "rate", ratePop->symbol()), [this] { rate(); });
    ratePop->visible = false;

    gate = dynamic_cast<GrownUpGate*>(&needClip(*this, "grownUpGate", symbol()));
    if (!gate)
        throw tvx::LayoutError(symbol()->file + ": symbol \"" + symbol()->name +
                               "\": child \"grownUpGate\" is not a GrownUpGate (needed by the screen host)");
    gate->close();

    adsHolder = &need(*this, "bannerHolder", symbol());
    adsHolder->visible = false;
}

std::string ScreenHost::storePage() {
    std::string page = tvx::setting("STOREPAGE");
    bool web = page.starts_with("https://") || page.starts_with("http://");
    if (!page.empty() && (!web || !tvx::isOpenableLink(page))) {
        tvx::Runtime::get().debug("STOREPAGE is not a web address: the game does not ask for a rating");
        return "";
    }
    return page;
}

bool ScreenHost::rateOffered() {
    if (rated_ || storePage().empty()) return false;
    auto store = openStore();
    auto shown = store ? store->getAs<double>("shown") : std::nullopt;
    return !shown || *shown == 0;
}

void ScreenHost::showRatePopUp() {
    if (rateOffered()) ratePop->visible = true;
}

void ScreenHost::askGrownUp(std::function<void()> passed) { gate->ask(std::move(passed)); }

// Pressed once, never offered again: "shown" is written as soon as a grown-up has said yes, whether or
// not the device then manages to open the page.
void ScreenHost::rate() {
    ratePop->visible = false;
    askGrownUp([this] {
        rated_ = true;
        tvx::openLink(tvx::Runtime::get(), storePage());
        if (auto store = openStore()) {
            if (!store->set("shown", 1.0)) tvx::Runtime::get().debug("progress: \"shown\" cannot be stored");
            flushStore(*store);
        }
        if (auto* title = screenAs<TitleScreen>()) title->showRateButton();
    });
}

void ScreenHost::keyDown(tvx::Event& e) {
    // Keep the device from closing the app; the question comes when the key is let go.
    if (e.key == tvx::Key::Back) e.preventDefault();
}

void ScreenHost::keyUp(tvx::Event& e) {
    if (e.key != tvx::Key::Back) return;
    e.preventDefault();
    exitPop->visible = true;
}

// Leaving the app with the music on pauses it and turns the effects off through the global switch;
// coming back turns both on again, the music from where it stopped. Devices may report either change
// twice in a row: only the first of a pair counts, or a second report would flip the switch back and
// the player would come back to silence (or leave the music playing in the background).
void ScreenHost::deactivated() {
    if (inBackground_) return;
    inBackground_ = true;
    if (SoundRegistry::singleton().isMusicPlaying) {
        pauseMusicHome = true;
        SoundRegistry::singleton().handleGlobalChange(nullptr);
    } else {
        pauseMusicHome = false;
    }
}

void ScreenHost::activated() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (pauseMusicHome) SoundRegistry::singleton().handleGlobalChange(nullptr);
}
