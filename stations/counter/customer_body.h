// The body animations of the counter's four customers: a walking segment from the label "mers" and a
// waiting segment from "idle", each looping on its own until the counter plays the other one.
#pragma once
#include "props/scripted_clip.h"

namespace tvx {
class Library;
}

struct CustomerLoops {
    int walkEnd;  // last frame of the walk; the wait starts on the next one
    int idleEnd;  // last frame of the wait, the clip's last frame
};

// By figure 1 to 4.
inline constexpr CustomerLoops kCustomerLoops[] = {{22, 292}, {27, 323}, {29, 253}, {43, 240}};

template <int Kind>
class CustomerBody : public ScriptedClip {
    static_assert(Kind >= 1 && Kind <= 4, "the counter has four customers");

public:
    static constexpr CustomerLoops loops = kCustomerLoops[Kind - 1];
    CustomerBody(const tvx::SymbolDef* def, tvx::Library* lib)
        : ScriptedClip(def, lib,
                       {on({loops.walkEnd}, {act::playFrom("mers")}), on({loops.idleEnd}, {act::playFrom("idle")})}) {}
};
