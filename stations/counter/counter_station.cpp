/*
 * Runs a level's customers one after another on the single clip "chars". With currentPhase 1,
 * init() calls a customer, who walks in and can then be pressed; with any other phase it shows the
 * returned order, and serve() pays for it and leads through nextCustomer() to the next walk-in or
 * the level's end. Each stage is started by the end of a tween or by a delay set in the stage
 * before. The wish, the coins and the served count are kept in the host, not here.
 */
#include "stations/counter/counter_station.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "props/coin_flight.h"
#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "screens/purchase_popups.h"
#include "stations/product_drawing.h"

namespace {

constexpr tvx::Point kCoinCounter = {162, 69};
// Indexed by recipe. levelBonus() turns away everything outside 1 to 9 before the lookup, so the
// leading 0 only keeps the indices aligned.
constexpr int kLevelBonus[] = {0, 90, 150, 250, 350, 450, 550, 600, 700, 800};
constexpr int kAskSize = 7;  // element 0 unused, then one per decoration category

// A whole number from 1 to n, each equally likely.
int pick(int n) { return static_cast<int>(std::floor(tvx::Runtime::get().random.next() * n)) + 1; }

// The fruit toppings have one item fewer than the other categories.
int itemsIn(int category) { return category == 4 ? 7 : 8; }

[[noreturn]] void missing(const tvx::Clip& screen, const std::string& what) {
    const tvx::SymbolDef* s = screen.symbol();
    throw tvx::LayoutError((s ? s->file + ": symbol \"" + s->name + "\": " : std::string()) + what);
}

}  // namespace

int CounterStation::servePayment(int recipe) {
    const std::vector<int>& pay = host().winArray;
    if (recipe < 1 || recipe >= static_cast<int>(pay.size())) return 0;
    // Whole-number division drops the remainder: a table entry of 100 pays 33 coins.
    return pay[recipe] / 3;
}

int CounterStation::levelBonus(int recipe) {
    if (recipe < 1 || recipe > 9) return 0;
    return kLevelBonus[recipe];
}

void CounterStation::init() {
    GameHost& h = host();
    thisChar = &childClip("chars");
    cTxtH = dynamic_cast<tvx::TextField*>(find("txtHolder/holder/customers_txt"));
    if (!cTxtH) missing(*this, "no text field \"txtHolder/holder/customers_txt\" (needed by Kitchen)");
    if (!dynamic_cast<tvx::TextField*>(find("coin_txt")))
        missing(*this, "no text field \"coin_txt\" (needed by Kitchen)");
    // Grown but never cut: newAsk() writes up to index 6 and needs all seven elements. The added
    // ones start at 1, a valid item in every category.
    if (h.askedBodyForm.size() < kAskSize) h.askedBodyForm.resize(kAskSize, 1);

    hideEndPopup();
    showRemaining();
    showCoins();
    bubble().visible = false;
    // The kind's number doubles as the bubble's frame, and drawInBubble() relies on it, so it is
    // set before either path below draws.
    bodyMode = static_cast<int>(productKind(recipe()));
    bubble().gotoAndStop(bodyMode);
    if (tvx::Clip* h = hearts()) {
        h->gotoAndStop(1);
        // The last frame sends the hearts back to rest on frame 1, so each beam(), which starts
        // them at frame 2, plays them once instead of looping.
        h->addFrameScript(h->totalFrames(), [h] { h->gotoAndStop(1); });
    }

    if (h.currentPhase == 1) {
        callCustomer();
        walkIn();
        return;
    }
    // An order is back: the customer who asked for it holds the finished box, and the bubble shows what
    // the child made, whatever was wished for.
    visit_ = Visit::OrderBack;
    // The figure number comes from the host and is held to 1 to 4, the frames that have a figure.
    // The frame must be set before figure() and bubble() are used, as both look inside it.
    thisChar->gotoAndStop(std::clamp(h.currentChar, 1, kFigures));
    thisChar->x = kStandX;
    figure().gotoAndPlay("joy");
    drawInBubble(h.bodyForm);
    tvx::Clip& b = bubble();
    b.visible = true;
    showTapHint(false);
    b.scaleX = b.scaleY = 0.4;
    scope().tween(b.shared_from_this(), {{tvx::Prop::ScaleX, 1}, {tvx::Prop::ScaleY, 1}}, kPopSeconds,
                  tvx::Ease::BounceOut);
    // Both delays count from this moment: the hearts start at 0.2 s, while the bubble is still
    // popping up until 0.3 s, and serving follows at 1 s.
    scope().delay(kHeartsDelay, [this] { beam(); });
    scope().delay(kServeDelay, [this] { serve(); });
}

tvx::Clip& CounterStation::bubble() const {
    auto* b = thisChar->find("askB");
    if (!b || !b->asClip()) missing(*this, "\"chars\" needs a clip \"askB\" (needed by Kitchen)");
    return *b->asClip();
}

tvx::Clip& CounterStation::figure() const {
    // Looked up on every call, because the figure belongs to the frame "chars" shows; a reference
    // kept from an earlier customer would not be the one on view.
    tvx::DisplayObject* first = thisChar->getChildAt(0);
    if (!first || !first->asClip())
        missing(*this, "frame " + std::to_string(thisChar->currentFrame()) +
                           " of \"chars\" needs the figure's body animation as its first child");
    return *first->asClip();
}

tvx::Clip* CounterStation::hearts() const {
    tvx::DisplayObject* h = thisChar->getChildByName("hearts");
    return h ? h->asClip() : nullptr;
}

void CounterStation::beam() {
    if (tvx::Clip* h = hearts()) h->gotoAndPlay(2);
    playSound("Happy");
}

