// The two clips of the dough station's artwork that hand over to code: the bowl animation, which stops
// after each ingredient's stretch and tells the station, and the cursor that carries the ingredients.
#pragma once
#include "props/scripted_clip.h"

// Frame 1 is the empty bowl; stretch k (1 to 6) is ingredient k going in. It stops at the end of each
// stretch, calling DoughStation::EndAnimation after the first five and DoughStation::EndLevel after the sixth.
class DoughBowlAnimation : public ScriptedClip {
public:
    static constexpr int kLastFrame = 219;
    DoughBowlAnimation(const tvx::SymbolDef* def, tvx::Library* lib);
};

// Frame 1 shows nothing, frame n + 1 ingredient n; it waits on frame 1. Its child "item_4_2" is the egg,
// placed by a motion: tilted on frame 5 (the first egg, ready to crack on the rim), upright on frame 6.
class DoughCursor : public ScriptedClip {
public:
    static constexpr double kEggTilt = -34;  // degrees, anticlockwise on screen
    static constexpr double kEggShift = 0.75;
    DoughCursor(const tvx::SymbolDef* def, tvx::Library* lib);
};
