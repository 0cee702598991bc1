#include "props/art_clips.h"

// The pointer flags are set by a frame script, not in the constructor: the parent's keyframe sets the
// flags of a child it places after building it, and would undo them.
PointerTransparent::PointerTransparent(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({1}, {act::ignorePointer()})}) {}

PointerTransparentStill::PointerTransparentStill(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({1}, {act::ignorePointer(), act::stop()})}) {}

SelfHidingA::SelfHidingA(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({kHideFrame}, {act::stop(), act::hide()})}) {}

SelfHidingB::SelfHidingB(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({1}, {act::stop()}), on({kHideFrame}, {act::hide()})}) {}

// Stopped at once rather than by a frame-1 script: a screen may send it to its frame 2 before the first
// script pass, and it must stay there.
StillClip::StillClip(const tvx::SymbolDef* def, tvx::Library* lib) : tvx::Clip(def, lib) { stop(); }
