/*
 * Ties class names, the strings that layout symbols carry, to the C++ types that give those
 * symbols their behaviour. A single function hands the library a flat run of bindings and keeps no
 * state of its own. It has to run before the first clip is made: the start-up code calls it ahead
 * of reading the layout, then asks the library for clips by symbol name. The string is the
 * contract with the layout, so a C++ type can be renamed freely while its string has to stay in
 * step with the layout.
 */
#include "app/game_classes.h"

#include "app/app_root.h"
#include "app/screen_host.h"
#include "minigames/memory/memory_game.h"
#include "minigames/shell_game/shell_game.h"
#include "minigames/shooting/shooting_gallery.h"
#include "minigames/tile_merge/tile_merge_game.h"
#include "minigames/whack/whack_game.h"
#include "props/art_clips.h"
#include "props/order_pictures.h"
#include "props/replay_button.h"
#include "props/scale_to_device.h"
#include "props/self_removing.h"
#include "runtime/library.h"
#include "screens/grown_up_gate.h"
#include "screens/house_cartoon.h"
#include "screens/level_map.h"
#include "screens/title_screen.h"
#include "stations/baking/baking_station.h"
#include "stations/baking/oven_clips.h"
#include "stations/boxing/boxing_station.h"
#include "stations/counter/counter_station.h"
#include "stations/counter/customer_body.h"
#include "stations/decoration/decoration_stations.h"
#include "stations/dough/dough_clips.h"
#include "stations/dough/dough_station.h"
#include "stations/fridge/fridge_station.h"
#include "stations/fruit/fruit_cut.h"
#include "stations/fruit/fruit_station.h"
#include "stations/frying/fry_timer.h"
#include "stations/frying/frying_station.h"
#include "stations/market/market_station.h"
#include "stations/mixing/mixing_animation.h"
#include "stations/mixing/mixing_station.h"

// The whole set is bound in one go, even for the splash-first start: there a second thread reads
// the rest of the layout with this same library while the splash is built, and no binding is added
// during that time.
void registerGameClasses(tvx::Library& library) {
    // These types bind themselves through a static function of their own, so a change to their
    // class names belongs there and not in this list.
    ShootingGallery::registerGame(library);
    WhackGame::registerGame(library);
    MemoryGame::registerGame(library);
    TileMergeGame::registerGame(library);
    ShellGame::registerGame(library);
    HouseCartoon::registerClass(library);
    // checkLayout compares symbols with these two strings, and the start-up and AppRoot::showHost
    // then find the objects by dynamic_cast, so both name and type matter.
    library.bindClass<AppRoot>("AppRoot");
    library.bindClass<ScreenHost>("ScreenHost");
    library.bindClass<ScaleToDevice>("ScaleToDevice");
    library.bindClass<TitleScreen>("TitleScreen");
    library.bindClass<GrownUpGate>("GrownUpGate");
    library.bindClass<SpinningCoin>("SpinningCoin");
    library.bindClass<PenaltyText>("PenaltyText");
    library.bindClass<Sparkles>("Sparkles");
    library.bindClass<ReplayButton>("ReplayButton");
    library.bindClass<PointerTransparent>("PointerTransparent");
    library.bindClass<PointerTransparentStill>("PointerTransparentStill");
    library.bindClass<SelfHidingA>("SelfHidingA");
    library.bindClass<SelfHidingB>("SelfHidingB");
    // The layout's name here is "Still", not the name of the C++ type; the string is what has to
    // match.
    library.bindClass<StillClip>("Still");
    library.bindClass<LevelMap>("LevelMap");
    library.bindClass<CakeDecoration>("CakeDecoration");
    library.bindClass<CupcakeDecoration>("CupcakeDecoration");
    library.bindClass<DonutDecoration>("DonutDecoration");
    library.bindClass<BoxingStation>("BoxingStation");
    library.bindClass<BakingStation>("BakingStation");
    library.bindClass<OvenDoor>("OvenDoor");
    library.bindClass<OvenTimer>("OvenTimer");
    library.bindClass<OvenHeat>("OvenHeat");
    library.bindClass<TinPour>("TinPour");
    library.bindClass<DoughStation>("DoughStation");
    library.bindClass<DoughBowlAnimation>("DoughBowlAnimation");
    library.bindClass<DoughCursor>("DoughCursor");
    library.bindClass<FridgeStation>("FridgeStation");
    library.bindClass<MarketStation>("MarketStation");
    library.bindClass<FruitStation>("FruitStation");
    library.bindClass<FruitCut>("FruitCut");
    library.bindClass<CounterStation>("CounterStation");
    // The template argument is fixed at compile time, so each body is a type of its own and needs
    // its own line: CustomerBody<3> serves "CustomerBody3".
    library.bindClass<CustomerBody<1>>("CustomerBody1");
    library.bindClass<CustomerBody<2>>("CustomerBody2");
    library.bindClass<CustomerBody<3>>("CustomerBody3");
    library.bindClass<CustomerBody<4>>("CustomerBody4");
    library.bindClass<FryingStation>("FryingStation");
    library.bindClass<FryTimer>("FryTimer");
    library.bindClass<MixingStation>("MixingStation");
    library.bindClass<MixingAnimation>("MixingAnimation");
    library.bindClass<CarriedItemPicture>("CarriedItemPicture");
    library.bindClass<ChosenFruitPicture>("ChosenFruitPicture");
}
