#include "runtime/sdl/screenshot.h"

#include <SDL_image.h>

#include <algorithm>

#include "runtime/sdl/renderer.h"
#include "runtime/stage.h"

namespace tvx {
namespace {

// The drawn pixels into out, a band of rows at a time: the renderer reads each request into a buffer of
// its own before converting it, which for the whole of a big screen would be as big as the picture.
bool readPixels(SDL_Renderer* r, SDL_Surface* out) {
    constexpr int kBandRows = 128;
    for (int y = 0; y < out->h; y += kBandRows) {
        SDL_Rect band{0, y, out->w, std::min(kBandRows, out->h - y)};
        if (SDL_RenderReadPixels(r, &band, SDL_PIXELFORMAT_RGB24, static_cast<Uint8*>(out->pixels) + y * out->pitch,
                                 out->pitch) != 0)
            return false;
    }
    return true;
}

}  // namespace

SDL_Surface* renderStageToSurface(Renderer& renderer, Stage& stage, int w, int h, std::string& error, DrawInto into) {
    SDL_Renderer* r = renderer.sdl();
    int ow = 0, oh = 0;
    // A framebuffer of another size (or one being drawn into already) would crop or stretch the picture.
    if (into == DrawInto::Framebuffer &&
        (SDL_GetRenderTarget(r) || SDL_GetRendererOutputSize(r, &ow, &oh) != 0 || ow != w || oh != h))
        into = DrawInto::NewTarget;
    SDL_Texture* target = into == DrawInto::NewTarget
                              ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h)
                              : nullptr;
    if (into == DrawInto::NewTarget && !target) {
        error = std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                " drawing target: " + SDL_GetError();
        return nullptr;
    }
    SDL_Texture* before = SDL_GetRenderTarget(r);
    SDL_Surface* out = nullptr;
    if (target && SDL_SetRenderTarget(r, target) != 0) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
    } else {
        SDL_RenderSetViewport(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        renderer.draw(stage, true);
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (!out) {
            error = std::string("out of memory for the picture: ") + SDL_GetError();
        } else if (!readPixels(r, out)) {
            error = std::string("cannot read the drawn pixels: ") + SDL_GetError();
            SDL_FreeSurface(out);
            out = nullptr;
        }
        if (target) SDL_SetRenderTarget(r, before);
    }
    if (target) SDL_DestroyTexture(target);
    return out;
}

bool renderStageToPng(Renderer& renderer, Stage& stage, int w, int h, const std::string& path, std::string& error,
                      DrawInto into) {
    SDL_Surface* s = renderStageToSurface(renderer, stage, w, h, error, into);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace tvx
