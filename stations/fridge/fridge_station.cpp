/*
 * Runs a matching game in which the dragged item itself follows the finger. init() checks the
 * layout and arms the closed door; openFridge() reveals the shelf and arms the items; pick() takes
 * one and starts an overlap test against its own place, which calls place() on contact. In
 * between, update() moves the held item. dragged_ marks the carry: it blocks a second pick and
 * tells update() whether there is anything to move.
 */
#include "stations/fridge/fridge_station.h"

#include <nlohmann/json.hpp>

#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "stations/carry.h"

namespace {

[[noreturn]] void layoutFault(const tvx::SymbolDef* s, const std::string& what) {
    throw tvx::LayoutError((s ? s->file : std::string("?")) + ": symbol \"" + (s ? s->name : std::string("?")) +
                           "\": " + what + " (needed by Fridge)");
}

constexpr double kSwingSeconds = 0.35;
constexpr double kSwingFrom = 0.15;  // the open door starts folded against its hinge

}  // namespace

FridgeStation::FridgeStation(const tvx::SymbolDef* def, tvx::Library* lib)
    : Station(def, lib, StationSetup{"FridgeStation", "Fridge", true, true, 0.5, frames::Title, false, Leg::Fridge}) {
    start();
}

// Cuts at the first underscore and compares everything before it with the prefix: "drag_a_b" gives
// "a_b", while "dragged_a" or a name without an underscore gives an empty string, which the
// callers take as "not an item".
std::string FridgeStation::suffixOf(const std::string& name, const std::string& prefix) {
    auto cut = name.find('_');
    if (cut == std::string::npos || name.compare(0, cut, prefix) != 0) return "";
    return name.substr(cut + 1);
}

void FridgeStation::init() {
    fridgeDoor_ = &childClip("FridgeDoor");
    doorOpen_ = &child("doorOpen");
    dragableObjects_ = &childClip("DragableObjects");
    dropZones_ = &childClip("FoodShadows");
    hintDoor_ = &child("hintDoor");
    hint_ = &child("hint_1");

    hideEndPopup();
    doorOpen_->visible = false;
    hint_->visible = false;
    hintDoor_->visible = true;
    // The light and the cold mist wait for the door.
    for (const char* name : {"frig", "frig2"})
        if (auto* c = child(name).asClip()) c->gotoAndStop(1);

    onPress(*fridgeDoor_, [this] { openFridge(); });

    // Every item needs its own place with a hit box, and the station needs five of them to finish: a
    // layout that lacks one would leave the child stuck, so it is refused when the screen is built.
    int items = 0;
    for (const auto& ch : dragableObjects_->children()) {
        std::string suffix = suffixOf(ch->name, "drag");
        if (suffix.empty()) continue;
        ++items;
        auto* spot = childAs<tvx::Clip>(dropZones_, "drop_" + suffix);
        if (!spot || !spot->find("hitBox"))
            layoutFault(symbol(),
                        "item \"" + ch->name + "\" has no place \"FoodShadows/drop_" + suffix + "\" with a \"hitBox\"");
    }
    // More than five items are accepted: the station ends at the fifth placement, whichever are
    // left.
    if (items < kItemsToPlace)
        layoutFault(symbol(), std::to_string(items) + " items in \"DragableObjects\", the fridge needs " +
                                  std::to_string(kItemsToPlace));

    for (const auto& ch : dropZones_->children())
        if (auto* spot = ch->asClip()) spot->gotoAndStop(1);
    placed_ = 0;
}

void FridgeStation::update() {
    if (!dragged_ || !dragged_->parent()) return;
    tvx::Stage* stage = tvx::Runtime::get().stage.get();
    if (!stage) return;
    tvx::Point p = dragged_->parent()->globalToLocal(stage->pointerUnderModals());
    // The offset keeps the grabbed point under the finger: picked at x 100 with the finger at 90,
    // it is 10, so a finger at 150 puts the item at 160.
    dragged_->x = p.x + grabOffset_.x;
    dragged_->y = p.y + grabOffset_.y;
}

