/*
 * Fills the library with the links from class names written in the layout to the C++ types that
 * carry their behaviour. startGame calls it before loadLayout and before it creates "Main", which
 * has to come out as the document class and not as a plain clip. The minigames make their own
 * registrations on the same library, while the document, the host, the other screens and stations
 * and the props are bound here one by one.
 */
#include "app/game_classes.h"

#include "app/main_document.h"
#include "app/main_menu.h"
#include "stations/decoration/decoration_screens.h"
#include "stations/boxing/box_decoration.h"
#include "stations/baking/cook.h"
#include "stations/baking/oven_clips.h"
#include "stations/dough/clean.h"
#include "stations/dough/dough_clips.h"
#include "stations/fridge/fridge.h"
#include "stations/vegetables/vegetables.h"
#include "stations/fruit/dog.h"
#include "stations/fruit/fruit_cut.h"
#include "stations/counter/customer_body.h"
#include "stations/counter/kitchen.h"
#include "stations/frying/aluat.h"
#include "stations/frying/fry_timer.h"
#include "props/order_pictures.h"
#include "stations/mixing/mixing_animation.h"
#include "stations/mixing/visit.h"
#include "props/decorations.h"
#include "props/replay_button.h"
#include "props/scale_to_device.h"
#include "props/self_removing.h"
#include "runtime/library.h"
#include "screens/level_select.h"
#include "screens/titlescreen.h"
#include "minigames/memory/minigame_memory.h"
#include "minigames/tile_merge/minigame3.h"
#include "minigames/shell_game/minigame5.h"
#include "minigames/whack/wack.h"
#include "minigames/shooting/shoot.h"

// After stopGame the bindings stay in the library, so a second startGame on the same runtime binds
// these names again.
void registerGameClasses(tvx::Library& library) {
    // Each minigame is handed the library and registers itself, so its classes do not appear in
    // the list below.
    Shoot::registerGame(library);
    Wack::registerGame(library);
    MinigameMemory::registerGame(library);
    Minigame3::registerGame(library);
    Minigame5::registerGame(library);
    // checkLayout compares the layout's className with these same strings, "Main" and "MainMenu",
    // so a change to either has to be made there and in the layout as well.
    library.bindClass<Main>("Main");
    library.bindClass<MainMenu>("MainMenu");
    library.bindClass<ScaleToDevice>("ScaleToDevice");
    library.bindClass<Titlescreen>("Titlescreen");
    library.bindClass<CoinsAnimation>("CoinsAnimation");
    library.bindClass<MinusText>("MinusText");
    library.bindClass<SparkEffect>("SparkEffect");
    library.bindClass<ReplayButton>("ReplayButton");
    library.bindClass<PointerTransparent>("PointerTransparent");
    library.bindClass<PointerTransparentStill>("PointerTransparentStill");
    library.bindClass<SelfHidingA>("SelfHidingA");
    library.bindClass<SelfHidingB>("SelfHidingB");
    // The string is what the layout refers to, not the C++ name: StillClip answers to "Still". The
    // compiler cannot compare the two, so a mistyped string still builds.
    library.bindClass<StillClip>("Still");
    library.bindClass<LevelSelect>("LevelSelect");
    library.bindClass<NewDeco>("NewDeco");
    library.bindClass<CupcakeDeco>("CupcakeDeco");
    library.bindClass<DonutDeco>("DonutDeco");
    library.bindClass<Decoration>("Decoration");
    library.bindClass<Cook>("Cook");
    library.bindClass<CookDoor>("CookDoor");
    library.bindClass<CookTimer>("CookTimer");
    library.bindClass<CookHeat>("CookHeat");
    library.bindClass<CookPour>("CookPour");
    library.bindClass<Clean>("Clean");
    library.bindClass<DoughBowlAnimation>("DoughBowlAnimation");
    library.bindClass<DoughCursor>("DoughCursor");
    library.bindClass<Fridge>("Fridge");
    library.bindClass<Vegetables>("Vegetables");
    library.bindClass<Dog>("Dog");
    library.bindClass<FruitCut>("FruitCut");
    library.bindClass<Kitchen>("Kitchen");
    // Each number makes a separate type from the template, so each needs a binding of its own.
    library.bindClass<CustomerBody<1>>("CustomerBody1");
    library.bindClass<CustomerBody<2>>("CustomerBody2");
    library.bindClass<CustomerBody<3>>("CustomerBody3");
    library.bindClass<CustomerBody<4>>("CustomerBody4");
    library.bindClass<Aluat>("Aluat");
    library.bindClass<FryTimer>("FryTimer");
    library.bindClass<Visit>("Visit");
    library.bindClass<MixingAnimation>("MixingAnimation");
    library.bindClass<CarriedItemPicture>("CarriedItemPicture");
    library.bindClass<ChosenFruitPicture>("ChosenFruitPicture");
}
