// Counts the draw calls made through SDL's render API by anything in the benchmark's process: the game's
// renderer, the baselines and any other drawing code linked in. Each call queues one draw of the GPU; SDL
// does not merge them. The benchmark executable defines these SDL functions itself, so the linker binds
// every call in the program to them; each counts and hands on to SDL's own.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "bench/bench.h"

namespace {
std::atomic<uint64_t> gDrawCalls{0};

// SDL's function of that name, found past this executable.
template <class Fn>
Fn real(Fn, const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "tovanix_bench: SDL has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(f);
}

#define TVX_FORWARD(name, ...)                         \
    gDrawCalls.fetch_add(1, std::memory_order_relaxed); \
    static auto const fn = real(&name, #name);          \
    return fn(__VA_ARGS__)
}  // namespace

uint64_t tvx::bench::drawCalls() { return gDrawCalls.load(std::memory_order_relaxed); }

extern "C" {

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    TVX_FORWARD(SDL_RenderGeometry, r, t, v, nv, idx, ni);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    TVX_FORWARD(SDL_RenderCopy, r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    TVX_FORWARD(SDL_RenderCopyF, r, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst, double angle,
                     const SDL_Point* centre, SDL_RendererFlip flip) {
    TVX_FORWARD(SDL_RenderCopyEx, r, t, src, dst, angle, centre, flip);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                      const SDL_FPoint* centre, SDL_RendererFlip flip) {
    TVX_FORWARD(SDL_RenderCopyExF, r, t, src, dst, angle, centre, flip);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) { TVX_FORWARD(SDL_RenderFillRect, r, rect); }

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) { TVX_FORWARD(SDL_RenderFillRectF, r, rect); }

}  // extern "C"