void FridgeStation::openFridge() {
    if (open_ || left()) return;
    open_ = true;
    fridgeDoor_->visible = false;
    offPress(*fridgeDoor_);

    doorOpen_->visible = true;
    // The layout's own scale is read before the door is folded, since the tween needs it as its
    // target: a scale of 1 starts at 0.15 and is back at 1 after 0.35 seconds.
    double fullScale = doorOpen_->scaleX;
    doorOpen_->scaleX = fullScale * kSwingFrom;
    scope().tween(doorOpen_->shared_from_this(), {{tvx::Prop::ScaleX, fullScale}}, kSwingSeconds);
    for (const char* name : {"frig", "frig2"})
        if (auto* c = child(name).asClip()) c->gotoAndPlay(1);
    hint_->visible = true;
    hintDoor_->visible = false;

    offerItems();
    playSound("FridgeS");
}

void FridgeStation::offerItems() {
    for (const auto& ch : dragableObjects_->children()) {
        if (suffixOf(ch->name, "drag").empty()) continue;
        tvx::DisplayObject* item = ch.get();
        onPress(*item, [this, item] { pick(*item); });
    }
}

// Offers stop for the whole carry, so a press cannot take a second item; place() renews them.
void FridgeStation::holdItems() {
    for (const auto& ch : dragableObjects_->children()) offPress(*ch);
}

void FridgeStation::pick(tvx::DisplayObject& item) {
    // pick() is public, so it repeats the conditions that the press handlers normally ensure; the
    // parent check turns away an item that place() has already taken off the shelf.
    if (!open_ || dragged_ || left() || item.parent() != dragableObjects_) return;
    // init() has refused layouts without this place or its hit box, hence no null check here.
    tvx::Clip& spot = *childAs<tvx::Clip>(dropZones_, "drop_" + suffixOf(item.name, "drag"));

    tvx::Stage* stage = tvx::Runtime::get().stage.get();
    tvx::Point finger = stage ? dragableObjects_->globalToLocal(stage->pointer()) : tvx::Point{item.x, item.y};
    grabOffset_ = {item.x - finger.x, item.y - finger.y};
    dragged_ = &item;
    // The last child is drawn on top, so the held item passes over its neighbours.
    dragableObjects_->setChildIndex(&item, dragableObjects_->numChildren() - 1);
    holdItems();
    // Only the item's own place counts; the others are not even looked at.
    test_ = watchOverlap(scope(), item, *spot.find("hitBox"), [this, &item, &spot] { place(item, spot); });
    playSound("Pick");
}

void FridgeStation::place(tvx::DisplayObject& item, tvx::Clip& spot) {
    test_.cancel();
    dragged_ = nullptr;
    spot.gotoAndStop(2);
    // Kept alive to the end of this step: the overlap test that calls it still holds the item.
    auto keep = item.shared_from_this();
    item.removeFromParent();
    playSound("Obj1");

    ++placed_;
    hint_->visible = false;
    // No new offer follows the fifth placement: items still on the shelf stay unpressable during
    // the delay before the next screen.
    if (placed_ >= kItemsToPlace) {
        goForwardAfter(kForwardDelay);
        return;
    }
    offerItems();
}

void FridgeStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["currentStepNr"] = placed_;
    out["fridgeDoor"] = open_ ? "open" : "closed";
    out["currentItem"] = dragged_ ? dragged_->name : "";
    auto onShelf = nlohmann::json::array();
    for (const auto& ch : dragableObjects_->children())
        if (!suffixOf(ch->name, "drag").empty()) onShelf.push_back(ch->name);
    out["dragableObjects"] = onShelf;
    auto zones = nlohmann::json::object();
    for (const auto& ch : dropZones_->children())
        if (auto* spot = ch->asClip()) zones[spot->name] = spot->currentFrame();
    out["dropZones"] = zones;
}
