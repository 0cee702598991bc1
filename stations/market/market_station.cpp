/*
 * Runs a carrying loop: offerItems() makes the untaken shelf items pressable, pick() hands one to
 * the cursor, and the cursor's callback intoCart() shows it in the cart, then offers the rest or
 * leaves. currentStep_ is both the count of carries and the guide's frame, while taken_ keeps an
 * item from being offered twice.
 */
#include "stations/market/market_station.h"

#include <string>

#include <nlohmann/json.hpp>

MarketStation::MarketStation(const tvx::SymbolDef* def, tvx::Library* lib)
    : Station(def, lib, StationSetup{"MarketStation", "Level2", false, true, 0.5, frames::Title, true, Leg::Market}) {
    start();
}

void MarketStation::init() {
    cursor_ = std::make_unique<Cursor>(*this);
    cart_ = &child("cart");
    guide_ = &childClip("itemContainer");
    for (int n = 1; n <= kItems; ++n) {
        std::string name = "item_" + std::to_string(n);
        shelf_[n] = &child("body/" + name);
        inCart_[n] = &child("cart/" + name);
        inCart_[n]->visible = false;
    }
    guide_->gotoAndStop(guide_->totalFrames());
    guide_->visible = false;
    currentStep_ = 1;
    offerItems();
}

void MarketStation::update() { cursor_->follow(); }

void MarketStation::offerItems() {
    guide_->gotoAndStop(currentStep_);
    guide_->visible = true;
    for (int n = 1; n <= kItems; ++n)
        if (!taken_[n]) onPress(*shelf_[n], [this, n] { pick(n); });
}

void MarketStation::pick(int n) {
    if (n < 1 || n > kItems || taken_[n] || isActive() || left()) return;
    taken_[n] = true;
    currentItem_ = n;
    shelf_[n]->visible = false;
    // With every handler gone, no second item can be picked during the carry; offerItems() puts
    // back those of the untaken items.
    for (int i = 1; i <= kItems; ++i) offPress(*shelf_[i]);
    cursor_->carry(n, *cart_, [this] { intoCart(); });
}

void MarketStation::intoCart() {
    // The cart picture follows the cursor clip's frame, not currentItem_; a frame outside 1 to 5
    // shows nothing, yet the step still counts.
    int shown = cursor_->clip().currentFrame();
    if (shown >= 1 && shown <= kItems) inCart_[shown]->visible = true;
    currentItem_ = 0;
    // Tested before the step is raised: the fourth arrival moves 4 to 5, the fifth finds 5 and
    // leaves.
    if (currentStep_ >= kItems) {
        guide_->visible = false;
        goForwardAfter(kForwardDelay);
        return;
    }
    ++currentStep_;
    offerItems();
}

void MarketStation::describeFields(nlohmann::json& out) const {
    Station::describeFields(out);
    out["currentStep"] = currentStep_;
    out["isActive"] = isActive();
    out["stepActive"] = isActive();
    out["currentItem"] = currentItem_;
    out["currentHitZone"] = cursor_ ? cursor_->hitBox().name : "";
    auto inCart = nlohmann::json::array();
    for (int n = 1; n <= kItems; ++n)
        if (inCart_[n] && inCart_[n]->visible) inCart.push_back(n);
    out["inCart"] = inCart;
    out["guideShown"] = guide_ && guide_->visible;
}
