/*
 * Takes the box through folding, the lid, a short wait, decorating and the end, with phase_
 * deciding which presses count. Sides are offered one at a time, and the last one folded brings in
 * the lid, whose landing leads to decorating after a delay. There two panels trade places: tapping
 * a category opens its colour page, a swatch sets that category's layer on the box, and the tick
 * brings the categories back with the next one enabled. Pages 1 and 3 put a tying sequence in
 * between, which hides the colours and holds the tick until the last piece is tied.
 */
#include "stations/boxing/boxing_station.h"

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/scope.h"
#include "stations/product_drawing.h"

namespace {

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Clears the Click listeners first, so offering a control again replaces its handler instead of
// adding a second that would run on the same tap. The handler itself is not used up by a tap; it
// stays until it is removed.
void onTapOnce(tvx::DisplayObject& control, std::function<void()> fn) {
    control.removeAllListeners(tvx::EventType::Click);
    control.addEventListener(tvx::EventType::Click, [fn = std::move(fn)](tvx::Event&) { fn(); });
}

}  // namespace

BoxingStation::BoxingStation(const tvx::SymbolDef* def, tvx::Library* lib)
    : Station(def, lib,
              StationSetup{"BoxingStation", "BoxDecoration", true, true, 0.5, frames::Title, false, Leg::Boxing}) {
    start();
}

void BoxingStation::init() {
    host().currentPhase = 2;
    cursor_ = std::make_unique<Cursor>(*this, "hitZone");
    hideEndPopup();
    for (int h = 1; h <= 6; ++h) child(numbered("hint_", h)).visible = false;

    PopupConfig popups;
    popups.frame = frames::Boxing;
    popups.price = [](int) { return kFruitCost; };
    popups.flags = &Progress::unlockArray;
    popups.picture = "fruct";
    popups.counterTarget = coins::kCounterBoxing;
    // The page is handed over as a function because it changes with each category tapped; none is
    // open yet at this point.
    popups.unlocked = PurchasePopups::hideLockIn([this] { return openPage(); });
    popups_ = std::make_unique<PurchasePopups>(*this, std::move(popups));

    box_ = &childClip("body");
    panelMain_ = &childClip("panelMain");
    subPanel_ = &childClip("subPanel");
    colorContainer_ = &child("subPanel/colorContainer");
    panelMain_->x = kPanelHidden;
    subPanel_->x = kPanelHidden;
    for (int j = 1; j <= 4; ++j) child(numbered("hintDecoration_", j)).visible = false;
    for (int j = 1; j <= 2; ++j) child(numbered("hintDecoration2_", j)).visible = false;
    child("finalCapac").visible = false;
    child("hitZone").visible = false;
    for (int n = 1; n <= kSides; ++n) child(numbered("latura_", n)).visible = false;

    onPress(child("subPanel/ok"), [this] { okPressed(); });
    onPress(child("subPanel/up"), [this] { listUp(); });
    onPress(child("subPanel/down"), [this] { listDown(); });

    drawProduct();
    offerSide(1);
}

void BoxingStation::update() {
    // The cursor is left alone until the lid is picked up, the one carry in this station.
    if (cursor_->carrying()) cursor_->follow();
}

void BoxingStation::drawProduct() {
    int r = recipe();
    const char* shown = "bodyEx";
    switch (productKind(r)) {
        case ProductKind::Cake: shown = "bodyEx"; break;
        case ProductKind::Donut: shown = "bodyEx2"; break;
        case ProductKind::Cupcake: shown = "bodyEx3"; break;
    }
    // Sets all three, so exactly one product body is visible whatever the layout started with.
    for (const char* name : {"bodyEx", "bodyEx2", "bodyEx3"}) child(name).visible = std::string(name) == shown;
    product::draw(childClip(shown), r, host().bodyForm);
}

// ---- folding and the lid ------------------------------------------------------------------------

void BoxingStation::offerSide(int n) {
    // Names the one side whose press counts; foldSide compares against it.
    sideStep_ = n;
    child(numbered("hint_", n)).visible = true;
    onPress(child(numbered("open_", n)), [this, n] { foldSide(n); });
}

