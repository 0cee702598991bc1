/*
 * Runs the game's screens as frames of one timeline: switchTo moves it, the change of children
 * ends the old screen's work through childRemoved, and art for the screens likely to follow is
 * queued for rasterising. The constructor publishes the host through two static pointers and hooks
 * it to the stage; forget undoes both, on destruction and on a failed build alike. Progress and
 * order state live in the host's fields, which outlast single screens and choose what is prepared
 * next.
 */
#include "app/screen_host.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/screen.h"
#include "props/scale_to_device.h"
#include "runtime/layout_art.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "screens/grown_up_gate.h"
#include "sound/sound_registry.h"
#include "stations/route.h"
#include "stations/station.h"

ScreenHost* ScreenHost::singleton = nullptr;

namespace {
constexpr int kFirstFrame = 1, kLastFrame = 16;
}

ScreenHost::ScreenHost(const tvx::SymbolDef* def, tvx::Library* lib)
    : tvx::Clip(def, lib), scope_(tvx::Runtime::get().scheduler) {
    // Frame 16 is a way back to the empty frame, never a place to stay.
    addFrameScript(kLastFrame, [this] { gotoAndStop(kFirstFrame); });
    stop();
    // Published before the set-up below, so code that runs during it can already reach the host.
    singleton = this;
    GameHost::singleton = this;
    try {
        initMusic();
        uploadCookies();
        scaleAll();
        listenToStage();
        wirePopups();
        findHouseAds(*this);
        initXML();
        auto& stage = *tvx::Runtime::get().stage;
        // The listeners capture this, so their ids are kept for forget to remove them before the
        // host is gone.
        stageListeners_.push_back(
            stage.addEventListener(tvx::EventType::KeyDown, [this](tvx::Event& e) { keyDown(e); }));
        stageListeners_.push_back(stage.addEventListener(tvx::EventType::KeyUp, [this](tvx::Event& e) { keyUp(e); }));
        // Comes last, so the title screen is built when the popups and listeners are in place. The
        // timeline still stands on frame 1, so this is a real change of frame.
        switchTo(2);
    } catch (...) {
        // A host that could not be built must leave nothing that points at it (a layout fault lands here).
        forget();
        // The destructor does not run for an object whose constructor throws, hence the explicit
        // clean-up before passing the fault on.
        throw;
    }
}

ScreenHost::~ScreenHost() { forget(); }

void ScreenHost::forget() {
    if (auto stage = stage_.lock())
        for (int id : stageListeners_) stage->removeEventListener(id);
    stageListeners_.clear();
    // Cleared only when they still point here, so a newer host that has taken over keeps its
    // place.
    if (singleton == this) singleton = nullptr;
    if (GameHost::singleton == this) GameHost::singleton = nullptr;
}

void ScreenHost::initMusic() {
    // A reference to the registry's own entry, so the loop flag stays with the sound. AppRoot
    // fills the registry in start, before the host is built.
    Sound& music = SoundRegistry::singleton().getSound("Music");
    music.isLoop = true;
    music.play();
}

// Assigns the scale and does not multiply it, so calling it again, as AppRoot::showHost does,
// cannot add up.
void ScreenHost::scaleAll() {
    DeviceScale s = uprightDeviceScale(tvx::Runtime::get().device);
    scaleX = s.x;
    scaleY = s.y;
}

// A number outside 1 to 16 is logged and leaves the current screen alone. Since the frame already
// shown is ignored too, building the same screen afresh takes a detour over another frame.
void ScreenHost::switchTo(int frame) {
    if (frame < kFirstFrame || frame > kLastFrame) {
        tvx::Runtime::get().debug("host: no frame " + std::to_string(frame) + " to switch to");
        return;
    }
    // The old screen goes with the timeline's change of children, and childRemoved ends its scope.
    if (frame == currentFrame()) return;
    gotoAndStop(frame);
    rasteriseNextScreens();
}

void ScreenHost::rasteriseNextScreens() {
    std::vector<int> next;
    int shown = currentFrame();
    if (shown == frames::Title) next.push_back(frames::LevelMap);
    else if (shown == frames::LevelMap) next.push_back(frames::Counter);
    else if (auto* station = dynamic_cast<Station*>(currentScreen())) {
        // The leading :: picks the free function of that name over any member. The recipe in
        // formSelected takes part in choosing the next station.
        next.push_back(::nextFrame(station->setup().leg, formSelected));
        // An order back at the counter may be the level's last.
        if (shown == frames::Counter && currentPhase == 2) next.push_back(frames::LevelMap);
    }
    rasteriseAhead(next);
}

