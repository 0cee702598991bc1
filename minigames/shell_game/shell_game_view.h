// The shell game's view: drives the game clip through one game. It opens the game panel, creates the pans,
// hides the level's item, runs the shuffle swap by swap, takes the presses on the pans and moves on to the
// next level or to the end.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "minigames/shell_game/model_view_controller.h"

class Pan;

namespace tvx {
class Clip;
class DisplayObject;
class Library;
class Random;
class Scope;
class TextField;
}  // namespace tvx

namespace shellgame {

class PanSwap;
class ShellGameData;
class ShellGameModel;

class ShellGameView : public View {
public:
    static constexpr const char* kGameEndedEvent = "GameEnded";
    static constexpr double kArcHeight = 50;      // k of every swap
    static constexpr double kShuffleSeconds = 3;  // a level's shuffle takes this long, unless swaps get too quick
    static constexpr double kQuickestSwap = 0.3;  // seconds
    static constexpr double kWonPause = 2;        // seconds between a found item and the next level
    static constexpr int kPansAboveTheRow = 7;    // topmost children of the game clip that stay over the pans

    // Listens to the model's events and to the shared data's "loop_move". Throws tvx::LayoutError when
    // the game clip lacks "playButton", "levelTxt" or "scoreTxt".
    ShellGameView(tvx::Clip& gameClip, ShellGameModel& model, ShellGameData& data, PanSwap& util, tvx::Scope& scope,
                  tvx::Library& library, tvx::Random& random);
    ~ShellGameView();

    int currentLoopNumber = 0;  // swaps of the current level
    int clickNumber = 0;        // presses in the current level
    bool isCreatPans = true;    // the pans are still to be created

    bool pansListening() const { return !panListeners_.empty(); }
    // Seconds of each swap of the current level's shuffle.
    double swapTime() const;

private:
    ShellGameModel& model() const;
    void onPanel();
    void showGamePanel();
    void createPans();
    void hideItems();
    void putItem(Pan& pan);
    void onStartSwap();
    void swap();
    void onLoopMove();
    void startListening();
    void stopListening();
    void pressed(Pan& pan);
    void released(Pan& pan);
    void fingerLifted();
    void levelWon();
    void nextLevel();
    void levelFailed();
    void showNumbers();

    tvx::Clip& clip_;
    ShellGameData& data_;
    PanSwap& util_;
    tvx::Scope& scope_;
    tvx::Library& library_;
    tvx::Random& random_;
    tvx::DisplayObject* playButton_;
    tvx::TextField* levelTxt_;
    tvx::TextField* scoreTxt_;
    struct PanListeners {
        Pan* pan;
        int down;
    };
    std::vector<PanListeners> panListeners_;
    // A press on a pan is decided when the finger lifts, wherever it lifts: the stage hears every release.
    Pan* pressedPan_ = nullptr;
    std::weak_ptr<tvx::DisplayObject> stage_;
    int releaseListener_ = 0;
};

}  // namespace shellgame
