// Opening the shell game, which no screen of the game offers: the developer option --open-shell-game
// opens it over the level map once the splash is over.
#pragma once

class GameHost;
class ShellGame;

// Shows the level map and opens a new shell game over it. Returns nullptr, with a debug line, when the
// host has no screen on the level map's frame to put it on.
ShellGame* openShellGame(GameHost& host);

// openShellGame when the binary was started with --open-shell-game; otherwise nothing.
void openShellGameIfAsked(GameHost& host);
