// Pictures that draw a part of the order in progress, chosen when they appear: the shelf item a station
// is carrying (a clip inside the station's cursor) and the fruit picked on the fruit station. Each shows
// the frame that draws its thing on its first frame and stays there.
#pragma once
#include <string>

#include "props/scripted_clip.h"

// A screen whose carried-item pictures follow the item it picked last.
class CarryingScreen {
public:
    virtual ~CarryingScreen() = default;
    // The shelf item picked last, or nullptr before any pick.
    virtual const tvx::DisplayObject* carriedItem() const = 0;
};

// Shows frame N for an item named "..._N" of the nearest enclosing CarryingScreen (the screen two levels
// up when the picture sits in the cursor); with no screen or no item yet it only stops.
class CarriedItemPicture : public ScriptedClip {
public:
    CarriedItemPicture(const tvx::SymbolDef* def, tvx::Library* lib);
    // The number after the last "_" of an item's name; 0 when there is none.
    static int itemNumber(const std::string& name);
};

// Shows frame fruitSelected of the screen host, one frame per fruit number.
class ChosenFruitPicture : public ScriptedClip {
public:
    ChosenFruitPicture(const tvx::SymbolDef* def, tvx::Library* lib);
};
