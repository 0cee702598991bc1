// The level map, the host's frame 3: a tall map scrolled up and down with a finger, nine recipe buttons
// on it (an unlocked one starts a level at the customer counter, a locked one offers itself for coins),
// the coin counter, the music button and the purchase and earn-coins popups.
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

    LevelMap(const tvx::SymbolDef* def, tvx::Library* lib);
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

    tvx::Clip* bg_ = nullptr;
    tvx::DisplayObject* scrollB_ = nullptr;
    std::array<tvx::Clip*, kRecipes + 1> buttons_{};  // index 0 unused
    std::array<bool, kRecipes + 1> unlocked_{};       // a tap starts the recipe, else offers it for coins
    std::unique_ptr<PurchasePopups> popups_;
};
