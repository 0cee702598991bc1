// The vegetables (host frame 14), first station of the donut orders: the child carries five things from
// a market shelf into a shopping cart, one at a time and in any order, on the cursor "mouseC"; the cart
// fills visibly, and two seconds after the fifth the order goes on to the dough.
#pragma once
#include <array>
#include <memory>

#include "stations/carry.h"
#include "stations/station.h"

class MarketStation : public Station {
public:
    static constexpr int kItems = 5;
    static constexpr double kForwardDelay = 2;

    MarketStation(const tvx::SymbolDef* def, tvx::Library* lib);

    // A press on shelf item n (1 to 5).
    void pick(int n);

    int currentStep() const { return currentStep_; }
    bool isActive() const { return cursor_ && cursor_->carrying(); }

    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;
    void update() override;

private:
    void offerItems();
    void intoCart();

    std::unique_ptr<Cursor> cursor_;
    tvx::DisplayObject* cart_ = nullptr;
    tvx::Clip* guide_ = nullptr;
    std::array<tvx::DisplayObject*, kItems + 1> shelf_{};   // "body/item_N", index 0 unused
    std::array<tvx::DisplayObject*, kItems + 1> inCart_{};  // "cart/item_N"
    std::array<bool, kItems + 1> taken_{};
    int currentStep_ = 1;
    int currentItem_ = 0;
};
