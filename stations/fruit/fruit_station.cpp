/*
 * Leads one fruit from the shelf to the board and through two cuts. wireShelf() arms fruits and
 * locks; pick() and takeKnife() both go through carryOnCursor(), whose overlap test calls
 * onBoard() or knifeTouched() when the cursor reaches its target. The cutting clip then plays by
 * itself and reports back through endAnimation(), which either offers the knife again or leaves.
 * The knife steps rely on currentAnim_, which onBoard() sets, so the knife is armed only there and
 * after the first cut.
 */
#include "stations/fruit/fruit_station.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "runtime/clip.h"
#include "runtime/library.h"

namespace {

constexpr int kKnifeFrame = 12;  // the cursor's last frame; frame n + 1 draws fruit n
constexpr double kKnifePop = 0.35;

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

FruitStation::FruitStation(const tvx::SymbolDef* def, tvx::Library* lib)
    : Station(def, lib, StationSetup{"FruitStation", "Fruits", true, true, 0.5, frames::Title, false, Leg::Fruit}) {
    start();
}

void FruitStation::init() {
    cursor_ = std::make_unique<Cursor>(*this);

    PopupConfig popups;
    popups.frame = frames::Fruit;
    popups.price = [](int) { return kFruitCost; };
    popups.flags = &Progress::unlockArray;
    popups.picture = "fruct";
    popups.counterTarget = coins::kCounterTopLeft;
    // itemContainer_ is still null here, so the popups get a function that reads it later instead
    // of its present value.
    popups.unlocked = PurchasePopups::hideLockIn([this] { return itemContainer_; });
    popups_ = std::make_unique<PurchasePopups>(*this, std::move(popups));

    hideEndPopup();
    hintFruit_ = &child("hintFruit");
    hintKnife_ = &child("hintKnife");
    hintKnife_->visible = false;
    knife_ = &child("knife");
    knifeHome_ = {hintKnife_->x, hintKnife_->y};
    dropZone_ = &child("dropZone");

    itemContainer_ = &childClip("item_container");
    shelf_ = std::make_unique<SlidingShelf>(scope(), *itemContainer_, child("arrow_left"), child("arrow_right"),
                                            SlidingShelf::Setup{kShelfStep, kStepTime, kSlideFrom, kSlideIn});

    animContainer_ = &childClip("anim_container");
    for (const auto& anim : animContainer_->children()) anim->visible = false;

    wireShelf();
}

tvx::DisplayObject& FruitStation::fruit(int n) const {
    tvx::DisplayObject* f = itemContainer_->getChildByName(numbered("item_", n));
    if (!f)
        throw tvx::LayoutError(symbol()->file + ": symbol \"" + symbol()->name + "\": \"item_container\" has no \"" +
                               numbered("item_", n) + "\"");
    return *f;
}

void FruitStation::wireShelf() {
    // fruit() throws on a missing name, so walking all ten here reports an incomplete shelf during
    // set-up and not at a press.
    for (int n = 1; n <= kFruits; ++n) onPress(fruit(n), [this, n] { pick(n); });
    const std::vector<double>& flags = host().unlockArray;
    for (const auto& c : itemContainer_->children()) {
        int flag = PurchasePopups::numberIn(c->name);
        if (c->name.rfind("lock_", 0) != 0 || flag < 1) continue;
        // A lock numbered beyond the array counts as still closed and stays visible; the size test
        // also keeps the index within bounds.
        if (flag < static_cast<int>(flags.size()) && flags[flag] != 0) c->visible = false;
        tvx::DisplayObject* lock = c.get();
        onPress(*lock, [this, lock] { popups_->openFor(*lock); });
    }
}

void FruitStation::pick(int n) {
    // Every fruit is withdrawn, not just the chosen one, and nothing offers them again: one visit
    // takes one fruit.
    for (int i = 1; i <= kFruits; ++i) offPress(fruit(i));
    playSound("Pick");
    currentItem = &fruit(n);
    fruit_ = n;
    // Fruit 10 gives frame 11, the last one before the knife's 12.
    carryOnCursor(n + 1, *dropZone_, [this] { onBoard(); });
    fruit(n).visible = false;
    host().fruitSelected = n;
}

// The whole cursor is what touches here (the fruit or the knife it draws), not a hit child.
void FruitStation::carryOnCursor(int frame, tvx::DisplayObject& target, std::function<void()> onHit) {
    tvx::Clip& c = cursor_->clip();
    c.gotoAndStop(frame);
    c.visible = true;
    // Moved at once instead of at the next update(), so that the test does not begin where the
    // previous carry left the cursor.
    cursor_->follow();
    carrying_ = true;
    test_.cancel();
    test_ = watchOverlap(scope(), c, target, [this, onHit = std::move(onHit)] {
        carrying_ = false;
        test_.cancel();
        cursor_->clip().visible = false;
        onHit();
    });
}

void FruitStation::onBoard() {
    tvx::DisplayObject* anim = animContainer_->getChildByName(numbered("anim_", fruit_));
    currentAnim_ = anim ? anim->asClip() : nullptr;
    if (!currentAnim_)
        throw tvx::LayoutError(symbol()->file + ": symbol \"" + symbol()->name +
                               "\": \"anim_container\" has no clip \"" + numbered("anim_", fruit_) + "\"");
    currentAnim_->visible = true;
    playSound("Obj1");
    playSound("Obj1");
    onPress(*knife_, [this] { takeKnife(); });
    hintFruit_->visible = false;
    hintKnife_->x = knifeHome_.x;
    hintKnife_->y = knifeHome_.y;
    hintKnife_->visible = true;
}

void FruitStation::takeKnife() {
    tvx::DisplayObject* zone = currentAnim_->find("hitZone");
    if (!zone)
        throw tvx::LayoutError(symbol()->file + ": the cutting animation \"" + currentAnim_->name +
                               "\" has no hit child \"hitZone\"");
    offPress(*knife_);
    knife_->visible = false;
    carryOnCursor(kKnifeFrame, *zone, [this] { knifeTouched(); });
    // The hint now points where the knife must go.
    tvx::Rect r = zone->getBounds(this);
    hintKnife_->x = r.x + r.w / 2;
    hintKnife_->y = r.y + r.h / 2;
    hintKnife_->visible = true;
    playSound("Pick");
    // Steps from the resting frame to the ready one, 1 to 2 or 63 to 64; knifeTouched() then plays
    // on from there to 63 or 121.
    currentAnim_->nextFrame();
}

void FruitStation::knifeTouched() {
    currentAnim_->play();
    playSound("Cut");
    hintKnife_->visible = false;
}

void FruitStation::endAnimation() {
    if (!currentAnim_ || left()) return;
    // Frame 63 is short of the clip's length and brings the knife back; 121 is the last frame and
    // ends the station.
    if (currentAnim_->currentFrame() == currentAnim_->totalFrames()) {
        goForwardAfter(kForwardDelay);
        return;
    }
    knife_->visible = true;
    knife_->scaleX = knife_->scaleY = 0.6;
    scope().tween(knife_->shared_from_this(), {{tvx::Prop::ScaleX, 1}, {tvx::Prop::ScaleY, 1}}, kKnifePop,
                  tvx::Ease::BounceOut);
    onPress(*knife_, [this] { takeKnife(); });
}

void FruitStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["currentItem"] = currentItem ? currentItem->name : "";
    // The singleton is tested here, so a description made without a host reports 0.
    out["fruitSelected"] = GameHost::singleton ? GameHost::singleton->fruitSelected : 0;
    out["currentUnlock"] = popups_ ? popups_->currentUnlock() : 0;
    out["stepActive"] = carrying_;
    out["currentAnim"] = currentAnim_ ? currentAnim_->name : "";
    out["animFrame"] = currentAnim_ ? currentAnim_->currentFrame() : 0;
    out["FRUIT_COST"] = kFruitCost;
    out["shelfX"] = itemContainer_ ? itemContainer_->x : 0;
}
