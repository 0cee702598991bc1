/*
 * Fills in the fixed data of three products and hands it to the shared decoration panel. Each
 * constructor has decorationSetup() build a DecorationSetup, passes it to the DecorationStation
 * base, and calls start() once that base exists.
 */
#include "stations/decoration/decoration_stations.h"

namespace {

DecorationSetup decorationSetup(const char* cls, const char* analytics, int frame, int homeFrame, int categories,
                                int doneAfter, std::array<int, 7> limits) {
    DecorationSetup s;
    s.station = StationSetup{cls, analytics, true, false, 0.2, homeFrame, true, Leg::Decoration};
    s.frame = frame;
    s.categories = categories;
    s.doneAfterTaps = doneAfter;
    // The slots follow the category number and slot 0 is left at 0: the cake's 0 in slot 1 matches
    // its category without arrows, and the cupcake's 0 in slot 6 only fills the array, as it has
    // five categories.
    s.scrollLimit = limits;
    return s;
}

}  // namespace

CakeDecoration::CakeDecoration(const tvx::SymbolDef* def, tvx::Library* lib)
    : DecorationStation(def, lib,
                        decorationSetup("CakeDecoration", "CakeDecoration", frames::CakeDeco, frames::LevelMap, 6, 5,
                                        {0, 0, 4, 4, 3, 4, 4})) {
    start();
}

CupcakeDecoration::CupcakeDecoration(const tvx::SymbolDef* def, tvx::Library* lib)
    : DecorationStation(
          def, lib,
          decorationSetup("CupcakeDecoration", "CakeDecoration", frames::CupcakeDeco, 0, 5, 4, {0, 4, 4, 4, 4, 4, 0})) {
    start();
}

DonutDecoration::DonutDecoration(const tvx::SymbolDef* def, tvx::Library* lib)
    : DecorationStation(def, lib,
                        decorationSetup("DonutDecoration", "DonutDecoration", frames::DonutDeco, frames::LevelMap, 6, 5,
                                        {0, 4, 8, 4, 4, 3, 4})) {
    start();
}
