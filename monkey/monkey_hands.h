// The monkey's hands: picks and plays one seeded random event at a time on the running game (taps on the
// named controls on screen, presses, moves, releases, drags, swipes, the back key, the app going to the
// background and back, advert dismissals, clock jumps, jumps to any screen, the system ending the app),
// each followed by a few display frames. Everything comes from the one seed, so a run can be replayed.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/random.h"

namespace tvx {
class DisplayObject;
class Runtime;
}  // namespace tvx
struct Platform;

class MonkeyHands {
public:
    // What the hands play on: the current run of the game, which a restart replaces.
    class Game {
    public:
        virtual tvx::Runtime& rt() = 0;
        virtual Platform& platform() = 0;
        // One display frame and the checks after it; false when a check broke or the app asked to exit.
        virtual bool frame() = 0;
        // Ends the app as the system would and starts it again on the same data folder.
        virtual void restart(const char* why) = 0;

    protected:
        ~Game() = default;
    };

    MonkeyHands(Game& game, uint64_t seed);

    // Plays event `index` (counted from 0) and the frames after it.
    void play(uint64_t index);
    // A seed for the game's own random numbers at each start, drawn from the run's seed.
    uint64_t nextSeed();

    // The last events played, oldest first, one line each.
    std::vector<std::string> lastEvents() const { return {log_.begin(), log_.end()}; }
    uint64_t eventsLogged() const { return logged_; }
    // How many of each kind were played, in one line.
    std::string summary() const;

private:
    struct Target {
        tvx::DisplayObject* obj = nullptr;
        tvx::Point at;
    };
    bool chance(double p) { return random_.next() < p; }
    int between(int lo, int hi) { return random_.between(lo, hi); }
    tvx::Point anywhere();
    // A named control on screen that takes the pointer, aimed at its middle; nothing when none shows.
    std::optional<Target> control();
    tvx::Point controlOrAnywhere(double controlChance);
    bool frames(int n);
    // Moves a pressed finger to `to` in `steps` steps, a frame after each.
    bool slide(tvx::Point to, int steps);
    void note(const std::string& what);
    std::string label(const Target& t) const;

    void tap();
    void drag();
    void backKey();
    void appState();
    void clockJump();
    void jump();

    Game& game_;
    tvx::Random random_;
    std::vector<tvx::DisplayObject*> found_;  // reused by control(): no allocation per event
    std::deque<std::string> log_;
    uint64_t index_ = 0, logged_ = 0;
    std::map<std::string, uint64_t> counts_;
};
