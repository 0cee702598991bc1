#include "runtime/sdl/window_identity.h"

#include <SDL_image.h>

#include <cstdlib>

#include "tovanix_window_identity.h"  // generated from dist/linux at configure time

namespace tvx {

const char* windowClass() { return kGeneratedWindowClass; }

void nameWindowClass() {
    // SDL reads these from the environment when the video subsystem starts (X11, then Wayland).
    setenv("SDL_VIDEO_X11_WMCLASS", kGeneratedWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kGeneratedWindowClass, 0);
}

SDL_Surface* windowIcon(int side) {
    SDL_RWops* rw = SDL_RWFromConstMem(kGeneratedWindowIconSvg, sizeof kGeneratedWindowIconSvg - 1);
    if (!rw) return nullptr;
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, side, side);
    SDL_RWclose(rw);
    return icon;
}

}  // namespace tvx
