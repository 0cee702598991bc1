/*
 * Works a decoration screen from the bare product to the move to the box. A category press opens
 * that category's page, wires its items and locks by their names, and swaps the button bar for the
 * panel; an item press draws the pick and records it in the host's bodyForm. The list belongs to
 * the page, so it is found and wired anew at each opening, and its position is derived from a step
 * count. Once the bar's "done" is pressed, category, scroll, item and done presses are ignored.
 */
#include "stations/decoration/decoration_panel.h"

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/scope.h"
#include "stations/product_drawing.h"

DecorationStation::DecorationStation(const tvx::SymbolDef* def, tvx::Library* lib, DecorationSetup setup)
    : Station(def, lib, setup.station), setup_(std::move(setup)) {}

void DecorationStation::init() {
    body_ = &childClip("body");
    buttons_ = &childClip("buttons");
    subPanel_ = &childClip("subPanel");
    // The arrows and the panel's "done" span every page: found once, they serve all of them.
    up_ = &child("subPanel/up");
    down_ = &child("subPanel/down");
    barDone_ = &child("buttons/done");

    // The panel waits out of sight on its blank page: left to play, it would build every page in turn.
    subPanel_->gotoAndStop(kBlankPage);
    subPanel_->x = kPanelHidden;
    buttons_->x = kPanelShown;

    PopupConfig popups;
    popups.frame = setup_.frame;
    popups.price = [](int) { return kFruitCost; };
    popups.flags = &Progress::unlockArray;
    popups.picture = "fruct";
    popups.counterTarget = coins::kCounterDecoration;
    // The holder is looked up when an unlock happens, not now: it belongs to the page open at that
    // time, and the blank page showing here need not have one.
    popups.unlocked = PurchasePopups::hideLockIn([this]() -> tvx::Container* {
        tvx::DisplayObject* h = subPanel_->getChildByName("holder");
        return h ? h->asContainer() : nullptr;
    });
    popups_ = std::make_unique<PurchasePopups>(*this, std::move(popups));

    drawUndecorated();
    // All six are hidden whatever the number of categories; itemPressed() shows the one whose
    // category gets a pick.
    for (int c = 1; c <= 6; ++c) child("bifat_" + std::to_string(c)).visible = false;
    hideEndPopup();

    for (int n = 1; n <= setup_.categories; ++n)
        onPress(child("buttons/cat_" + std::to_string(n)), [this, n] { categoryPressed(n); });
    onPress(child("subPanel/done"), [this] { panelDone(); });
    onPress(*down_, [this] { scrollDown(); });
    onPress(*up_, [this] { scrollUp(); });
    onPress(*barDone_, [this] { barDone(); });
    barDone_->visible = false;
}

void DecorationStation::drawUndecorated() {
    // Whatever an earlier order chose, each visit starts from the bare product.
    int r = recipe();
    std::vector<int> form = product::emptyForm(*body_, r);
    product::draw(*body_, r, form);
    std::vector<int>& bodyForm = host().bodyForm;
    // Element 0 and entries beyond this screen's categories keep their values. A shorter bodyForm
    // is filled as far as it goes and not grown.
    for (int c = 1; c <= setup_.categories && c < static_cast<int>(bodyForm.size()); ++c) bodyForm[c] = form[c];
}

tvx::Clip& DecorationStation::holder() const {
    tvx::DisplayObject* h = subPanel_->getChildByName("holder");
    if (!h || !h->asClip()) {
        const tvx::SymbolDef* s = subPanel_->symbol();
        throw tvx::LayoutError((s ? s->file : std::string("?")) + ": symbol \"" + (s ? s->name : std::string("?")) +
                               "\": page " + std::to_string(subPanel_->currentFrame()) + " has no clip \"holder\"");
    }
    return *h->asClip();
}

// The bar and the panel trade places: opening a category sends the bar to -220 and the panel to 0,
// and panelDone() does the reverse.
void DecorationStation::swapTo(double barX, double panelX) {
    // A new swap replaces one still running, which would otherwise pull the other way until its end.
    barTween_.cancel();
    panelTween_.cancel();
    barTween_ = scope().tween(buttons_->shared_from_this(), {{tvx::Prop::X, barX}}, kSwap);
    panelTween_ = scope().tween(subPanel_->shared_from_this(), {{tvx::Prop::X, panelX}}, kSwap);
}

void DecorationStation::moveList(double y, double seconds, std::function<void()> done) {
    listTween_.cancel();
    listTween_ = scope().tween(holder().shared_from_this(), {{tvx::Prop::Y, y}}, seconds, tvx::Ease::QuadOut,
                               std::move(done));
}

