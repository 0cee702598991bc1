/*
 * Ties the station's callbacks and the egg's pose to frame numbers. The bowl halts before it
 * reports a finished stretch, and DoughStation plays it on at the next drop. Both egg poses share
 * one shift; only the tilt differs.
 */
#include "stations/dough/dough_clips.h"

#include "stations/dough/dough_station.h"

DoughBowlAnimation::DoughBowlAnimation(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib,
                   {on({1}, {act::stop()}),
                    on({44, 87, 114, 152, 190}, {act::stop(), act::call(&DoughStation::EndAnimation)}),
                    on({kLastFrame}, {act::stop(), act::call(&DoughStation::EndLevel)})}) {}

DoughCursor::DoughCursor(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib, {on({1}, {act::stop()})}) {
    tvx::Placement tilted;
    tilted.x = kEggShift;
    tilted.rotation = kEggTilt;
    tvx::Placement upright;
    upright.x = kEggShift;
    bindMotion("item_4_2", tvx::Motion{{{5, tilted}, {6, upright}}});
}
