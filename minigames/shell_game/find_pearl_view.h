// The shell game's view: drives the game clip through one game. It opens the game panel, creates the pans,
// hides the level's item, runs the shuffle swap by swap, takes the presses on the pans and moves on to the
// next level or to the end.
#pragma once
#include <string>
#include <vector>

#include "minigames/shell_game/mvc.h"

class Shell;

namespace tvx {
class Clip;
class DisplayObject;
class Library;
class Random;
class Scope;
class TextField;
}  // namespace tvx

namespace shellgame {

class CreatUtil;
class DataManager;
class FindPearlModel;

class FindPearlView : public View {
public:
    static constexpr const char* kGameEndedEvent = "GameEnded";
    static constexpr double kArcHeight = 50;       // k of every swap
    static constexpr double kShuffleSeconds = 3;   // a level's shuffle takes this long, unless swaps get too quick
    static constexpr double kQuickestSwap = 0.3;   // seconds
    static constexpr double kWonPause = 2;         // seconds between a found item and the next level
    static constexpr int kPansAboveTheRow = 7;     // topmost children of the game clip that stay over the pans

    // Listens to the model's events and to the shared data's "loop_move". Throws tvx::LayoutError when
    // the game clip lacks "playButton", "levelTxt" or "scoreTxt".
    FindPearlView(tvx::Clip& gameClip, FindPearlModel& model, DataManager& data, CreatUtil& util, tvx::Scope& scope,
                  tvx::Library& library, tvx::Random& random);
    ~FindPearlView();

    int currentLoopNumber = 0;  // swaps of the current level
    int clickNumber = 0;        // presses in the current level
    bool isCreatPans = true;    // the pans are still to be created

    bool pansListening() const { return !panListeners_.empty(); }
    // Seconds of each swap of the current level's shuffle.
    double swapTime() const;

private:
    FindPearlModel& model() const;
    void onPanel();
    void showGamePanel();
    void createPans();
    void hideItems();
    void putItem(Shell& pan);
    void onStartSwap();
    void swap();
    void onLoopMove();
    void startListening();
    void stopListening();
    void pressed(Shell& pan);
    void released(Shell& pan);
    void levelWon();
    void nextLevel();
    void levelFailed();
    void showNumbers();

    tvx::Clip& clip_;
    DataManager& data_;
    CreatUtil& util_;
    tvx::Scope& scope_;
    tvx::Library& library_;
    tvx::Random& random_;
    tvx::DisplayObject* playButton_;
    tvx::TextField* levelTxt_;
    tvx::TextField* scoreTxt_;
    struct PanListeners {
        Shell* pan;
        int down, up;
    };
    std::vector<PanListeners> panListeners_;
};

}  // namespace shellgame