void DecorationStation::categoryPressed(int n) {
    if (finishing_) return;
    // Every press counts, also one on the same category again. With doneAfterTaps at 5, the sixth
    // press brings up "done", whether or not anything was picked.
    if (++categoryTaps_ > setup_.doneAfterTaps) barDone_->visible = true;
    openCategory_ = n;
    // Through the blank page, so that reopening the open category builds its list anew.
    subPanel_->gotoAndStop(kBlankPage);
    subPanel_->gotoAndStop(n);
    scrollSteps_ = 0;
    // A scroll still running on the previous list must not leave the new one blocked.
    canScroll_ = true;
    // The fresh list starts 500 above its place and slides down to 0, the position of step 0.
    holder().y = kListStart;
    moveList(0, kSlideIn);
    bool arrows = setup_.scrollLimit[n] > 0;
    up_->visible = false;
    down_->visible = arrows;
    // Only after the page change, since the handlers go on the children of the holder just built.
    wirePage();
    swapTo(kPanelHidden, kPanelShown);
}

void DecorationStation::wirePage() {
    const std::vector<double>& flags = host().unlockArray;
    for (const auto& c : holder().children()) {
        tvx::DisplayObject& o = *c;
        // Locks are tested first, so a name containing both "lock" and "sub" opens the popup and
        // does not pick an item.
        if (o.name.find("lock") != std::string::npos) {
            int k = PurchasePopups::numberIn(o.name);
            // A flag of 1 means already bought. A number outside the flags leaves the lock
            // showing.
            if (k > 0 && k < static_cast<int>(flags.size()) && flags[k] == 1) o.visible = false;
            onPress(o, [this, &o] { popups_->openFor(o); });
        } else if (o.name.find("sub") != std::string::npos) {
            // sub_A_B: category A, item B.
            size_t first = o.name.find('_');
            size_t second = first == std::string::npos ? first : o.name.find('_', first + 1);
            if (second == std::string::npos) continue;
            // For "sub_3_5" the first number is read after the first underscore and stops at the
            // second, giving category 3, item 5. Text without a number gives 0, which the next
            // check rejects.
            int a = std::atoi(o.name.c_str() + first + 1), b = std::atoi(o.name.c_str() + second + 1);
            if (a < 1 || a > setup_.categories || b < 1) continue;
            onPress(o, [this, a, b] { itemPressed(a, b); });
        }
    }
}

void DecorationStation::panelDone() {
    if (finishing_) return;
    swapTo(kPanelShown, kPanelHidden);
}

void DecorationStation::scrollDown() {
    // A category without arrows (the cake's bases) has nothing to scroll.
    if (finishing_ || !openCategory_ || setup_.scrollLimit[openCategory_] == 0) return;
    up_->visible = true;
    int limit = setup_.scrollLimit[openCategory_];
    if (!canScroll_ || scrollSteps_ >= limit) return;
    // One step at a time: presses on either arrow move nothing until this scroll's 0.5 s tween
    // ends and sets the flag again.
    canScroll_ = false;
    // With a limit of 2, the first press moves the list to -160 and the second to -320, where the
    // down arrow goes away.
    if (++scrollSteps_ >= limit) down_->visible = false;
    // The place follows from the steps, so a scroll that cuts the slide-in short still lands on a slot.
    moveList(-scrollSteps_ * kScrollStep, kScroll, [this] { canScroll_ = true; });
}

void DecorationStation::scrollUp() {
    if (finishing_ || !openCategory_ || setup_.scrollLimit[openCategory_] == 0) return;
    down_->visible = true;
    if (!canScroll_ || scrollSteps_ <= 0) return;
    canScroll_ = false;
    // Back at step 0 the list is at its top, so the up arrow goes; the down arrow was shown again
    // above.
    if (--scrollSteps_ <= 0) up_->visible = false;
    moveList(-scrollSteps_ * kScrollStep, kScroll, [this] { canScroll_ = true; });
}

void DecorationStation::itemPressed(int category, int item) {
    if (finishing_) return;
    // A pick takes effect at once and a later one in the same category overwrites it; panelDone()
    // only closes the panel and confirms nothing.
    product::drawPick(*body_, recipe(), category, item);
    std::vector<int>& bodyForm = host().bodyForm;
    if (category < static_cast<int>(bodyForm.size())) bodyForm[category] = item;
    child("bifat_" + std::to_string(category)).visible = true;
}

void DecorationStation::barDone() {
    if (finishing_) return;
    // Set before the two-second wait, so a second press cannot schedule the move again and the
    // picks stay as they are until the screen changes.
    finishing_ = true;
    goForwardAfter(kToBox);
}

void DecorationStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["categoryTaps"] = categoryTaps_;
    out["openCategory"] = openCategory_;
    out["scrollSteps"] = scrollSteps_;
    out["canScroll"] = canScroll_;
    // The popups and the "done" button exist only after init(), so both are tested for a
    // description asked for earlier.
    out["currentUnlock"] = popups_ ? popups_->currentUnlock() : 0;
    out["doneShown"] = barDone_ && barDone_->visible;
    out["finishing"] = finishing_;
}