void ScreenHost::rasteriseAhead(const std::vector<int>& frames) {
    tvx::Runtime& rt = tvx::Runtime::get();
    // Works from the host's symbol and not from a live host, because AppRoot::start calls this
    // while the splash shows and no host exists yet.
    const tvx::SymbolDef* host = rt.library.symbol("ScreenHost");
    if (!host) return;
    DeviceScale device = uprightDeviceScale(rt.device);
    double scale = std::max(device.x, device.y);
    auto& upcoming = rt.stage->artPlan.upcoming;
    for (int frame : frames)
        for (const tvx::Layer& layer : host->layers) {
            // Frame numbers start at 1, so a 0 in the list simply adds nothing.
            const tvx::Keyframe* k = frame > 0 ? layer.at(frame) : nullptr;
            // Only the screen's own keyframe: what spans every frame (the popups) is there already.
            if (!k || k->frame != frame || k->kind != tvx::Keyframe::Kind::Symbol) continue;
            // Takes the larger axis of both scales, and absolute values because mirrored art has a
            // negative scale. With a device scale of 1.5 by 1.2 and a placement of -1 by 0.5, the
            // result is 1.5 * 1 = 1.5.
            double placed = scale * std::max(std::abs(k->place.scaleX), std::abs(k->place.scaleY));
            for (const auto& use : tvx::layout::openingArt(rt.library, k->symbol, placed)) upcoming.push_back(use);
        }
}

void ScreenHost::switchTo(const std::string& label) {
    int frame = frameOfLabel(label);
    if (frame == 0) {
        tvx::Runtime::get().debug("host: no frame labelled \"" + label + "\" to switch to");
        return;
    }
    switchTo(frame);
}

// On a frame without a screen another child may be the lowest; the cast then gives null unless
// that child is itself a Screen.
Screen* ScreenHost::currentScreen() const { return numChildren() ? dynamic_cast<Screen*>(getChildAt(0)) : nullptr; }

// Casts sideways from Screen to RewardHooks, so even on a listed frame the result is null when
// there is no screen or it does not implement the hooks.
RewardHooks* ScreenHost::rewardScreen() const {
    switch (currentFrame()) {
        case 3:
        case 6:
        case 9:
        case 10:
        case 12:
        case 15: return dynamic_cast<RewardHooks*>(currentScreen());
        default: return nullptr;
    }
}

void ScreenHost::childRemoved(tvx::DisplayObject* child) {
    // Whatever takes a screen off (a switch, a replay through "Empty", code), its pending work ends with it.
    if (auto* screen = dynamic_cast<Screen*>(child)) screen->leave();
    tvx::Clip::childRemoved(child);
}

void ScreenHost::describeFields(nlohmann::json& out) const {
    tvx::Clip::describeFields(out);
    // Automation looks these values up by key, one state part per field; a key renamed only here
    // would make its part read null.
    out["totalMoney"] = totalMoney;
    out["unlockedLevelsArray"] = unlockedLevelsArray;
    out["unlockArray"] = unlockArray;
    out["score"] = score;
    // Null tells an unset time apart from a time of 0.
    out["enterTime"] = enterTime ? nlohmann::json(*enterTime) : nlohmann::json(nullptr);
    out["formSelected"] = formSelected;
    out["currentPhase"] = currentPhase;
    out["customersServed"] = customersServed;
    out["fruitSelected"] = fruitSelected;
    out["currentChar"] = currentChar;
    out["askedBodyForm"] = askedBodyForm;
    out["bodyForm"] = bodyForm;
    out["winArray"] = winArray;
    out["pauseMusicHome"] = pauseMusicHome;
    // A popup that was never found counts as not shown. Only its own visible flag is read, not
    // that of its parents.
    auto shown = [](const tvx::DisplayObject* o) { return o && o->visible; };
    out["exitPopShown"] = shown(exitPop);
    out["ratePopShown"] = shown(ratePop);
    out["grownUpGateShown"] = shown(gate);
}
