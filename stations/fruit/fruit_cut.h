// The cutting animation of one fruit on the fruit station's board ("anim_" + fruit number): it stands on
// the whole fruit (1), ready for the first cut (2) and ready for the second (64), and tells the station
// when each cut has ended (63 and 121, its last frame).
#pragma once
#include "props/scripted_clip.h"

class FruitCut : public ScriptedClip {
public:
    static constexpr int kReadyFirst = 2, kFirstCutEnd = 63, kReadySecond = 64, kSecondCutEnd = 121;
    FruitCut(const tvx::SymbolDef* def, tvx::Library* lib);
};
