#include "minigames/whack/whack_occupants.h"

namespace {

// The call to the game comes before the hole empties: emptying the hole takes the occupant away.
ScriptedClip::Action giveHoleBack() {
    return act::with<WhackHoles>([](WhackHoles& game, ScriptedClip& clip) { game.reactivateHole(clip.parent()); },
                                 "the whack game");
}

ScriptedClip::Step upEnd(int frame) { return on({frame}, {act::stop(), act::holderTo(1)}); }
ScriptedClip::Step hitEnd(int frame) { return on({frame}, {act::stop(), giveHoleBack(), act::holderTo(1)}); }

// An occupant is all timeline and scripts: its hole keeps it when it sinks and shows it again rewound, so
// a game of many appearances builds each kind once per hole.

}  // namespace

WitchOccupant::WitchOccupant(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {upEnd(kUpEnd), hitEnd(kHitEnd)}) {
    rewindsAsBuilt();
}

GooOccupant::GooOccupant(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {upEnd(kUpEnd), hitEnd(kHitEnd)}) {
    rewindsAsBuilt();
}

BombOccupant::BombOccupant(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {upEnd(kUpEnd), hitEnd(kHitEnd)}) {
    rewindsAsBuilt();
}