void BoxingStation::foldSide(int n) {
    // With side 2 on offer, a press reported for side 1 or 3 is dropped, so no side can fold twice
    // or out of turn.
    if (phase_ != Phase::Folding || n != sideStep_) return;
    tvx::DisplayObject& open = child(numbered("open_", n));
    open.visible = false;
    offPress(open);
    child(numbered("latura_", n)).visible = true;
    child(numbered("hint_", n)).visible = false;
    playSound("Boil2");
    if (n < kSides) offerSide(n + 1);
    else startLid();
}

void BoxingStation::startLid() {
    phase_ = Phase::Lid;
    // One past the last side, so no side matches any more and the described state shows the
    // folding as done.
    sideStep_ = kSides + 1;
    child("hitZone").visible = true;
    tvx::DisplayObject& lid = child("capac");
    scope().tween(lid.shared_from_this(), {{tvx::Prop::Y, kLidY}}, kLidMove);
    child("hint_5").visible = true;
    // Armed while the lid is still moving to its place, so it can be picked up on the way.
    onPress(lid, [this] { pickLid(); });
}

void BoxingStation::pickLid() {
    if (phase_ != Phase::Lid || cursor_->carrying()) return;
    tvx::DisplayObject& lid = child("capac");
    lid.visible = false;
    offPress(lid);
    child("hint_5").visible = false;
    child("hint_6").visible = true;
    playSound("Pick");
    // Three things stand for the lid in turn: "capac" waiting, the cursor's kLidFrame during the
    // carry, and "finalCapac" on the box. Each is shown as the one before goes.
    cursor_->carry(kLidFrame, child("hitZone"), [this] { lidPlaced(); });
}

void BoxingStation::lidPlaced() {
    child("finalCapac").visible = true;
    child("hint_6").visible = false;
    playSound("Obj1");
    // Waiting matches none of the phases the press handlers accept, so nothing can be done to the
    // box until startDecorating runs.
    phase_ = Phase::Waiting;
    scope().delay(kDecorateAfter, [this] { startDecorating(); });
}

// ---- decorating the box -------------------------------------------------------------------------

void BoxingStation::slide(tvx::Handle& running, tvx::DisplayObject& what, tvx::Prop prop, double to, double seconds,
                          std::function<void()> done) {
    // Two tweens on one property would pull against each other, so the old one is cancelled before
    // the new one starts. This works only while each moving thing keeps to its own handle:
    // panelMove_, subPanelMove_ and listMove_.
    running.cancel();
    running = scope().tween(what.shared_from_this(), {{prop, to}}, seconds, tvx::Ease::QuadOut, std::move(done));
}

// Called with one place shown and the other hidden, which swaps the category panel and the colour
// panel in a single move.
void BoxingStation::slidePanels(double categoryX, double colourX) {
    slide(panelMove_, *panelMain_, tvx::Prop::X, categoryX, kSwap);
    slide(subPanelMove_, *subPanel_, tvx::Prop::X, colourX, kSwap);
}

void BoxingStation::startDecorating() {
    phase_ = Phase::Decorating;
    slide(panelMove_, *panelMain_, tvx::Prop::X, kPanelShown, kSwap);
    for (int n = 1; n <= kCategories; ++n)
        if (tvx::DisplayObject* b = panelMain_->getChildByName(numbered("cat_", n)); b && b->asClip())
            b->asClip()->gotoAndStop(2);
    // Has to follow the loop: the loop puts all the categories on frame 2, and enabling moves this
    // one back to frame 1 and gives it its tap.
    enableCategory(1);
    listSteps_ = 0;
    canScroll_ = true;
}

void BoxingStation::enableCategory(int n) {
    tvx::DisplayObject* b = panelMain_->getChildByName(numbered("cat_", n));
    if (!b) return;
    if (auto* clip = b->asClip()) clip->gotoAndStop(1);
    onTapOnce(*b, [this, n] { categoryTapped(n); });
}

