/*
 * Creates the shell game from the library and lays it over the level map, either on a direct call
 * or when the start option asks for it.
 */
#include "minigames/shell_game/open_shell_game.h"

#include <memory>

#include "app/main_menu.h"
#include "app/screen.h"
#include "minigames/shell_game/minigame5.h"
#include "runtime/runtime.h"
#include "runtime/sdl/host.h"

namespace {
constexpr int kLevelMapFrame = 3;
}

Minigame5* openShellGame(MainMenu& host) {
    tvx::Runtime& rt = tvx::Runtime::get();
    host.switchTo(kLevelMapFrame);
    Screen* map = host.currentScreen();
    if (!map) {
        rt.debug("shell game: no screen on frame " + std::to_string(kLevelMapFrame) + " to open it over");
        return nullptr;
    }
    auto game = std::dynamic_pointer_cast<Minigame5>(rt.library.create("Minigame5"));
    if (!game) throw tvx::LayoutError("layout: the symbol \"Minigame5\" must have the class \"Minigame5\"");
    // Added before init, which expects the game to be on a screen already.
    map->addChild(game);
    game->init();
    return game.get();
}

void openShellGameIfAsked(MainMenu& host) {
    // The command-line options live with the binary's host, which is the runtime's device.
    auto* binary = dynamic_cast<tvx::Host*>(&tvx::Runtime::get().device);
    // On a device that is not a tvx::Host the cast gives null and nothing is opened.
    if (binary && binary->options().openShellGame) openShellGame(host);
}
