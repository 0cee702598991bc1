#include "stations/dough/dough_station.h"

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/clip.h"

namespace {

// What each step sounds like once its ingredient is in the bowl, and how long after the touch: the delay
// lets the sound start with the pour of the animation rather than with the touch.
struct StepSound {
    const char* name;  // nullptr: the baking powder goes in silently
    double delay;
};
constexpr StepSound kStepSounds[DoughStation::kIngredients] = {
    {"Flour", 0.5}, {"Flour", 0.5}, {nullptr, 0}, {"Egg1", 0.3}, {"Egg2", 0.3}, {"Milk", 0.3},
};

// The eggs are used up; the others go back on the table.
bool comesBack(int step) { return step != 4 && step != 5; }

}  // namespace

DoughStation::DoughStation(const tvx::SymbolDef* def, tvx::Library* lib)
    : Station(def, lib, StationSetup{"DoughStation", "Aluat", true, true, 0.5, frames::Title, false, Leg::Dough}) {
    start();
}

void DoughStation::init() {
    cursor_.emplace(*this, "hitBox");
    hideEndPopup();
    for (int n = 1; n <= kIngredients; ++n) items_[n] = &childClip("item_" + std::to_string(n));
    dropZone = &child("dropZone");
    mainAnim = &childClip("mainAnimation");
    mainHint = &child("hints/hint_main");

    if (auto* hints = child("hints").asContainer())
        for (auto& h : hints->children()) h->visible = false;
    onPress(ingredient(1), [this] { pick(); });
    showHint(&child("hints/hint_1"));
}

void DoughStation::update() { cursor_->follow(); }

void DoughStation::showHint(tvx::DisplayObject* hint) {
    if (currentHint) currentHint->visible = false;
    currentHint = hint;
    if (currentHint) currentHint->visible = true;
}

void DoughStation::pick() {
    tvx::Clip& item = ingredient(currentStep);
    // Taken off at once rather than when its stretch ends: the milk comes back to the table after the
    // last stretch and must not start a second pour in the second before the fruit choice.
    offPress(item);
    currentItem = currentStep;
    item.visible = false;
    showHint(mainHint);
    cursor_->carry(currentStep + 1, *dropZone, [this] { intoBowl(); });
}

void DoughStation::intoBowl() {
    mainAnim->play();
    const StepSound& sound = kStepSounds[currentStep - 1];
    if (sound.name) playSoundAfter(sound.delay, sound.name);
    showHint(nullptr);
}

void DoughStation::EndAnimation() {
    if (currentStep >= kIngredients) return;  // the last stretch ends in EndLevel
    tvx::Clip& used = ingredient(currentStep);
    if (comesBack(currentStep)) used.visible = true;
    used.nextFrame();
    cursor_->clip().gotoAndStop(1);
    offPress(used);
    ++currentStep;
    onPress(ingredient(currentStep), [this] { pick(); });
    showHint(&child("hints/hint_" + std::to_string(currentStep)));
}

void DoughStation::EndLevel() {
    if (finished_) return;
    finished_ = true;
    ingredient(kIngredients).visible = true;
    goForwardAfter(1);
}

void DoughStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["currentStep"] = currentStep;
    out["currentItem"] = currentItem;
    out["stepActive"] = cursor_ && cursor_->carrying();
    out["currentHint"] = currentHint ? currentHint->name : std::string();
}
