/*
 * Holds on frame 1 until played, then on frame 185 stops and calls the station's endAnimation().
 */
#include "stations/mixing/mixing_animation.h"

#include "stations/mixing/mixing_station.h"

MixingAnimation::MixingAnimation(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib,
                   {on({1}, {act::stop()}), on({kLastFrame}, {act::stop(), act::call(&MixingStation::endAnimation)})}) {
}
