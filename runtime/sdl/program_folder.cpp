/*
 * Trims the trailing slash from SDL's base path: "/opt/game/" becomes "/opt/game", while "/"
 * stays.
 */
#include "runtime/sdl/program_folder.h"

#include <SDL.h>

namespace tvx {

std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = base;
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace tvx
