// The dough station (class DoughStation, host frame 5): six ingredients go into the bowl one at a time and in a
// fixed order, each playing its own stretch of the bowl animation; after the sixth the fruit choice follows.
#pragma once
#include <array>
#include <optional>

#include "stations/carry.h"
#include "stations/station.h"

class DoughStation : public Station {
public:
    static constexpr int kIngredients = 6;

    DoughStation(const tvx::SymbolDef* def, tvx::Library* lib);

    // Called by the bowl animation when stretches 1 to 5 end: the used ingredient goes back on the table
    // (the two eggs stay gone) and the next one is offered.
    void EndAnimation();
    // Called by the bowl animation when the sixth stretch ends: the milk goes back, and a second later
    // the fruit choice.
    void EndLevel();

    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;
    void update() override;

private:
    void pick();
    void intoBowl();
    tvx::Clip& ingredient(int n) const { return *items_[n]; }
    void showHint(tvx::DisplayObject* hint);

    std::optional<Cursor> cursor_;
    std::array<tvx::Clip*, kIngredients + 1> items_{};  // index 0 unused
    int currentStep = 1;                                // the ingredient now due
    int currentItem = 0;                                // the ingredient last picked
    tvx::DisplayObject* currentHint = nullptr;
    tvx::DisplayObject* mainHint = nullptr;
    tvx::DisplayObject* dropZone = nullptr;
    tvx::Clip* mainAnim = nullptr;
    bool finished_ = false;
};
