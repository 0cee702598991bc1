// The whack minigame: witches, goo and bombs pop out of seven garden holes and the child taps them.
// Witches earn time, bombs cost time, goo splashes the screen; the game ends when the time bar is empty.
// At its end, or on "home" at any time, it asks the screen below for game 3's coin flight, once, and goes.
#pragma once
#include <array>
#include <string>

#include "core/screen.h"
#include "minigames/whack/whack_occupants.h"
#include "runtime/scheduler.h"

namespace tvx {
class Container;
class Library;
}  // namespace tvx

class WhackGame : public Screen, public WhackHoles {
public:
    static constexpr int kHoles = 7;
    static constexpr int kGameNumber = 3;
    static constexpr double kStartDelay = 3;  // seconds before the first frame of play
    static constexpr double kOverlayDelay = 1;
    static constexpr double kCloseDelay = 2;
    static constexpr int kBonusEvery = 5;  // witches per bonus
    static constexpr int kBonusTicks = 5;
    static constexpr int kPenaltyTicks = 5;
    static constexpr int kLowTime = 10;  // ticks left at which the warning shows

    // Hole frames: what stands in a hole.
    enum Occupant { kEmpty = 1, kWitch = 2, kGoo = 3, kBomb = 4 };

    WhackGame(const tvx::SymbolDef* def, tvx::Library* lib);
    std::string screenClass() const override { return "WhackGame"; }

    // An occupant's hit animation is over: its hole takes presses again.
    void reactivateHole(tvx::Container* hole) override;
    // Asks for the coin flight and takes the game off the screen; only the first call does anything.
    void closeGame();

    int totalTime = 40;
    int currentTime = 0;
    int stepTime = 0;
    int spawnCooldown = 30;
    int currentCooldown = 0;
    int currentWitchC = 0;
    bool firstShow = false;
    bool playOnceF = false;

    bool running() const { return update_.active(); }
    bool listening(int hole) const;  // hole 1..7
    void describeFields(nlohmann::json& out) const override;

    // Binds the layout's classes and puts the game behind the picker's tile 3.
    static void registerGame(tvx::Library& library);

protected:
    // The holes are stopped and moved by code: every occupant they can show is planned as well.
    void planLaterArt() override;

private:
    struct Hole {
        tvx::Clip* clip = nullptr;
        int listener = 0;
    };

    void listen(int hole);
    void eachFrame();
    void tick();
    void spawn();
    void press(int hole);
    void timeUp();

    std::array<Hole, kHoles + 1> holes_{};  // index 0 unused
    tvx::Clip* mask_ = nullptr;
    tvx::Clip* timeEnd_ = nullptr;
    tvx::Clip* timeAnim_ = nullptr;
    tvx::Clip* goo_ = nullptr;
    tvx::Clip* out_ = nullptr;
    tvx::Handle update_;
    bool closed_ = false;
};
