// The fruit station, the host's frame 6: a sliding shelf of fruits (some behind locks bought with coins),
// one fruit carried to the cutting board, two cuts with the knife, then the mixing.
#pragma once
#include <functional>
#include <memory>

#include "runtime/geometry.h"
#include "screens/purchase_popups.h"
#include "stations/carry.h"
#include "stations/sliding_shelf.h"
#include "stations/station.h"

class FruitStation : public Station, public RewardHooks {
public:
    static constexpr int kFruits = 10;
    static constexpr double kSlideIn = 2, kShelfStep = 400, kStepTime = 1, kSlideFrom = -1200;
    static constexpr double kForwardDelay = 1;  // after the second cut has ended

    FruitStation(const tvx::SymbolDef* def, tvx::Library* lib);

    // The cutting animation calls this when a cut has ended (its frames 63 and 121).
    void endAnimation();

    void giveAdReward() override { popups_->giveAdReward(); }
    void doMinigameAnim(int k) override { popups_->doMinigameAnim(k); }

    tvx::DisplayObject* currentItem = nullptr;  // the fruit picked on the shelf ("item_" + its number)
    int currentUnlock() const { return popups_->currentUnlock(); }
    PurchasePopups& popups() { return *popups_; }
    tvx::Clip* currentAnim() const { return currentAnim_; }

    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;
    void update() override { cursor_->follow(); }

private:
    void wireShelf();
    void pick(int n);
    void onBoard();
    void takeKnife();
    void knifeTouched();
    void carryOnCursor(int frame, tvx::DisplayObject& target, std::function<void()> onHit);
    tvx::DisplayObject& fruit(int n) const;

    std::unique_ptr<Cursor> cursor_;
    std::unique_ptr<PurchasePopups> popups_;
    tvx::Clip* itemContainer_ = nullptr;
    tvx::Clip* animContainer_ = nullptr;
    tvx::Clip* currentAnim_ = nullptr;
    tvx::DisplayObject* knife_ = nullptr;
    tvx::DisplayObject* dropZone_ = nullptr;
    tvx::DisplayObject* hintFruit_ = nullptr;
    tvx::DisplayObject* hintKnife_ = nullptr;
    tvx::Point knifeHome_;                 // where the knife hint stands while the knife waits
    std::unique_ptr<SlidingShelf> shelf_;  // the left arrow shows the part 400 further on
    tvx::Handle test_;
    bool carrying_ = false;
    int fruit_ = 0;  // the number of the fruit picked
};
