// The mixing station (host frame 7): a shelf of flavours slides in, the child brings one of them to the
// bowl, the mixer swirls it with the chosen fruit, and the order goes on to baking or frying.
#pragma once
#include <memory>
#include <vector>

#include "props/order_pictures.h"
#include "stations/carry.h"
#include "stations/sliding_shelf.h"
#include "stations/station.h"

class MixingStation : public Station, public CarryingScreen {
public:
    static constexpr double kShelfSlideIn = 2, kShelfStep = 500, kShelfStepTime = 1;
    static constexpr double kFruitSoundDelay = 6, kForwardDelay = 1;

    MixingStation(const tvx::SymbolDef* def, tvx::Library* lib)
        : Station(def, lib, StationSetup{"MixingStation", "Mix", true, true, 0.5, frames::Title, false, Leg::Mixing}) {
        start();
    }

    // Called by the mixing animation on its last frame: the order goes on a second later.
    void endAnimation();

    const tvx::DisplayObject* carriedItem() const override { return currentItem; }
    void describeFields(nlohmann::json& out) const override;

    // Read by the clips of the layout.
    int fruitSelected = 0;
    tvx::DisplayObject* currentItem = nullptr;

    tvx::DisplayObject* dropZone = nullptr;
    tvx::Clip* mainAnim = nullptr;
    tvx::Clip* itemContainer = nullptr;

protected:
    void init() override;
    void update() override;

private:
    void pick(tvx::DisplayObject& item);
    void drop();

    std::unique_ptr<Cursor> cursor_;
    tvx::DisplayObject* hint_ = nullptr;
    std::vector<tvx::DisplayObject*> items_;
    std::unique_ptr<SlidingShelf> shelf_;
    tvx::Handle test_;
    bool forwardAsked_ = false;
};
