// The body animations of the counter's four customers: a walking segment from the label "mers", a
// waiting segment from "idle", and, once the order is back, the happy hop holding the box from "joy"
// and the happy walk with it from "carry". Each loops on its own until the counter plays another.
#pragma once
#include "props/scripted_clip.h"

namespace tvx {
class Library;
}

struct CustomerLoops {
    int walkEnd;   // last frame of the walk; the wait starts on the next one
    int idleEnd;   // last frame of the wait; the happy hop starts on the next one
    int joyEnd;    // last frame of the happy hop; the happy walk starts on the next one
    int carryEnd;  // last frame of the happy walk, the clip's last frame
};

// The happy segments are as long for every figure (tools/station_art/counter_people.py).
inline constexpr int kJoyFrames = 31, kCarryFrames = 25;
constexpr CustomerLoops customerLoops(int walkEnd, int idleEnd) {
    return {walkEnd, idleEnd, idleEnd + kJoyFrames, idleEnd + kJoyFrames + kCarryFrames};
}

// By figure 1 to 4.
inline constexpr CustomerLoops kCustomerLoops[] = {customerLoops(22, 292), customerLoops(27, 323),
                                                   customerLoops(29, 253), customerLoops(43, 240)};

template <int Kind>
class CustomerBody : public ScriptedClip {
    static_assert(Kind >= 1 && Kind <= 4, "the counter has four customers");

public:
    static constexpr CustomerLoops loops = kCustomerLoops[Kind - 1];
    CustomerBody(const tvx::SymbolDef* def, tvx::Library* lib)
        : ScriptedClip(def, lib,
                       {on({loops.walkEnd}, {act::playFrom("mers")}), on({loops.idleEnd}, {act::playFrom("idle")}),
                        on({loops.joyEnd}, {act::playFrom("joy")}), on({loops.carryEnd}, {act::playFrom("carry")})}) {
        // The figure blinks and waves late in its loops: those pictures are built with it, not as it plays.
        buildEveryFrameAhead();
    }
};
