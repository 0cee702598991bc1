// The box station (class BoxingStation, host frame 10): the finished product drawn again from the order's
// picks, the four sides folded in order, the lid carried to its spot, then the closed box decorated
// category by category with colour swatches (a ribbon tied in four steps, a bow in two), some locked
// behind the shared purchase popup. "ok" after the last category returns the order to the counter.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "screens/purchase_popups.h"
#include "stations/carry.h"
#include "stations/station.h"

class BoxingStation : public Station, public RewardHooks {
public:
    static constexpr int kSides = 4, kCategories = 5, kLidFrame = 6;
    static constexpr double kPanelShown = 0, kPanelHidden = -300;
    static constexpr double kLidY = 250, kLidMove = 1, kDecorateAfter = 2, kSwap = 1;
    static constexpr double kListStart = -578.6, kListShown = 33.5, kSlideIn = 2;
    static constexpr double kListStep = 150, kScroll = 0.5, kToCounter = 1;
    static constexpr int kListSteps = 5;

    enum class Phase { Folding, Lid, Waiting, Decorating, Ending };

    BoxingStation(const tvx::SymbolDef* def, tvx::Library* lib);

    void giveAdReward() override { popups_->giveAdReward(); }
    void doMinigameAnim(int k) override { popups_->doMinigameAnim(k); }

    // What the controls do.
    void foldSide(int n);
    void pickLid();
    void categoryTapped(int n);
    void swatchPressed(int k);
    void tiePiece(int j);
    void listUp();
    void listDown();
    void okPressed();

    Phase phase() const { return phase_; }
    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;
    void update() override;

private:
    void drawProduct();
    void offerSide(int n);
    void startLid();
    void lidPlaced();
    void startDecorating();
    void enableCategory(int n);
    void askTying(tvx::Clip& layer, int pieces);
    void offerPiece(int j);
    tvx::Clip& boxLayer(int n) const;
    tvx::Container* openPage() const;
    void slidePanels(double categoryX, double colourX);
    void slide(tvx::Handle& running, tvx::DisplayObject& what, tvx::Prop prop, double to, double seconds,
               std::function<void()> done = {});
    void scrollList(int steps);

    std::unique_ptr<PurchasePopups> popups_;
    std::unique_ptr<Cursor> cursor_;
    tvx::Clip* box_ = nullptr;
    tvx::Clip* panelMain_ = nullptr;
    tvx::Clip* subPanel_ = nullptr;
    tvx::DisplayObject* colorContainer_ = nullptr;
    // The motion running on each panel and on the list: a new one replaces it, so two never pull one object.
    tvx::Handle panelMove_, subPanelMove_, listMove_;
    Phase phase_ = Phase::Folding;
    int sideStep_ = 1;
    int nextCategory_ = 1;
    bool finished_ = false;
    int openPage_ = 0;
    int chosenColour_ = 0;
    int listSteps_ = 0;
    bool canScroll_ = true;
    int tyingPieces_ = 0;  // 4 while a ribbon is tied, 2 for a bow, 0 otherwise
    int tiedPieces_ = 0;
};
