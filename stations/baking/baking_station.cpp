/*
 * Runs one bake as a chain of callbacks: a handler disarms its own press, moves the clips, and
 * then arms the next press, starts a carry or sets a delay that will. During the carries
 * currentStepNr and stepActive say what is going on; from the filled tin on, oven_ takes over and
 * the order rests on which press is armed. A burn leads back to the loaded oven with the door
 * waiting, a good bake leaves the station. The clip pointers and the cursor are filled in by init,
 * so update and the handlers need it to have run.
 */
#include "stations/baking/baking_station.h"

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/clip.h"
#include "runtime/scope.h"

namespace {

constexpr int kDoorOpen = 1, kDoorClosing = 2, kDoorShut = 15;
constexpr int kHeatOff = 1, kHeatOn = 2;
constexpr int kRaw = 1, kBaked = 2;  // frames of the tin inside the oven
constexpr int kTrayFrame = 10, kEmptyTray = 20, kFilledTray = 21;

bool cupcake(int recipe) { return productKind(recipe) == ProductKind::Cupcake; }

const char* ovenName(BakingStation::Oven o) {
    switch (o) {
        case BakingStation::Oven::Empty: return "empty";
        case BakingStation::Oven::Loaded: return "loaded";
        case BakingStation::Oven::Closed: return "closed";
        case BakingStation::Oven::Heating: return "heating";
        case BakingStation::Oven::Warned: return "warned";
        case BakingStation::Oven::Baked: return "baked";
        case BakingStation::Oven::Burned: return "burned";
    }
    return "?";
}

}  // namespace

// Cupcakes share one tray whatever the recipe number, while the other products have a frame per
// recipe. A cupcake gives 10 here, 20 for the empty cursor and 21 for the filled one; another
// product with recipe 3 gives 3, 3 and 13.
int BakingStation::shelfTinFrame(int recipe) { return cupcake(recipe) ? kTrayFrame : recipe; }
int BakingStation::emptyTinCursor(int recipe) { return cupcake(recipe) ? kEmptyTray : recipe; }
int BakingStation::filledTinCursor(int recipe) { return cupcake(recipe) ? kFilledTray : 10 + recipe; }

void BakingStation::init() {
    cursor_.emplace(*this);
    currentHitZone = &cursor_->hitBox();
    hideEndPopup();

    burned_ = &child("burned");
    burned_->visible = false;
    hintTava_ = &childClip("hint_tava");
    hintTava_->visible = false;
    for (int i = 1; i <= 4; ++i) {
        hints_[i] = &child("hint_" + std::to_string(i));
        hints_[i]->visible = false;
    }

    cupContainer = &childClip("body");
    cupContainer->gotoAndStop(kEmptyFrame);
    cupContainer->visible = false;
    door_ = &childClip("door");
    door_->gotoAndStop(kDoorShut);
    bakeCake = &childClip("bakeCake");
    bakeCake->gotoAndStop(kEmptyFrame);
    aluat_ = &child("aluat");
    dropZone_ = &child("dropZone");
    on_ = &child("On");
    off_ = &child("Off");
    icon_ = &childClip("icon");
    heat_ = &childClip("heat");
    child("body/hitZone");  // the target of the first two carries, checked now rather than mid-step

    tavi = &childClip("tavi");
    tavi->x = kTaviIn;
    // The handle is kept because the tin can reach the table before this slide ends, and
    // tinOnTable then has to cancel it.
    shelfTween_ = scope().tween(tavi->shared_from_this(), {{tvx::Prop::X, 0}}, kShelfSlide, tvx::Ease::QuadOut,
                                [this] { shelfArrived(); });
    tava_ = &childClip("tavi/tava_1");
    tava_->gotoAndStop(shelfTinFrame(recipe()));
    // The tin may be taken while the shelf is still sliding in.
    onPress(*tava_, [this] { takeTin(); });
}

void BakingStation::update() { cursor_->follow(); }

void BakingStation::shelfArrived() {
    // A tin already taken on the way in needs no hint pointing at its empty place.
    if (tinTaken_) return;
    hintTava_->visible = true;
    hintTava_->play();
}

void BakingStation::takeTin() {
    if (currentStepNr != 1 || stepActive) return;
    offPress(*tava_);
    tava_->visible = false;
    // Set when the tin is lifted, not when it lands, so that a shelf arriving during the carry
    // does not bring up the hint.
    tinTaken_ = true;
    stepActive = true;
    cursor_->carry(emptyTinCursor(recipe()), child("body/hitZone"), [this] { tinOnTable(); });
}

void BakingStation::tinOnTable() {
    stepActive = false;
    hintTava_->visible = false;
    hintTava_->stop();
    cupContainer->gotoAndStop(shelfTinFrame(recipe()));
    cupContainer->visible = true;
    childClip("body/anim").stop();
    // The shelf may still be sliding in: its way out replaces its way in.
    shelfTween_.cancel();
    // The whole shelf leaves, with the other tins on it; nothing waits for this slide, and the
    // dough starts in after kDoughAfter, 1 second into these 2.
    shelfTween_ = scope().tween(tavi->shared_from_this(), {{tvx::Prop::X, kTaviOut}}, kShelfSlide);
    currentStepNr = 2;
    scope().delay(kDoughAfter, [this] { bringDough(); });
}

void BakingStation::bringDough() {
    scope().tween(aluat_->shared_from_this(), {{tvx::Prop::X, kDoughX}}, kShelfSlide);
    // Armed as the slide begins, so the dough can be taken while it is still moving.
    onPress(*aluat_, [this] { takeDough(); });
}

