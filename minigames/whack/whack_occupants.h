// What pops out of a whack hole: a witch, goo or a bomb, each a clip with its own timeline. Left alone it
// rises, waits and sinks back, then empties its hole; hit, it plays from "hit" and at the end gives the
// hole back to the game (reactivateHole) before emptying it.
#pragma once
#include "props/scripted_clip.h"

// What an occupant needs of the game it pops up in; the whack game implements it.
class WhackHoles {
public:
    // The hit occupant's hole may take a new occupant.
    virtual void reactivateHole(tvx::Container* hole) = 0;

protected:
    ~WhackHoles() = default;
};

// Frame numbers are those of the artwork: the end of the unhit appearance, then the end of the hit.
// Goo takes the shortest pair: a splat is over quickly. The bomb keeps the longer one so its fizzle and
// puff of smoke can be seen before the hole empties.
class WitchOccupant : public ScriptedClip {
public:
    static constexpr int kUpEnd = 105, kHitEnd = 146;
    WitchOccupant(const tvx::SymbolDef* def, tvx::Library* lib);
};

class GooOccupant : public ScriptedClip {
public:
    static constexpr int kUpEnd = 80, kHitEnd = 99;
    GooOccupant(const tvx::SymbolDef* def, tvx::Library* lib);
};

class BombOccupant : public ScriptedClip {
public:
    static constexpr int kUpEnd = 92, kHitEnd = 122;
    BombOccupant(const tvx::SymbolDef* def, tvx::Library* lib);
};