void BoxingStation::categoryTapped(int n) {
    if (phase_ != Phase::Decorating) return;
    // Opening the last category is enough to finish; the next tick ends the station even if no
    // colour is chosen there.
    if (n == kCategories) finished_ = true;
    // The ribbon can be chosen once; the later categories stay open to revisits.
    if (tvx::DisplayObject* first = panelMain_->getChildByName("cat_1"))
        first->removeAllListeners(tvx::EventType::Click);
    playSound("Boil2");
    listSteps_ = 0;
    // Set here and not left to a scroll's own ending, because the slide below cancels any scroll
    // still under way.
    canScroll_ = true;
    colorContainer_->y = kListStart;
    slide(listMove_, *colorContainer_, tvx::Prop::Y, kListShown, kSlideIn);
    slidePanels(kPanelHidden, kPanelShown);
    // Only the newest category moves the order on: with nextCategory_ at 3, tapping 3 makes it 4,
    // while going back to 2 leaves it at 3.
    if (n == nextCategory_) nextCategory_ = n + 1;

    openPage_ = n;
    // A page opens with nothing to tie, so the tick works on it even before a colour is chosen.
    tyingPieces_ = 0;
    const std::vector<double>& flags = host().unlockArray;
    if (auto* pages = colorContainer_->asContainer())
        for (const auto& page : pages->children()) page->visible = page->name == numbered("color_", n);
    if (tvx::Container* page = openPage())
        for (const auto& c : page->children()) {
            tvx::DisplayObject& o = *c;
            // The children are told apart by name: "lock" is looked for first, then "hat", and the
            // number in the name says which colour it belongs to.
            if (o.name.find("lock") != std::string::npos) {
                int k = PurchasePopups::numberIn(o.name);
                // A flag of 1 means already unlocked. A number outside the list leaves the lock
                // showing, and the bounds are tested first so that flags[k] is never read past its
                // end.
                if (k > 0 && k < static_cast<int>(flags.size()) && flags[k] == 1) o.visible = false;
                onPress(o, [this, &o] { popups_->openFor(o); });
            } else if (o.name.find("hat") != std::string::npos) {
                int k = PurchasePopups::numberIn(o.name);
                if (k > 0) onPress(o, [this, k] { swatchPressed(k); });
            }
        }
    // Forgetting the last colour lets the same swatch number be chosen on another page, or again
    // on a revisit; swatchPressed ignores a repeat of the current one.
    chosenColour_ = 0;
}

// Null before the first category is tapped, and also when the layout has no such page or it holds
// no children; callers have to test for it.
tvx::Container* BoxingStation::openPage() const {
    if (!openPage_ || !colorContainer_->asContainer()) return nullptr;
    tvx::DisplayObject* page = colorContainer_->asContainer()->getChildByName(numbered("color_", openPage_));
    return page ? page->asContainer() : nullptr;
}

// A missing layer throws with the symbol's file and name, unlike a missing category button or
// page, which is passed over: without the layer a chosen colour would have nowhere to show.
tvx::Clip& BoxingStation::boxLayer(int n) const {
    tvx::DisplayObject* l = box_->getChildByName(numbered("cat_", n));
    if (!l || !l->asClip()) {
        const tvx::SymbolDef* s = box_->symbol();
        throw tvx::LayoutError((s ? s->file : std::string("?")) + ": symbol \"" + (s ? s->name : std::string("?")) +
                               "\": no layer clip \"cat_" + std::to_string(n) + "\"");
    }
    return *l->asClip();
}

void BoxingStation::swatchPressed(int k) {
    // Pressing the current colour again is ignored; otherwise it would undo the tying already done
    // and ask for it anew.
    if (phase_ != Phase::Decorating || !openPage_ || k == chosenColour_) return;
    int n = openPage_;
    playSound("Boil2");
    chosenColour_ = k;
    tvx::Clip& layer = boxLayer(n);
    // Swatches count from 1 and their frames from 2: swatch 3 shows frame 4.
    layer.gotoAndStop(k + 1);
    if (n == 2) playSound("Tape");
    // The first page's layer is tied in four pieces and the third's in two; on other pages the
    // colour is complete at once and the colour panel stays.
    if (n == 1) askTying(layer, 4);
    if (n == 3) askTying(layer, 2);
}

void BoxingStation::askTying(tvx::Clip& layer, int pieces) {
    // A new colour is tied again from the first piece, whatever the old one had reached.
    tyingPieces_ = pieces;
    tiedPieces_ = 0;
    for (int j = 1; j <= pieces; ++j) {
        if (auto* on = layer.getChildByName(numbered("on_", j))) on->visible = false;
        if (auto* off = layer.getChildByName(numbered("off_", j))) {
            off->visible = true;
            offPress(*off);
        }
        // The number of pieces also picks the set of hints: 4 uses "hintDecoration_", anything
        // else "hintDecoration2_". The same choice is made in offerPiece and tiePiece, so the
        // three must agree.
        child(numbered(pieces == 4 ? "hintDecoration_" : "hintDecoration2_", j)).visible = false;
    }
    offerPiece(1);
    // The colours move out of the way while tying; tiePiece brings them back after the last piece.
    slide(subPanelMove_, *subPanel_, tvx::Prop::X, kPanelHidden, kSwap);
}

