/*
 * Each clip here is a one-row script table that removes it at its last frame; the coin and the
 * penalty text stop first.
 */
#include "props/self_removing.h"

SpinningCoin::SpinningCoin(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({kLastFrame}, {act::stop(), act::removeSelf()})}) {}

PenaltyText::PenaltyText(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({kLastFrame}, {act::stop(), act::removeSelf()})}) {}

Sparkles::Sparkles(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({kLastFrame}, {act::removeSelf()})}) {}
