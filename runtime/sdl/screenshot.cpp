#include "runtime/sdl/screenshot.h"

#include <SDL_image.h>

#include "runtime/sdl/renderer.h"
#include "runtime/stage.h"

namespace tvx {

SDL_Surface* renderStageToSurface(Renderer& renderer, Stage& stage, int w, int h, std::string& error) {
    SDL_Renderer* r = renderer.sdl();
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        error = std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                " drawing target: " + SDL_GetError();
        return nullptr;
    }
    SDL_Texture* before = SDL_GetRenderTarget(r);
    SDL_Surface* out = nullptr;
    if (SDL_SetRenderTarget(r, target) != 0) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
    } else {
        SDL_RenderSetViewport(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        renderer.draw(stage, true);
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (!out) {
            error = std::string("out of memory for the picture: ") + SDL_GetError();
        } else if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, out->pixels, out->pitch) != 0) {
            error = std::string("cannot read the drawn pixels: ") + SDL_GetError();
            SDL_FreeSurface(out);
            out = nullptr;
        }
        SDL_SetRenderTarget(r, before);
    }
    SDL_DestroyTexture(target);
    return out;
}

bool renderStageToPng(Renderer& renderer, Stage& stage, int w, int h, const std::string& path, std::string& error) {
    SDL_Surface* s = renderStageToSurface(renderer, stage, w, h, error);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace tvx
