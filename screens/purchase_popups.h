// The purchase popup, the earn-coins offer and the minigame picker that the level map and five stations
// carry, with the two reward hooks behind them. One unit for all six screens: each screen owns one and
// hands it its own constants (price, flag list, picture, counter target, what a purchase frees).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/progress.h"
#include "runtime/geometry.h"

class Screen;

namespace tvx {
class Clip;
class Container;
class DisplayObject;
class TextField;
}  // namespace tvx

// Price of one fruit, decoration or box colour at the stations.
inline constexpr int kFruitCost = 40;

namespace coins {
// Where the coin flights of each screen land: on its coin counter.
inline constexpr tvx::Point kCounterTopLeft{179, 65};      // level map, fruit station
inline constexpr tvx::Point kCounterDecoration{717, 246};  // cake, donut and cupcake decoration
inline constexpr tvx::Point kCounterBoxing{713, 165};      // boxing station
// Where they start: the video reward, and the end of minigames 1 to 4.
inline constexpr tvx::Point kVideoRewardStart{556, 640};
inline constexpr tvx::Point kMinigameStart[] = {{304, 417}, {556, 417}, {304, 640}, {556, 640}};
inline constexpr double kVideoReward = 20, kMinigameLaunch = 10;
inline constexpr double kVideoRewardDelay = 0.5;
}  // namespace coins

struct PopupConfig {
    int frame = 0;                                   // the screen's host frame, for its debug lines
    std::function<int(int n)> price;                 // coins that thing n costs
    std::vector<double> Progress::*flags = nullptr;  // &Progress::unlockedLevelsArray or &Progress::unlockArray
    std::string picture;                             // child of "buyPop" that shows frame n: "form", "fruct"
    tvx::Point counterTarget;                        // where this screen's coin flights land
    std::function<void(int n)> unlocked;             // makes thing n available once it is bought
};

// The first descendant of that name, nearest levels first (art may wrap a control in a card clip).
tvx::DisplayObject* findNamed(const tvx::Container& in, const std::string& name);

class PurchasePopups {
public:
    // Finds "buyPop", "choosePop", "minigPop" (with their controls, which may sit at any depth inside
    // them) and "coin_txt" on the screen, wires the controls, closes all three popups and shows the coin
    // total. A missing popup or control is a tvx::LayoutError. Call it from the screen's constructor;
    // the unit must not outlive the screen.
    PurchasePopups(Screen& screen, PopupConfig config);
    PurchasePopups(const PurchasePopups&) = delete;
    PurchasePopups& operator=(const PurchasePopups&) = delete;

    // Opens the purchase popup for thing n: its picture on frame n, its price shown. An n that names
    // no flag is refused with a debug line.
    void open(int n);
    // The same for a pressed lock or level button, n taken from its name ("lock_12" gives 12).
    void openFor(const tvx::DisplayObject& pressed);
    // The number between the first "_" and the next one (or the end): "lvl_3" 3, "sub_2_5" 2; 0 if none.
    static int numberIn(const std::string& name);

    // Opens the minigame picker straight away (the level map's gift button).
    void openMinigamePicker();

    // The reward hooks of the screen.
    void giveAdReward();
    void doMinigameAnim(int k);

    // Shows the coin total in the screen's "coin_txt".
    void showCoins() const;
    int currentUnlock() const { return currentUnlock_; }

    tvx::Clip& buyPop() const { return *buyPop_; }
    tvx::Clip& choosePop() const { return *choosePop_; }
    tvx::Clip& minigPop() const { return *minigPop_; }

    // A success action for the stations: hides "lock_" + n in the container that `container` gives at
    // the time of the purchase (nothing when it gives none or holds no such lock).
    static std::function<void(int n)> hideLockIn(std::function<tvx::Container*()> container);
    // "coin_txt" of a screen shows the coin total (nothing when it has none), and the sign beside it while
    // saves fail.
    static void showCoinsOn(const tvx::Container& screen);

private:
    void setUpPopup(tvx::Clip& pop);
    void buy();
    void toMinigames();
    void watchVideo();
    void launch(int k);
    bool validFlag(int n) const;

    Screen& screen_;
    PopupConfig config_;
    tvx::Clip* buyPop_ = nullptr;
    tvx::Clip* choosePop_ = nullptr;
    tvx::Clip* minigPop_ = nullptr;
    tvx::Clip* picture_ = nullptr;
    tvx::TextField* price_ = nullptr;  // optional: a station's popup may show no price
    int currentUnlock_ = 0;
};
