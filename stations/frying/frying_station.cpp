/*
 * Walks through a fixed chain of steps: each pressed control is withdrawn and the next one armed
 * in its turn, with phase_ recording the stage reached. Two steps are carries on the cursor, whose
 * arrival calls trayInOil() and donutsOnTray(); the frying itself advances on timed delays. The
 * donut kind is held as the current frame of tray_ and inOil_, while their inner clips show how
 * far the donuts are done.
 */
#include "stations/frying/frying_station.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/library.h"

namespace {

// A container needs both flags: the first covers the object itself, the second its children, which
// could otherwise still catch presses.
void ignorePointer(tvx::DisplayObject& o) {
    o.mouseEnabled = false;
    if (auto* c = o.asContainer()) c->mouseChildren = false;
}

}  // namespace

const char* FryingStation::phaseName(Phase p) {
    switch (p) {
        case Phase::SwitchOff: return "switchOff";
        case Phase::FryerOn: return "fryerOn";
        case Phase::CarryingRaw: return "carryingRaw";
        case Phase::InOil: return "inOil";
        case Phase::Frying: return "frying";
        case Phase::FriedInOil: return "friedInOil";
        case Phase::CarryingFried: return "carryingFried";
        case Phase::Done: return "done";
    }
    return "?";
}

tvx::Clip& FryingStation::inner(tvx::Clip& holder) const {
    tvx::DisplayObject* first = holder.getChildAt(0);
    if (first && first->asClip()) return *first->asClip();
    const tvx::SymbolDef* s = symbol();
    throw tvx::LayoutError((s ? s->file : std::string("?")) + ": symbol \"" + (s ? s->name : std::string("?")) +
                           "\": \"" + holder.name + "\" has no inner clip on frame " +
                           std::to_string(holder.currentFrame()) + " (needed by Aluat)");
}

void FryingStation::init() {
    cursor_.emplace(*this);
    hideEndPopup();

    switch_ = &childClip("intrerupator");
    switch_->gotoAndStop(1);
    bubbling_ = &inner(childClip("oilOil"));
    bubbling_->gotoAndStop(1);
    dropZone_ = &child("dropZone");
    ignorePointer(*dropZone_);
    spot_ = &child("tava");
    onB_ = &child("onB");
    offB_ = &child("offB");
    timer_ = &childClip("timerH");
    for (int n = 1; n <= 5; ++n) {
        hints_[n - 1] = &childClip("hint_" + std::to_string(n));
        if (n > 1) hideHint(n);
    }

    // Opened with a recipe that is not fried (only an automation jump does that), the first donut shows.
    int donut = std::max(1, donutNumber(recipe()));
    tray_ = &childClip("tavaG");
    tray_->gotoAndStop(donut);
    // Looked up after the frame change, because the holder's first child is taken from the frame
    // it then shows; inner() throws if there is no clip.
    trayDonuts_ = &inner(*tray_);
    trayDonuts_->gotoAndStop(1);
    inOil_ = &childClip("inOil");
    inOil_->visible = false;
    inOil_->gotoAndStop(donut);
    oilDonuts_ = &inner(*inOil_);
    oilDonuts_->gotoAndStop(1);

    currentStepNr = kToOil;
    onPress(*switch_, [this] { switchOn(); });
}

void FryingStation::update() { cursor_->follow(); }

void FryingStation::switchOn() {
    offPress(*switch_);
    hideHint(1);
    showHint(2);
    switch_->nextFrame();
    bubbling_->play();
    phase_ = Phase::FryerOn;
    onPress(*tray_, [this] { takeTray(); });
}

void FryingStation::takeTray() {
    offPress(*tray_);
    hideHint(2);
    tray_->visible = false;
    phase_ = Phase::CarryingRaw;
    // Raw trays use cursor frames 5 to 7: donut 2 gives 4 + 2 = 6. The hidden tray still keeps its
    // frame.
    cursor_->carry(4 + tray_->currentFrame(), *dropZone_, [this] { trayInOil(); });
}

void FryingStation::trayInOil() {
    inOil_->visible = true;
    phase_ = Phase::InOil;
    // The button is armed only when the delay ends, together with its hint; until then it has no
    // handler from this visit.
    scope().delay(kOnDelay, [this] {
        showHint(3);
        onPress(*onB_, [this] { startFrying(); });
    });
}

void FryingStation::startFrying() {
    offPress(*onB_);
    hideHint(3);
    timer_->play();
    phase_ = Phase::Frying;
    // All three delays start at the same press and are not chained: half fried at 4 seconds, fried
    // at 8, the off button at 10. The donuts thus reach their last state before the child can stop
    // the fryer.
    scope().delay(kHalfFried, [this] { oilDonuts_->gotoAndStop(2); });
    scope().delay(kFried, [this] { oilDonuts_->gotoAndStop(3); });
    scope().delay(kOffDelay, [this] {
        showHint(4);
        onPress(*offB_, [this] { stopFrying(); });
    });
}

void FryingStation::stopFrying() {
    offPress(*offB_);
    hideHint(4);
    showHint(5);
    currentStepNr = kToTray;
    phase_ = Phase::FriedInOil;
    onPress(*inOil_, [this] { takeDonuts(); });
}

void FryingStation::takeDonuts() {
    offPress(*inOil_);
    hideHint(5);
    inOil_->visible = false;
    phase_ = Phase::CarryingFried;
    // Fried donuts use the next block of cursor frames, 9 to 11, so donut 2 gives 10.
    cursor_->carry(8 + inOil_->currentFrame(), *spot_, [this] { donutsOnTray(); });
}

void FryingStation::donutsOnTray() {
    tray_->visible = true;
    // init() left this clip on frame 1, so the step shows frame 2.
    trayDonuts_->nextFrame();
    phase_ = Phase::Done;
    goForwardAfter(kLeaveDelay);
}

void FryingStation::showHint(int n) {
    // Hints are numbered from 1, the array from 0.
    tvx::Clip* h = hints_[n - 1];
    h->visible = true;
    h->play();
}

// A hidden hint is stopped as well: nothing pulses out of sight.
void FryingStation::hideHint(int n) {
    tvx::Clip* h = hints_[n - 1];
    h->visible = false;
    h->stop();
}

void FryingStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["currentStepNr"] = currentStepNr;
    out["stepActive"] = stepActive();
    out["phase"] = phaseName(phase_);
}
