/*
 * Puts a new shell game on top of the level map, either directly or when the binary's options ask
 * for it.
 */
#include "minigames/shell_game/open_shell_game.h"

#include <memory>

#include "core/game_host.h"
#include "core/screen.h"
#include "minigames/shell_game/shell_game.h"
#include "runtime/runtime.h"
#include "runtime/sdl/host.h"

namespace {
constexpr int kLevelMapFrame = 3;
}

ShellGame* openShellGame(GameHost& host) {
    tvx::Runtime& rt = tvx::Runtime::get();
    // Comes before currentScreen(), which is asked for the map.
    host.switchTo(kLevelMapFrame);
    Screen* map = host.currentScreen();
    if (!map) {
        rt.debug("shell game: no screen on frame " + std::to_string(kLevelMapFrame) + " to open it over");
        return nullptr;
    }
    auto game = std::dynamic_pointer_cast<ShellGame>(rt.library.create("ShellGame"));
    if (!game) throw tvx::LayoutError("layout: the symbol \"ShellGame\" must have the class \"ShellGame\"");
    game->modal = true;
    map->addChild(game);
    // init() expects the clip to be on a screen already, so it follows addChild().
    game->init();
    return game.get();
}

void openShellGameIfAsked(GameHost& host) {
    // The command-line options live with the binary's host, which is the runtime's device.
    auto* binary = dynamic_cast<tvx::Host*>(&tvx::Runtime::get().device);
    // On a device of another kind the cast gives null and nothing is opened.
    if (binary && binary->options().openShellGame) openShellGame(host);
}
