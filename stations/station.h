// What every station screen shares: the start-up sequence, the per-frame update, the hidden end popup and
// balloons, the two ways of leaving (forward by the route table, home after an interstitial advert), and
// small helpers for controls that react to a press. Each station is a subclass that gives its constants in
// a StationSetup and its own set-up in init().
#pragma once
#include <functional>
#include <string>

#include "core/screen.h"
#include "runtime/scheduler.h"
#include "stations/route.h"

class GameHost;

struct StationSetup {
    std::string screenClass;     // "FridgeStation", "DoughStation", ...
    std::string analyticsName;   // the screen view: "Fridge", "Level2", ...
    bool withRecipe = true;      // the recipe number follows the analytics name ("Fridge3")
    bool perFrameUpdate = true;  // update() runs on every display frame
    double sparkleVolume = 0.5;  // volume of the registered "Sparkle" while this station is shown
    int homeFrame = 0;           // where "home" leads (frames::Title or LevelMap); 0: no home button
    bool banner = false;         // the bottom banner is asked for on start
    Leg leg = Leg::Dough;        // the row of the route table this station leaves by
};

class Station : public Screen {
public:
    std::string screenClass() const override { return setup_.screenClass; }

    // The home button: an interstitial advert, no more per-frame update, then the title or the level map.
    // The order state is left as it is.
    void handleNewHome();

    const StationSetup& setup() const { return setup_; }

protected:
    Station(const tvx::SymbolDef* def, tvx::Library* lib, StationSetup setup);

    // The start-up sequence, in its order: own timeline stopped on frame 1, init(), the per-frame update,
    // the "Sparkle" volume, the progress reloaded, the music button, the screen view, the home button,
    // the banner. Call it as the last statement of the subclass's constructor, so that init() is the
    // subclass's own.
    void start();
    virtual void init() = 0;
    virtual void update() {}

    // Forward: no more per-frame update, and the host shows the next screen of the route (a station the
    // recipe's route does not lead on from stays, with a debug line).
    void goForward();
    // The same after a delay on this screen's scope, so leaving first cancels it.
    void goForwardAfter(double seconds);

    // "endPop" hidden, "endBalloons" stopped and hidden, where the screen has them; neither is ever shown.
    void hideEndPopup();

    // The screen host; a station never runs without one.
    static GameHost& host();
    static int recipe();

    // A registered sound, played now or after a delay on this screen's scope.
    static void playSound(const std::string& name);
    void playSoundAfter(double seconds, const std::string& name);

private:
    StationSetup setup_;
    tvx::Handle update_;
};

// Controls that react to a press (pointer down, not a click): a new press handler replaces the old one.
void onPress(tvx::DisplayObject& control, std::function<void()> fn);
void offPress(tvx::DisplayObject& control);
bool pressable(const tvx::DisplayObject& control);
