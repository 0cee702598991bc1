// The decoration panel of the cake, cupcake and donut stations: a bar of category buttons and an item
// panel that slides in with one page per category, scrolls, draws each pick on the product at once and
// writes it into the order's bodyForm; locked items open the shared purchase popup. The three screens
// differ only in the data of a DecorationSetup.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "screens/purchase_popups.h"
#include "stations/station.h"

namespace tvx {
class Clip;
class DisplayObject;
}  // namespace tvx

struct DecorationSetup {
    StationSetup station;
    int frame = 0;                     // the host frame (debug lines of the popups)
    int categories = 6;                // category buttons and product layers
    int doneAfterTaps = 5;             // the bar's "done" shows once the taps exceed this
    std::array<int, 7> scrollLimit{};  // 160-pixel steps per category (index 1..6); 0: no arrows
};

class DecorationStation : public Station, public RewardHooks {
public:
    static constexpr double kPanelShown = 0, kPanelHidden = -220;  // x of the bar and the item panel
    static constexpr double kListStart = -500, kScrollStep = 160;
    static constexpr double kSwap = 1, kSlideIn = 2, kScroll = 0.5, kToBox = 2;
    static constexpr int kBlankPage = 7;

    void giveAdReward() override { popups_->giveAdReward(); }
    void doMinigameAnim(int k) override { popups_->doMinigameAnim(k); }

    // What the controls do (public for the automation and tests that drive them by name).
    void categoryPressed(int n);
    void panelDone();
    void scrollDown();
    void scrollUp();
    void itemPressed(int category, int item);
    void barDone();

    void describeFields(nlohmann::json& out) const override;
    PurchasePopups& popups() const { return *popups_; }

protected:
    DecorationStation(const tvx::SymbolDef* def, tvx::Library* lib, DecorationSetup setup);
    void init() override;

private:
    void drawUndecorated();
    void wirePage();
    tvx::Clip& holder() const;
    void swapTo(double barX, double panelX);
    // The open list to y over `seconds`, replacing a move of it still running.
    void moveList(double y, double seconds, std::function<void()> done = {});

    DecorationSetup setup_;
    std::unique_ptr<PurchasePopups> popups_;
    tvx::Clip* body_ = nullptr;
    tvx::Clip* buttons_ = nullptr;
    tvx::Clip* subPanel_ = nullptr;
    tvx::DisplayObject* up_ = nullptr;
    tvx::DisplayObject* down_ = nullptr;
    tvx::DisplayObject* barDone_ = nullptr;
    int categoryTaps_ = 0;
    int openCategory_ = 0;
    int scrollSteps_ = 0;
    bool canScroll_ = true;
    bool finishing_ = false;
    tvx::Handle barTween_, panelTween_, listTween_;
};
