// Opening the shell game, which no screen of the game offers: the developer option --open-shell-game
// opens it over the level map once the splash is over.
#pragma once

class MainMenu;
class Minigame5;

// Shows the level map and opens a new shell game over it. Returns nullptr, with a debug line, when the
// host has no screen on the level map's frame to put it on.
Minigame5* openShellGame(MainMenu& host);

// openShellGame when the binary was started with --open-shell-game; otherwise nothing.
void openShellGameIfAsked(MainMenu& host);
