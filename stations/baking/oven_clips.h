// The baking station's layout clips that rest on frames of their own: the oven door, the oven timer, the
// heat glow and the dough pouring into a tin. Each is declared by its frame scripts; the station only
// moves them to the frames its steps name.
#pragma once
#include "props/scripted_clip.h"

// Frame 1 open, closing from frame 2 to the frame before "Open", opening from "Open" to the frame before
// the last, the last frame closed. Each of those ends is a rest. Asked to open while it stands open, the
// door stays open instead of slamming shut to swing open again.
class OvenDoor : public ScriptedClip {
public:
    OvenDoor(const tvx::SymbolDef* def, tvx::Library* lib);

private:
    bool open_ = false;
};

// The oven timer: waits on frame 1, and stands still on its last frame when it runs out (the burn).
class OvenTimer : public ScriptedClip {
public:
    OvenTimer(const tvx::SymbolDef* def, tvx::Library* lib);
};

// The heat coil: frame 1 cold; from frame 2 (label "glow") a glow that loops until it is sent back to 1.
class OvenHeat : public ScriptedClip {
public:
    OvenHeat(const tvx::SymbolDef* def, tvx::Library* lib);
};

// The dough pouring into a tin: rests on frame 1 (empty) and on its last frame (filled).
class TinPour : public ScriptedClip {
public:
    TinPour(const tvx::SymbolDef* def, tvx::Library* lib);
};
