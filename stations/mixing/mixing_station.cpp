/*
 * Lets one shelf item be carried to the bowl, then moves the order on. pick() puts the item on the
 * cursor and starts an overlap watch, drop() ends the watch and plays the mixer, and the mixer's
 * last frame calls endAnimation(), which schedules the way forward. currentItem is not cleared
 * here after a pick, so later presses are refused.
 */
#include "stations/mixing/mixing_station.h"

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "runtime/clip.h"
#include "runtime/scope.h"

void MixingStation::init() {
    cursor_ = std::make_unique<Cursor>(*this);
    hideEndPopup();

    itemContainer = &childClip("itemContainer");
    dropZone = &child("hitZone");
    mainAnim = &childClip("mainAnim");
    hint_ = &child("hintFruit");
    // The hand lies over the shelf: presses go through it to the item.
    hint_->mouseEnabled = false;
    if (auto* c = hint_->asContainer()) c->mouseChildren = false;

    shelf_ = std::make_unique<SlidingShelf>(scope(), *itemContainer, child("arrow_left"), child("arrow_right"),
                                            SlidingShelf::Setup{kShelfStep, kShelfStepTime, -1200, kShelfSlideIn});
    fruitSelected = host().fruitSelected;

    for (const auto& child : itemContainer->children()) {
        tvx::DisplayObject* item = child.get();
        // The shelf's own pictures carry no item number.
        if (CarriedItemPicture::itemNumber(item->name) <= 0) continue;
        items_.push_back(item);
        onPress(*item, [this, item] { pick(*item); });
    }
}

void MixingStation::update() { cursor_->follow(); }

void MixingStation::pick(tvx::DisplayObject& item) {
    if (currentItem) return;
    for (tvx::DisplayObject* other : items_) offPress(*other);
    currentItem = &item;
    playSound("Pick");

    tvx::Clip& cursor = cursor_->clip();
    // The cursor's item pictures start one frame late: item 3 is on frame 4.
    cursor.gotoAndStop(CarriedItemPicture::itemNumber(item.name) + 1);
    cursor.visible = true;
    cursor_->follow();
    test_ = watchOverlap(scope(), cursor, *dropZone, [this] { drop(); });
    item.visible = false;
}

void MixingStation::drop() {
    playSound("Mix");
    mainAnim->play();
    hint_->visible = false;
    cursor_->clip().visible = false;
    // The hidden cursor may still lie over the bowl, so the watch has to end here or the drop
    // could run again.
    test_.cancel();
    playSoundAfter(kFruitSoundDelay, "Fruit");
}

void MixingStation::endAnimation() {
    // A call counts only with the animation on its last frame, and the flag lets just the first
    // one through, so a repeat cannot queue a second forward delay.
    if (forwardAsked_ || mainAnim->currentFrame() != mainAnim->totalFrames()) return;
    forwardAsked_ = true;
    goForwardAfter(kForwardDelay);
}

void MixingStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["fruitSelected"] = fruitSelected;
    out["currentItem"] = currentItem ? nlohmann::json(currentItem->name) : nlohmann::json(nullptr);
    out["stepActive"] = test_.active();
}
