/*
 * Each clip gets a single step, at its kLastFrame, that takes it off its parent, so code that adds
 * one, such as flyCoin, need not remove it.
 */
#include "props/self_removing.h"

CoinsAnimation::CoinsAnimation(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({kLastFrame}, {act::stop(), act::removeSelf()})}) {}

MinusText::MinusText(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({kLastFrame}, {act::stop(), act::removeSelf()})}) {}

SparkEffect::SparkEffect(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({kLastFrame}, {act::removeSelf()})}) {}
