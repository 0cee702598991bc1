// The shooting gallery: two rows of items glide across a fairground stall, a cannon follows the child's
// finger and every press fires a ball at the pressed point. Clocks give extra time; the game ends when the
// time bar runs out, asking the screen below for the coin flight of game 4, and then takes itself off.
#pragma once
#include <string>
#include <vector>

#include "core/screen.h"
#include "runtime/scheduler.h"

namespace tvx {
class Library;
}

class ShootingGallery : public Screen {
public:
    static constexpr int kGameNumber = 4;
    static constexpr int kFramesPerTick = 30;  // a tick when stepTime exceeds it
    static constexpr int kClockBonus = 10;     // ticks a clock hit adds
    static constexpr int kLowTime = 10;        // ticks left from which the warning shows
    static constexpr double kStep = 5;         // pixels per display frame of both rows
    static constexpr double kTopLimit = -135, kBotLimit = 1400;
    static constexpr double kFlightSeconds = 1;
    static constexpr double kOverlayDelay = 1, kCloseDelay = 2;
    static constexpr int kClockFrame = 4;

    ShootingGallery(const tvx::SymbolDef* def, tvx::Library* lib);
    std::string screenClass() const override { return "ShootingGallery"; }

    int totalTime = 40;
    int currentTime = 0;
    int stepTime = 0;
    int spawnCooldown = 60;
    int currentCooldown = 0;
    bool canShoot = true;
    bool playOnceF = false;

    // A press at a stage point; fires when no ball is in flight and the time is not up.
    void press(tvx::Point stagePoint);
    // The closing step: the coin flight of game 4, then nothing of the game runs any more. Runs once.
    void close();
    bool running() const { return running_; }
    bool closed() const { return closed_; }

    tvx::Container& topRow() const { return *top_; }
    tvx::Container& botRow() const { return *bot_; }

    void describeFields(nlohmann::json& out) const override;

    // Binds the game's classes and puts it behind the picker's tile 4.
    static void registerGame(tvx::Library& library);

protected:
    void planLaterArt() override;

private:
    void eachFrame();
    void tick();
    void timeUp();
    void spawn();
    void moveRows();
    void aim(tvx::Point local);
    void land();
    void hit(tvx::Clip& item, bool upper);
    tvx::Clip* firingAnimation() const;

    tvx::Container* top_ = nullptr;
    tvx::Container* bot_ = nullptr;
    tvx::Container* ballC_ = nullptr;
    tvx::Clip* canon_ = nullptr;
    tvx::DisplayObject* mouseC_ = nullptr;
    tvx::DisplayObject* mask_ = nullptr;
    tvx::Clip* timeEnd_ = nullptr;
    tvx::Clip* timeAnim_ = nullptr;
    tvx::Clip* outi_ = nullptr;
    std::shared_ptr<tvx::DisplayObject> ball_;
    // The rows' items as moveRows steps them, kept between frames so the copy takes no heap memory.
    std::vector<std::shared_ptr<tvx::DisplayObject>> stepping_;
    // The items of each row, built with the game with every kind's content, and used again once they have
    // left the row (scrolled out or hit): a spawn takes no heap memory. A row that needs more grows its pool.
    using Pool = std::vector<std::shared_ptr<tvx::Clip>>;
    Pool upperPool_, lowerPool_;
    std::shared_ptr<tvx::Clip> freeItem(Pool& pool, const char* symbol);
    std::shared_ptr<tvx::Clip> newItem(Pool& pool, const char* symbol);
    void place(const std::shared_ptr<tvx::Clip>& item, tvx::Container& row, const tvx::DisplayObject& at,
               int runningFrame);
    tvx::Handle update_;
    int pressListener_ = 0;
    bool running_ = true;
    bool closed_ = false;
};
