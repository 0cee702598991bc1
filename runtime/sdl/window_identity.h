// How docks and task bars know the game's window: its class, the same as the desktop entry's
// StartupWMClass, and its icon, the desktop icon compiled into the program.
#pragma once
#include <SDL.h>

namespace tvx {

// The window class (and Wayland application id): the desktop entry's name without ".desktop".
const char* windowClass();

// Names the class for the windows to come. Must run before the video subsystem starts, which reads it
// once; a class the user set in the environment is kept.
void nameWindowClass();

// The desktop icon rasterised at side x side pixels (caller frees), or nullptr with SDL's error.
SDL_Surface* windowIcon(int side);

}  // namespace tvx
