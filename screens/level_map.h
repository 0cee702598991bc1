// The level map, the host's frame 3: a tall map scrolled up and down with a finger, nine recipe buttons
// on it (an unlocked one starts a level at the customer counter, a locked one offers itself for coins),
// the coin counter, the music button, the gift button that opens the minigame picker, and the purchase
// and earn-coins popups.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/screen.h"
#include "screens/purchase_popups.h"

class LevelMap : public Screen, public RewardHooks {
public:
    static constexpr int kRecipes = 9;
    static constexpr double kTopLimit = -843.7, kBottomLimit = 176.3;  // the map's y range
    // A finger that travels further than this (design pixels) between press and release scrolled the
    // map: it pressed no button.
    static constexpr double kTapSlop = 20;

    LevelMap(const tvx::SymbolDef* def, tvx::Library* lib);
    ~LevelMap() override;
    std::string screenClass() const override { return "LevelMap"; }

    void giveAdReward() override { popups_->giveAdReward(); }
    void doMinigameAnim(int k) override { popups_->doMinigameAnim(k); }

    // Starts recipe n at the customer counter, as a tap on its unlocked button does.
    void startRecipe(int n);

    int levelNr = 1;
    // Recipe prices by recipe number (index 0 unused; recipe 1 is free).
    const std::vector<int> coinsArray = {0, 0, 300, 400, 500, 600, 700, 800, 900, 1000};
    int currentUnlock() const { return popups_->currentUnlock(); }
    PurchasePopups& popups() { return *popups_; }

    void describeFields(nlohmann::json& out) const override;

private:
    void wireDrag();
    void wireButtons();
    void tapped(int n);
    void unlockButton(int n);
    void update();
    void fingerAt(tvx::Point stagePoint);

    tvx::Clip* bg_ = nullptr;
    tvx::DisplayObject* scrollB_ = nullptr;
    std::array<tvx::Clip*, kRecipes + 1> buttons_{};  // index 0 unused
    std::array<bool, kRecipes + 1> unlocked_{};       // a tap starts the recipe, else offers it for coins
    std::unique_ptr<PurchasePopups> popups_;
    // The finger's press on the map and the farthest it has gone from there since, in design pixels.
    tvx::Point pressedAt_;
    double travel_ = 0;
    std::weak_ptr<tvx::DisplayObject> stage_;
    std::vector<int> stageListeners_;
};
