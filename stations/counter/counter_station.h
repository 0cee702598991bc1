// The customer counter (host frame 11) opens and closes every order of a level: a customer walks in
// with a wish drawn in a speech bubble, and a press on the customer sends the order to its first
// station. An order back from boxing comes into the customer's hands: the finished box held up, the
// product the child made shown in the bubble, a beaming face, hearts and a happy sound; a second later it
// is paid, the customer walks out happily and the next one comes in. Every bake pleases: nothing is
// compared with the wish. After the third customer the level bonus is paid and the level map follows.
#pragma once
#include <vector>

#include "stations/station.h"

namespace tvx {
class TextField;
}

class CounterStation : public Station {
public:
    CounterStation(const tvx::SymbolDef* def, tvx::Library* lib)
        : Station(
              def, lib,
              StationSetup{"CounterStation", "Kitchen", true, false, 0.2, frames::LevelMap, true, Leg::CounterPress}) {
        start();
    }

    static constexpr int kCustomersPerLevel = 3;
    static constexpr int kFigures = 4;
    static constexpr double kStandX = 400, kEnterX = 1021, kLeaveX = -300;
    static constexpr double kWalkSeconds = 2, kServeDelay = 1, kLevelEndDelay = 4, kCoinSeconds = 0.6;
    // After the order is back: the product pops up in the bubble, then the hearts and the happy sound.
    static constexpr double kPopSeconds = 0.3, kHeartsDelay = 0.2;

    // Coins for one served order (a third of the host's pay table `winArray`) and the bonus after the
    // third customer, which is a table of its own and not three payments; 0 for a recipe outside 1..9.
    static int servePayment(int recipe);
    static int levelBonus(int recipe);

    // Where the customer is in its visit, for testers.
    enum class Visit { WalkingIn, Waiting, OrderBack, WalkingOut, LevelOver };

    int bodyMode = 1;                 // 1 cake, 2 donut, 3 cupcake: the bubble's frame
    tvx::Clip* thisChar = nullptr;    // "chars", the customer figures
    tvx::Clip* cakeBody = nullptr;    // the product drawn in the bubble
    tvx::TextField* cTxtH = nullptr;  // customers still to serve

    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;

private:
    tvx::Clip& bubble() const;
    tvx::Clip& figure() const;  // the body animation of the figure shown
    tvx::Clip* hearts() const;  // the hearts over the customer, when the layout has them
    void showTapHint(bool shown);
    void showRemaining();
    void showCoins();

    void callCustomer();  // a new figure and a new wish
    std::vector<int> newAsk();
    // The bubble's product drawn with these picks: the wish, or the product made once it is back.
    void drawInBubble(const std::vector<int>& picks);
    void beam();
    void walkIn();
    void showIdle();
    void serve();
    void nextCustomer();
    void endLevel();

    Visit visit_ = Visit::WalkingIn;
};