void BakingStation::takeDough() {
    if (currentStepNr != 2 || stepActive) return;
    offPress(*aluat_);
    aluat_->visible = false;
    stepActive = true;
    cursor_->carry(kDoughCursor, child("body/hitZone"), [this] { doughPoured(); });
}

void BakingStation::doughPoured() {
    stepActive = false;
    childClip("body/anim").play();
    // The step moves on at once, but the tin cannot be lifted during the 4 seconds of pouring: its
    // press is armed by filledTinReady.
    currentStepNr = 3;
    scope().delay(kPouring, [this] { filledTinReady(); });
}

void BakingStation::filledTinReady() {
    hints_[1]->visible = true;
    door_->gotoAndStop(kDoorOpen);
    onPress(*cupContainer, [this] { takeFilledTin(); });
}

void BakingStation::takeFilledTin() {
    // No step number is tested here, because this press exists only once the pouring is over.
    if (stepActive) return;
    offPress(*cupContainer);
    cupContainer->visible = false;
    stepActive = true;
    cursor_->carry(filledTinCursor(recipe()), *dropZone_, [this] { tinInOven(); });
}

void BakingStation::tinInOven() {
    stepActive = false;
    // currentStepNr stays at 3 from here on; currentStep() reads the progress from oven_ instead.
    oven_ = Oven::Loaded;
    onPress(*door_, [this] { closeDoor(); });
    hints_[1]->visible = false;
    hints_[2]->visible = true;
    // The tin on the table is hidden but still stands on its recipe's frame, so copying that frame
    // puts the same tin in the oven. Raw or baked is a frame of the clip inside, which is why
    // switchOff can change one without the other.
    bakeCake->gotoAndStop(cupContainer->currentFrame());
    childClip("bakeCake/#0").gotoAndStop(kRaw);
    playSound("Obj1");
}

void BakingStation::closeDoor() {
    // Once shut the door waits for the oven: a second press would offer "On" again while it heats.
    offPress(*door_);
    oven_ = Oven::Closed;
    door_->gotoAndPlay(kDoorClosing);
    onPress(*on_, [this] { switchOn(); });
    hints_[2]->visible = false;
    hints_[3]->visible = true;
    playSound("Boil2");
}

void BakingStation::switchOn() {
    offPress(*on_);
    oven_ = Oven::Heating;
    // Plays on from where the timer stands, so it has to be on frame 1 here for a full bake;
    // restartOven rewinds it after a burn.
    icon_->play();
    heat_->gotoAndPlay(kHeatOn);
    hints_[3]->visible = false;
    playSound("Boil2");
    // "Off" has no press until this delay ends, so the oven cannot be switched off in its first
    // 3.5 seconds.
    scope().delay(kWarningAfter, [this] { warning(); });
}

void BakingStation::warning() {
    oven_ = Oven::Warned;
    onPress(*off_, [this] { switchOff(); });
    hints_[4]->visible = true;
    playSound("Oven");
}

void BakingStation::switchOff() {
    offPress(*off_);
    playSound("Boil2");
    hints_[4]->visible = false;
    icon_->stop();
    // The timer's own frame decides, not a clock: on a timer of 60 frames, stopping at 59 is a
    // good bake and at 60 a burn. This relies on OvenTimer resting on its last frame instead of
    // looping. Running out changes nothing by itself; the oven stays Warned until "Off" is
    // pressed, and only then is the burn shown.
    const bool ranOut = icon_->currentFrame() == icon_->totalFrames();
    door_->gotoAndPlay("Open");
    heat_->gotoAndStop(kHeatOff);
    if (ranOut) {
        oven_ = Oven::Burned;
        burned_->visible = true;
        // The door, "On" and "Off" are all disarmed by now, so presses on them do nothing during
        // this wait.
        scope().delay(kBurnedRestart, [this] { restartOven(); });
    } else {
        oven_ = Oven::Baked;
        childClip("bakeCake/#0").gotoAndStop(kBaked);
        goForwardAfter(kBakedLeave);
    }
}

void BakingStation::restartOven() {
    oven_ = Oven::Loaded;
    burned_->visible = false;
    // switchOff has already opened the door; OvenDoor keeps an open door open when asked again.
    // The tin needs no reset, since only a good bake moves it to kBaked.
    door_->gotoAndPlay("Open");
    icon_->gotoAndStop(1);
    onPress(*door_, [this] { closeDoor(); });
    hints_[2]->visible = true;
}

// Tells what is wanted next, which may not be pressable yet: Heating already gives 6 before "Off"
// is armed, and Burned gives 4 while the restart is still pending.
int BakingStation::currentStep() const {
    if (currentStepNr < 3) return currentStepNr;
    switch (oven_) {
        case Oven::Empty: return 3;
        case Oven::Loaded:
        case Oven::Burned: return 4;
        case Oven::Closed: return 5;
        case Oven::Heating:
        case Oven::Warned: return 6;
        case Oven::Baked: return 7;
    }
    return 7;
}

void BakingStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["currentStep"] = currentStep();
    out["currentStepNr"] = currentStepNr;
    out["stepActive"] = stepActive;
    out["oven"] = ovenName(oven_);
    out["ovenOn"] = oven_ == Oven::Heating || oven_ == Oven::Warned;
    out["baked"] = oven_ == Oven::Baked;
    out["burned"] = oven_ == Oven::Burned;
}
