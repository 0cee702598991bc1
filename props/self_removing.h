// Clips that take themselves off the display list when their animation is over: the coin of a coin
// flight, the time penalty shown at a whack hole and the sparkles of the screens' artwork.
#pragma once
#include "props/screen_link.h"

// A gold coin that spins and fades; at frame 16 it stops and goes, wherever its flight has got to.
class CoinsAnimation : public ScriptedClip {
public:
    static constexpr int kLastFrame = 16;
    CoinsAnimation(const tvx::SymbolDef* def, tvx::Library* lib);
};

// A "-5" that floats up and fades; at frame 15 it stops and goes.
class MinusText : public ScriptedClip {
public:
    static constexpr int kLastFrame = 15;
    MinusText(const tvx::SymbolDef* def, tvx::Library* lib);
};

// Sparkles that grow and fade; at frame 42 they go without stopping first.
class SparkEffect : public ScriptedClip {
public:
    static constexpr int kLastFrame = 42;
    SparkEffect(const tvx::SymbolDef* def, tvx::Library* lib);
};