// The pointing hand in the bubble shows only while a press on the customer leads somewhere.
void CounterStation::showTapHint(bool shown) {
    if (tvx::DisplayObject* hint = bubble().getChildByName("tapHint")) hint->visible = shown;
}

void CounterStation::showRemaining() {
    // Held at 0, since the served count can go past the level's three customers.
    cTxtH->setText(std::to_string(std::max(0, kCustomersPerLevel - host().customersServed)));
}

void CounterStation::showCoins() { PurchasePopups::showCoinsOn(*this); }

void CounterStation::callCustomer() {
    GameHost& h = host();
    h.currentChar = pick(kFigures);
    thisChar->gotoAndStop(h.currentChar);
    figure().gotoAndPlay("mers");
    h.askedBodyForm = newAsk();
    drawInBubble(h.askedBodyForm);
}

std::vector<int> CounterStation::newAsk() {
    // What a category does not use keeps its value (a cupcake has no sixth category).
    std::vector<int> ask = host().askedBodyForm;
    // Each index is a category and each value an item. A cake gets a base from 1 to 4, then 1 to 8
    // per category except the fourth, which has 1 to 7. The cupcake does not go through itemsIn(),
    // so its fourth category also draws from 1 to 8.
    switch (productKind(recipe())) {
        case ProductKind::Cake:
            ask[1] = pick(4);  // the base's variant
            for (int c = 2; c <= 6; ++c) ask[c] = pick(itemsIn(c));
            break;
        case ProductKind::Donut:
            for (int c = 1; c <= 6; ++c) ask[c] = pick(itemsIn(c));
            break;
        case ProductKind::Cupcake:
            for (int c = 1; c <= 5; ++c) ask[c] = pick(8);
            break;
    }
    return ask;
}

void CounterStation::drawInBubble(const std::vector<int>& picks) {
    tvx::Clip& b = bubble();
    // The bubble must be on the product's frame before "body" is looked up, because each frame has
    // to supply its own.
    b.gotoAndStop(bodyMode);
    tvx::DisplayObject* body = b.getChildByName("body");
    if (!body || !body->asClip())
        missing(*this, "frame " + std::to_string(bodyMode) + " of \"askB\" needs a clip \"body\"");
    cakeBody = body->asClip();
    cakeBody->stop();

    product::draw(*cakeBody, recipe(), picks);
}

void CounterStation::walkIn() {
    visit_ = Visit::WalkingIn;
    // No press counts during the walk; showIdle() wires it again on arrival. Without this, a press
    // on the moving customer could send the order off early.
    offPress(*thisChar);
    scope().tween(thisChar->shared_from_this(), {{tvx::Prop::X, kStandX}}, kWalkSeconds, tvx::Ease::QuadOut,
                  [this] { showIdle(); });
}

void CounterStation::showIdle() {
    visit_ = Visit::Waiting;
    figure().gotoAndPlay("idle");
    bubble().visible = true;
    showTapHint(true);
    onPress(*thisChar, [this] { goForward(); });
}

void CounterStation::serve() {
    GameHost& h = host();
    flyCoin(*this, {thisChar->x, thisChar->y}, kCoinCounter, scope(), kCoinSeconds);
    // The coins are credited at once, without waiting for the coin's 0.6 s flight to the counter.
    h.totalMoney += servePayment(recipe());
    h.saveCookies();
    showCoins();

    visit_ = Visit::WalkingOut;
    bubble().visible = false;
    figure().gotoAndPlay("carry");
    scope().tween(thisChar->shared_from_this(), {{tvx::Prop::X, kLeaveX}}, kWalkSeconds, tvx::Ease::QuadOut,
                  [this] { nextCustomer(); });
}

void CounterStation::nextCustomer() {
    GameHost& h = host();
    // Counted only when the customer has walked out, so the number on screen drops two seconds
    // after the payment.
    h.customersServed += 1;
    showRemaining();
    // At or past the last customer: a counter opened with an order back after the level was over must
    // not call customers beyond it.
    if (h.customersServed >= kCustomersPerLevel) {
        visit_ = Visit::LevelOver;
        // The bonus comes on top of the payment already made in serve(). With two customers served
        // before, the count becomes 3, and recipe 2 adds 150.
        h.totalMoney += levelBonus(recipe());
        h.saveCookies();
        showCoins();
        scope().delay(kLevelEndDelay, [this] { endLevel(); });
        return;
    }
    // The same clip is used again: from -300, where the last customer left, it jumps to 1021 and
    // walks in to 400 with a new figure.
    thisChar->x = kEnterX;
    callCustomer();
    walkIn();
}

void CounterStation::endLevel() {
    GameHost& h = host();
    if (recipe() == 1) h.showRatePopUp();
    else h.showHouseAdvert(2);
    h.switchTo(::nextFrame(Leg::LevelEnd, recipe()));
}

void CounterStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    // In the order of the Visit enum, whose value is the index below; a new state needs its name
    // at the same position.
    static const char* const visits[] = {"walkingIn", "waiting", "orderBack", "walkingOut", "levelOver"};
    const GameHost& h = host();
    out["bodyMode"] = bodyMode;
    out["currentChar"] = h.currentChar;
    out["askedBodyForm"] = h.askedBodyForm;
    out["customersToGo"] = std::max(0, kCustomersPerLevel - h.customersServed);
    out["customerPressable"] = thisChar && pressable(*thisChar);
    out["visit"] = visits[static_cast<int>(visit_)];
    // Uses find() and not bubble(), which throws when the clip is absent. The test of thisChar
    // covers a call made before init().
    out["bubbleShown"] = thisChar && thisChar->find("askB") && thisChar->find("askB")->visible;
}
