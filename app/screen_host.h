// The screen host: one screen per frame (2 title .. 15 cupcake decoration; 1 and 16 empty), its own
// overlays above every screen, the player's progress and the order in progress, the scaling to the
// device, the back key with the exit question, the rate popup and the pause of the music while the app
// is in the background.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/game_host.h"
#include "runtime/clip.h"
#include "runtime/event.h"
#include "runtime/scope.h"
#include "services/house_ads.h"

class Screen;
class RewardHooks;
class GrownUpGate;

class ScreenHost : public tvx::Clip, public GameHost, public HouseAds {
public:
    static ScreenHost* singleton;
    ScreenHost(const tvx::SymbolDef* def, tvx::Library* lib);
    ~ScreenHost() override;

    // Shows the screen of frame 1..16 (or the label "Empty"); the frame already shown changes nothing.
    // The old screen is left (its scope ends) and a fresh one is built.
    void switchTo(int frame) override;
    void switchTo(const std::string& label) override;
    int frame() const override { return currentFrame(); }
    // The lowest child, when it is a screen.
    Screen* currentScreen() const override;
    // The dispatch rule of the reward hooks: the current screen on frames 3, 6, 9, 10, 12 and 15,
    // otherwise none.
    RewardHooks* rewardScreen() const override;

    void showRatePopUp() override;
    bool rateOffered() override;
    void askGrownUp(std::function<void()> passed) override;
    // The store page that "rate" opens (the setting STOREPAGE), "" when none is configured or it is
    // not a web address: a desktop has no store app for a store-scheme address.
    static std::string storePage();
    void showHouseAdvert(int popup) override { popup == 2 ? showXML2() : showXML(); }
    void scaleAll();
    // Rasterises, on the renderer's workers, the art these host frames' screens show when they open, at
    // the scale the host gives them: a screen that opens later then draws finished in its first frame.
    static void rasteriseAhead(const std::vector<int>& frames);

    tvx::Clip* exitPop = nullptr;
    tvx::Clip* ratePop = nullptr;
    GrownUpGate* gate = nullptr;
    bool pauseMusicHome = false;

    void describeFields(nlohmann::json& out) const override;

protected:
    void childRemoved(tvx::DisplayObject* child) override;

private:
    void initMusic();
    // The screens the route table says may follow the one shown now, ahead of time.
    void rasteriseNextScreens();
    void wirePopups();
    void rate();
    void listenToStage();
    void forget();  // off the stage's listeners, and no longer the singleton
    void keyDown(tvx::Event& e);
    void keyUp(tvx::Event& e);
    void activated();
    void deactivated();
    tvx::Scope scope_;
    // The stage outlives the host in a run, but not while the runtime tears everything down: its
    // listeners are taken off only when it is still there.
    std::weak_ptr<tvx::DisplayObject> stage_;
    std::vector<int> stageListeners_;
    bool inBackground_ = false;
    // Rated in this run: kept apart from the store, so a store that cannot be written does not bring
    // the question back.
    bool rated_ = false;
};
