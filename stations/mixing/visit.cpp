#include "stations/mixing/visit.h"

#include <nlohmann/json.hpp>

#include "app/main_menu.h"
#include "runtime/clip.h"
#include "runtime/scope.h"

void Visit::init() {
    cursor_ = std::make_unique<Cursor>(*this);
    hideEndPopup();

    itemContainer = &childClip("itemContainer");
    leftArrow = &child("arrow_left");
    rightArrow = &child("arrow_right");
    dropZone = &child("hitZone");
    mainAnim = &childClip("mainAnim");
    hint_ = &child("hintFruit");
    // The hand lies over the shelf: presses go through it to the item.
    hint_->mouseEnabled = false;
    if (auto* c = hint_->asContainer()) c->mouseChildren = false;

    shelfHome_ = itemContainer->x;
    itemContainer->x = -1200;
    slideShelf(shelfHome_, kShelfSlideIn);

    leftArrow->visible = true;
    rightArrow->visible = false;
    fruitSelected = host().fruitSelected;

    for (const auto& child : itemContainer->children()) {
        tvx::DisplayObject* item = child.get();
        // The shelf's own pictures carry no item number.
        if (CarriedItemPicture::itemNumber(item->name) <= 0) continue;
        items_.push_back(item);
        onPress(*item, [this, item] { pick(*item); });
    }
    // The shelf has two stops, its place and one step further left; each arrow heads for its stop from
    // wherever the shelf is, so presses in the middle of a slide never push the shelf off the screen.
    onPress(*leftArrow, [this] {
        slideShelf(shelfHome_ - kShelfStep, kShelfStepTime);
        leftArrow->visible = false;
        rightArrow->visible = true;
    });
    onPress(*rightArrow, [this] {
        slideShelf(shelfHome_, kShelfStepTime);
        leftArrow->visible = true;
        rightArrow->visible = false;
    });
}

void Visit::update() { cursor_->follow(); }

void Visit::slideShelf(double toX, double seconds) {
    shelfTween_.cancel();
    shelfTween_ = scope().tween(itemContainer->shared_from_this(), {{tvx::Prop::X, toX}}, seconds);
}

void Visit::pick(tvx::DisplayObject& item) {
    if (currentItem) return;
    for (tvx::DisplayObject* other : items_) offPress(*other);
    currentItem = &item;
    playSound("Pick");

    tvx::Clip& cursor = cursor_->clip();
    // Item numbers are shifted by one: item 3 shows on cursor frame 4.
    cursor.gotoAndStop(CarriedItemPicture::itemNumber(item.name) + 1);
    cursor.visible = true;
    // Placed before the watch starts, so the overlap test does not begin with an old position.
    cursor_->follow();
    test_ = watchOverlap(scope(), cursor, *dropZone, [this] { drop(); });
    item.visible = false;
}

void Visit::drop() {
    playSound("Mix");
    mainAnim->play();
    hint_->visible = false;
    cursor_->clip().visible = false;
    // Ends the watch, so one carry cannot start the mixer twice.
    test_.cancel();
    playSoundAfter(kFruitSoundDelay, "Fruit");
}

void Visit::endAnimation() {
    // Only the first call made on the clip's last frame counts, so the move forward is asked for
    // once.
    if (forwardAsked_ || mainAnim->currentFrame() != mainAnim->totalFrames()) return;
    forwardAsked_ = true;
    goForwardAfter(kForwardDelay);
}

void Visit::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["fruitSelected"] = fruitSelected;
    out["currentItem"] = currentItem ? nlohmann::json(currentItem->name) : nlohmann::json(nullptr);
    out["stepActive"] = test_.active();
}
