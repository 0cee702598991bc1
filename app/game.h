// Starting the game on a running runtime: binds the game's classes to the layout, builds the document
// clip "AppRoot" on the stage and tells automation where the game's roots and state are.
#pragma once
#include <functional>

struct Platform;

// Loads the layout from the platform's assets folder; throws tvx::LayoutError on a bad layout, or on one
// that lacks what the document and the host need (checked here, not 9 seconds later when the host is built).
void startGame(Platform& platform);

// startGame in two halves. The first binds the classes and loads and checks the layout, touching nothing
// but the library: it may run on a worker while the frame thread opens the window. The second, on the
// frame thread, puts the document on the stage.
void loadGame(Platform& platform);
void showGame(Platform& platform);

// startGame for the start-up, on a worker while the frame thread opens the display: the document's own
// layout file is read first and the splash built from it (`built` is then called: the backend starts
// making its pictures) while the rest of the layout is read on further workers; the document starts its
// work (services, sounds) once the whole layout is in and checked. A bad layout throws what startGame
// throws, the document having started nothing. Falls back to startGame when the document's file is not
// whole on its own.
void startGameSplashFirst(Platform& platform, const std::function<void()>& built);

// Takes the game off the stage while the platform's services still exist, and forgets its automation
// roots and state. Call before the platform goes; starting again afterwards is allowed.
void stopGame(Platform& platform);
