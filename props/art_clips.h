// Small clips of the artwork that manage only themselves, bound by these class names in the layout:
//   "PointerTransparent"       decoration that lets taps through to what lies below (it and its children);
//   "PointerTransparentStill"  the same, and it stays on frame 1;
//   "SelfHidingA"              an overlay that plays once, then stops and hides itself on frame 77;
//   "SelfHidingB"              an overlay that waits on frame 1 until code plays it, hides itself on frame 52
//                              and plays on, so that it is back on frame 1 and waiting when shown again;
//   "Still"                    a clip that waits on frame 1 until code moves it (the music button).
#pragma once
#include "props/scripted_clip.h"

class PointerTransparent : public ScriptedClip {
public:
    PointerTransparent(const tvx::SymbolDef* def, tvx::Library* lib);
};

class PointerTransparentStill : public ScriptedClip {
public:
    PointerTransparentStill(const tvx::SymbolDef* def, tvx::Library* lib);
};

class SelfHidingA : public ScriptedClip {
public:
    static constexpr int kHideFrame = 77;
    SelfHidingA(const tvx::SymbolDef* def, tvx::Library* lib);
};

class SelfHidingB : public ScriptedClip {
public:
    static constexpr int kHideFrame = 52;
    SelfHidingB(const tvx::SymbolDef* def, tvx::Library* lib);
};

class StillClip : public tvx::Clip {
public:
    StillClip(const tvx::SymbolDef* def, tvx::Library* lib);
};
