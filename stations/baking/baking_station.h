// The baking station (host frame 8): the recipe's tin from a sliding shelf onto the table, the dough
// poured into it, the filled tin into the oven, the door closed, the oven switched on and off again in
// time. Switched off before the timer runs out the cake is baked and the order goes on to the cake or
// cupcake decoration; too late it burns, and the oven part starts over with the raw tin still inside.
#pragma once
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "runtime/scheduler.h"
#include "stations/carry.h"
#include "stations/station.h"

class BakingStation : public Station {
public:
    BakingStation(const tvx::SymbolDef* def, tvx::Library* lib)
        : Station(def, lib, StationSetup{"BakingStation", "Bake", true, true, 0.5, frames::Title, false, Leg::Baking}) {
        start();
    }

    // Seconds from "On" until "Off" may be pressed, and the waits after the pouring, a good bake and a burn.
    static constexpr double kShelfSlide = 2, kDoughAfter = 1, kPouring = 4, kWarningAfter = 3.5, kBakedLeave = 2,
                            kBurnedRestart = 3;
    static constexpr double kTaviIn = 870, kTaviOut = -1000, kDoughX = 211;
    static constexpr int kEmptyFrame = 11;  // "body" and "bakeCake" show nothing

    // What the oven is doing, for automation and tests.
    enum class Oven { Empty, Loaded, Closed, Heating, Warned, Baked, Burned };

    // The phase of the carry: 1 the empty tin, 2 the dough, 3 the filled tin.
    int currentStepNr = 1;
    // An item is on the cursor and its target test runs.
    bool stepActive = false;
    tvx::DisplayObject* currentHitZone = nullptr;  // the cursor's "hitZone"
    tvx::Clip* cupContainer = nullptr;             // "body", the tin on the table
    tvx::Clip* tavi = nullptr;                     // the shelf of tins
    tvx::Clip* bakeCake = nullptr;                 // the tin in the oven

    Oven oven() const { return oven_; }
    // The step the child is asked for next: 1 tin, 2 dough, 3 filled tin, 4 door, 5 "On", 6 "Off", 7 none.
    int currentStep() const;

    // The frames by product kind of the recipe being played.
    static int shelfTinFrame(int recipe);    // "tava_1", "body" and "bakeCake"
    static int emptyTinCursor(int recipe);   // the cursor carrying the empty tin
    static int filledTinCursor(int recipe);  // the cursor carrying the filled tin
    static constexpr int kDoughCursor = 10;

    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;
    void update() override;

private:
    void shelfArrived();
    void takeTin();
    void tinOnTable();
    void bringDough();
    void takeDough();
    void doughPoured();
    void filledTinReady();
    void takeFilledTin();
    void tinInOven();
    void closeDoor();
    void switchOn();
    void warning();
    void switchOff();
    void restartOven();

    std::optional<Cursor> cursor_;
    tvx::Clip* tava_ = nullptr;
    tvx::DisplayObject* aluat_ = nullptr;
    tvx::DisplayObject* dropZone_ = nullptr;
    tvx::Clip* door_ = nullptr;
    tvx::DisplayObject* on_ = nullptr;
    tvx::DisplayObject* off_ = nullptr;
    tvx::Clip* icon_ = nullptr;
    tvx::Clip* heat_ = nullptr;
    tvx::DisplayObject* burned_ = nullptr;
    tvx::Clip* hintTava_ = nullptr;
    tvx::DisplayObject* hints_[5] = {};  // index 1 to 4: "hint_1" to "hint_4"
    tvx::Handle shelfTween_;
    bool tinTaken_ = false;
    Oven oven_ = Oven::Empty;
};
