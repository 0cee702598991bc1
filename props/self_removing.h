// Clips that take themselves off the display list when their animation is over: the coin of a coin
// flight, the time penalty shown at a whack hole and the sparkles of the screens' artwork.
#pragma once
#include "props/scripted_clip.h"

// A gold coin that spins and fades; at frame 16 it stops and goes, wherever its flight has got to.
class SpinningCoin : public ScriptedClip {
public:
    static constexpr int kLastFrame = 16;
    SpinningCoin(const tvx::SymbolDef* def, tvx::Library* lib);
};

// A "-5" that floats up and fades; at frame 15 it stops and goes.
class PenaltyText : public ScriptedClip {
public:
    static constexpr int kLastFrame = 15;
    PenaltyText(const tvx::SymbolDef* def, tvx::Library* lib);
};

// Sparkles that grow and fade; at frame 42 they go without stopping first.
class Sparkles : public ScriptedClip {
public:
    static constexpr int kLastFrame = 42;
    Sparkles(const tvx::SymbolDef* def, tvx::Library* lib);
};
