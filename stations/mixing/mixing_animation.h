// The mixer's animation on the mixing station: it waits on frame 1 until an item reaches the bowl, then
// plays once and hands over to the station on its last frame.
#pragma once
#include "props/scripted_clip.h"

class MixingAnimation : public ScriptedClip {
public:
    static constexpr int kLastFrame = 185;
    MixingAnimation(const tvx::SymbolDef* def, tvx::Library* lib);
};