void BoxingStation::offerPiece(int j) {
    tvx::Clip& layer = boxLayer(openPage_);
    if (auto* off = layer.getChildByName(numbered("off_", j))) onPress(*off, [this, j] { tiePiece(j); });
    child(numbered(tyingPieces_ == 4 ? "hintDecoration_" : "hintDecoration2_", j)).visible = true;
}

void BoxingStation::tiePiece(int j) {
    // Pieces go strictly in turn: with one tied, only piece 2 is accepted. A zero tyingPieces_
    // means no tying is under way.
    if (!tyingPieces_ || j != tiedPieces_ + 1) return;
    tvx::Clip& layer = boxLayer(openPage_);
    if (auto* off = layer.getChildByName(numbered("off_", j))) {
        off->visible = false;
        offPress(*off);
    }
    if (auto* on = layer.getChildByName(numbered("on_", j))) on->visible = true;
    // Must come before tyingPieces_ is cleared below, since the hint's name depends on it: at
    // zero, the fourth piece would look for a hint in the two-piece set.
    child(numbered(tyingPieces_ == 4 ? "hintDecoration_" : "hintDecoration2_", j)).visible = false;
    tiedPieces_ = j;
    if (j == tyingPieces_) {
        // Zero is what lets the tick through again in okPressed.
        tyingPieces_ = 0;
        slide(subPanelMove_, *subPanel_, tvx::Prop::X, kPanelShown, kSwap);
    } else {
        offerPiece(j + 1);
    }
}

void BoxingStation::listUp() {
    // The step count stays between 0 and kListSteps; at either end the arrow does nothing.
    if (canScroll_ && listSteps_ < kListSteps) scrollList(listSteps_ + 1);
}

void BoxingStation::listDown() {
    if (canScroll_ && listSteps_ > 0) scrollList(listSteps_ - 1);
}

// Every step has its own place, so an arrow pressed while the list still slides in takes over from that
// motion instead of moving from wherever it happened to be.
void BoxingStation::scrollList(int steps) {
    // Presses are dropped until this scroll has finished, so quick taps do not pile up steps.
    canScroll_ = false;
    listSteps_ = steps;
    slide(listMove_, *colorContainer_, tvx::Prop::Y, kListShown - steps * kListStep, kScroll,
          [this] { canScroll_ = true; });
}

void BoxingStation::okPressed() {
    // A ribbon or bow half tied would go out so, under the category panel: the tick waits for the tying.
    if (phase_ != Phase::Decorating || tyingPieces_) return;
    playSound("Boil2");
    if (finished_) {
        // Leaving Decorating makes further ticks, swatches and category taps do nothing during the
        // wait before the station is left.
        phase_ = Phase::Ending;
        goForwardAfter(kToCounter);
        return;
    }
    // Without a button for the next category there is nothing to return to, so the colour panel
    // stays where it is.
    if (!panelMain_->getChildByName(numbered("cat_", nextCategory_))) return;
    // Earlier categories from the second on keep their taps, so the player may revisit one here or
    // go on to the new one.
    enableCategory(nextCategory_);
    slidePanels(kPanelShown, kPanelHidden);
}

void BoxingStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    static const char* const names[] = {"folding", "lid", "waiting", "decorating", "ending"};
    // Indexed by the phase's numeric value, so the names must stay in the order of the Phase
    // enumerators, and a new phase needs its name here.
    out["phase"] = names[static_cast<int>(phase_)];
    out["sideStep"] = sideStep_;
    out["nextCategory"] = nextCategory_;
    out["finished"] = finished_;
    out["openPage"] = openPage_;
    out["chosenColour"] = chosenColour_;
    out["listSteps"] = listSteps_;
    out["canScroll"] = canScroll_;
    out["tyingPieces"] = tyingPieces_;
    out["tiedPieces"] = tiedPieces_;
    // popups_ is created in init; before that the state reports 0.
    out["currentUnlock"] = popups_ ? popups_->currentUnlock() : 0;
}
