// The frying station, host frame 13, for the donut recipes: switch the fryer on, carry the tray of raw
// donuts into the oil, start the frying, wait while the donuts turn golden, stop, lift them out onto the
// tray; then on to the donut decoration. Nothing can go wrong here and nothing is chosen: the recipe only
// picks which of the three donut kinds the pictures show.
#pragma once
#include <array>
#include <optional>

#include "stations/carry.h"
#include "stations/station.h"

class FryingStation : public Station {
public:
    // The carry target, kept in currentStepNr: the oil, then the tray's spot.
    static constexpr int kToOil = 3, kToTray = 4;
    // Seconds from the drop into the oil until "onB" answers; from the press on "onB" until the donuts are
    // half fried, fried, and "offB" answers; from the donuts' return to the tray until the next screen.
    static constexpr double kOnDelay = 2, kHalfFried = 4, kFried = 8, kOffDelay = 10, kLeaveDelay = 4;

    enum class Phase { SwitchOff, FryerOn, CarryingRaw, InOil, Frying, FriedInOil, CarryingFried, Done };

    FryingStation(const tvx::SymbolDef* def, tvx::Library* lib)
        : Station(def, lib,
                  StationSetup{"FryingStation", "Level3", false, true, 0.2, frames::LevelMap, true, Leg::Frying}) {
        start();
    }

    Phase phase() const { return phase_; }
    static const char* phaseName(Phase p);
    // True while a carry runs: the cursor shows the carried item and is tested against the target.
    bool stepActive() const { return cursor_ && cursor_->carrying(); }
    int currentStepNr = kToOil;

    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;
    void update() override;

private:
    void switchOn();
    void takeTray();
    void trayInOil();
    void startFrying();
    void stopFrying();
    void takeDonuts();
    void donutsOnTray();
    void showHint(int n);
    void hideHint(int n);
    // The first child of a holder clip, the one whose frames show the donuts' state.
    tvx::Clip& inner(tvx::Clip& holder) const;

    Phase phase_ = Phase::SwitchOff;
    std::optional<Cursor> cursor_;
    tvx::Clip* switch_ = nullptr;
    tvx::Clip* bubbling_ = nullptr;
    tvx::Clip* tray_ = nullptr;
    tvx::Clip* trayDonuts_ = nullptr;
    tvx::Clip* inOil_ = nullptr;
    tvx::Clip* oilDonuts_ = nullptr;
    tvx::Clip* timer_ = nullptr;
    tvx::DisplayObject* dropZone_ = nullptr;
    tvx::DisplayObject* spot_ = nullptr;
    tvx::DisplayObject* onB_ = nullptr;
    tvx::DisplayObject* offB_ = nullptr;
    std::array<tvx::Clip*, 5> hints_{};
};
