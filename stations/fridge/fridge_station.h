// The fridge (host frame 4), first station of the cake and cupcake orders: the child opens the door and
// drags five ingredients, one at a time, each onto its own silhouette on the table; the item itself
// follows the finger (there is no cursor), and the fifth placement leads to the dough a second later.
#pragma once
#include <string>

#include "runtime/geometry.h"
#include "stations/station.h"

class FridgeStation : public Station {
public:
    static constexpr int kItemsToPlace = 5;
    static constexpr double kForwardDelay = 1;

    FridgeStation(const tvx::SymbolDef* def, tvx::Library* lib);

    // What the controls do: the press on the closed door, the press on an item of the shelf.
    void openFridge();
    void pick(tvx::DisplayObject& item);

    bool isOpen() const { return open_; }
    int currentStepNr() const { return placed_; }

    void describeFields(nlohmann::json& out) const override;

protected:
    void init() override;
    void update() override;

private:
    // The item "drag_<suffix>" goes to the place "drop_<suffix>".
    static std::string suffixOf(const std::string& name, const std::string& prefix);
    void offerItems();
    void holdItems();
    void place(tvx::DisplayObject& item, tvx::Clip& spot);

    tvx::Clip* fridgeDoor_ = nullptr;
    tvx::DisplayObject* doorOpen_ = nullptr;
    tvx::Clip* dragableObjects_ = nullptr;
    tvx::Clip* dropZones_ = nullptr;
    tvx::DisplayObject* hintDoor_ = nullptr;
    tvx::DisplayObject* hint_ = nullptr;

    bool open_ = false;
    int placed_ = 0;
    tvx::DisplayObject* dragged_ = nullptr;
    tvx::Point grabOffset_;  // item position minus the finger, in the item's parent's coordinates
    tvx::Handle test_;
};
