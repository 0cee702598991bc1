// The frying timer of the frying station: it waits on its first frame until the frying starts, then runs
// once through its dial and stays on its last frame, the dial full. Its length is the layout's.
#pragma once
#include "props/scripted_clip.h"

class FryTimer : public ScriptedClip {
public:
    FryTimer(const tvx::SymbolDef* def, tvx::Library* lib);
};
