/*
 * Brings a station screen up through start() and takes it away through goForward() or
 * handleNewHome(). Both ways out do nothing once the screen has been left; otherwise they cancel
 * the per-frame update before asking the host to switch. The route forward depends on the
 * station's leg and on the recipe, which is read from the host at the moment of use.
 */
#include "stations/station.h"

#include <stdexcept>

#include "core/game_host.h"
#include "runtime/runtime.h"
#include "services/adverts.h"
#include "services/analytics_names.h"
#include "sound/sound_registry.h"

Station::Station(const tvx::SymbolDef* def, tvx::Library* lib, StationSetup setup)
    : Screen(def, lib), setup_(std::move(setup)) {}

void Station::start() {
    gotoAndStop(1);
    init();
    // Registered after init(), because update() may use what init() creates, such as the cursor of
    // the market and mixing stations.
    if (setup_.perFrameUpdate) update_ = scope().onFrame([this] { update(); });
    SoundRegistry::singleton().getSound("Sparkle").setVolume(setup_.sparkleVolume);
    host().uploadCookies();
    wireMusicButton();
    if (setup_.withRecipe) sendScreenView(setup_.analyticsName, recipe());
    else sendScreenView(setup_.analyticsName);
    if (setup_.homeFrame)
        child("home").addEventListener(tvx::EventType::Click, [this](tvx::Event&) { handleNewHome(); });
    if (setup_.banner && Adverts::available() && Adverts::singleton) Adverts::singleton->showBanner();
}

void Station::handleNewHome() {
    if (left() || !setup_.homeFrame) return;
    if (Adverts::available() && Adverts::singleton) Adverts::singleton->showAds();
    update_.cancel();
    host().switchTo(setup_.homeFrame);
}

void Station::goForward() {
    if (left()) return;
    update_.cancel();
    // The leading :: picks the route table's free function over any member of that name. Baking
    // with donut recipe 2 gives 0, so no switch is asked for.
    int next = ::nextFrame(setup_.leg, recipe());
    if (!next) {
        tvx::Runtime::get().debug(setup_.screenClass + ": recipe " + std::to_string(recipe()) +
                                  " has no next screen from here");
        return;
    }
    host().switchTo(next);
}

void Station::goForwardAfter(double seconds) {
    scope().delay(seconds, [this] { goForward(); });
}

void Station::hideEndPopup() {
    // find() is used for parts a screen may lack; a null result is passed over.
    if (auto* pop = find("endPop")) pop->visible = false;
    if (auto* balloons = find("endBalloons")) {
        balloons->visible = false;
        if (auto* clip = balloons->asClip()) clip->stop();
    }
}

GameHost& Station::host() {
    // recipe() comes through here too, so reading the recipe without a host throws instead of
    // following a null pointer.
    if (!GameHost::singleton) throw std::logic_error("a station needs the screen host");
    return *GameHost::singleton;
}

int Station::recipe() { return host().formSelected; }

void Station::playSound(const std::string& name) { SoundRegistry::singleton().getSound(name).play(); }

void Station::playSoundAfter(double seconds, const std::string& name) {
    // The name is captured by copy, since the caller's string may be gone when the delay ends.
    scope().delay(seconds, [name] { playSound(name); });
}

void onPress(tvx::DisplayObject& control, std::function<void()> fn) {
    // Clearing first keeps one press from running two handlers when a control is offered again, as
    // the market shelf is after each carry. It removes every MouseDown listener, including those
    // added by other means.
    control.removeAllListeners(tvx::EventType::MouseDown);
    control.addEventListener(tvx::EventType::MouseDown, [fn = std::move(fn)](tvx::Event&) { fn(); });
}

void offPress(tvx::DisplayObject& control) { control.removeAllListeners(tvx::EventType::MouseDown); }

bool pressable(const tvx::DisplayObject& control) { return control.hasEventListener(tvx::EventType::MouseDown); }
