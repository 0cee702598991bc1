/*
 * Stops the dial at both ends; the last frame's number needs the built base.
 */
#include "stations/frying/fry_timer.h"

FryTimer::FryTimer(const tvx::SymbolDef* def, tvx::Library* lib) : ScriptedClip(def, lib, {on({1}, {act::stop()})}) {
    addSteps({on({totalFrames()}, {act::stop()})});
}
