/*
 * Stops the cutting timeline at each rest; both cut ends report to the same endAnimation(), which
 * tells them apart by frame.
 */
#include "stations/fruit/fruit_cut.h"

#include "stations/fruit/fruit_station.h"

FruitCut::FruitCut(const tvx::SymbolDef* def, tvx::Library* lib)
    : ScriptedClip(def, lib,
                   {on({1, kReadyFirst, kReadySecond}, {act::stop()}),
                    on({kFirstCutEnd, kSecondCutEnd}, {act::stop(), act::call(&FruitStation::endAnimation)})}) {}
