// Drawing: our Renderer against the same quads drawn with plain SDL2 calls, on one OpenGL renderer
// (SDL's offscreen driver when there is no display). Each frame ends by reading a pixel back, so the
// GPU's work is counted, not only the queueing of it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/bench.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/sdl/renderer.h"
#include "runtime/stage.h"

namespace tvx::bench {
namespace {

constexpr int kSprites = 300;
constexpr int kWidth = 800, kHeight = 1280;
constexpr double kArtSide = 64;
constexpr int kRounds = 5, kFramesPerRound = 100;

const char* kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
                   "<circle cx='32' cy='32' r='28' fill='#F5A623' stroke='#5B3A29' stroke-width='4'/>"
                   "<path d='M32 14 L37 27 L50 27 L40 36 L44 50 L32 42 L20 50 L24 36 L14 27 L27 27 Z' fill='#FFD66B'/>"
                   "</svg>";

struct Place {
    float x, y, scale, rotation;
};

// The same motion for both contenders: every sprite moves, scales and turns every frame.
Place placeOf(int sprite, int frame) {
    double t = frame / 30.0, k = sprite;
    return {static_cast<float>(400 + 360 * std::sin(t * 0.9 + k)),
            static_cast<float>(640 + 600 * std::cos(t * 0.7 + k * 1.3)),
            static_cast<float>(1 + 0.2 * std::sin(t * 2 + k)), static_cast<float>(std::fmod(t * 90 + k * 7, 360.0))};
}

void finishFrame(SDL_Renderer* r) {
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    SDL_RenderPresent(r);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

}  // namespace

bool runDrawBench(DrawFigures& out, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    SDL_Window* win = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* sdl = win ? createGameRenderer(win, [](const std::string& l) { SDL_Log("%s", l.c_str()); }) : nullptr;
    if (!sdl) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    out.renderer = info.name;

    // Ours: clips of a symbol whose one frame shows the picture, on a stage.
    Scheduler sched;
    auto stage = Stage::create(sched);
    stage->stageWidth = kWidth;
    stage->stageHeight = kHeight;
    Library lib;
    const ArtDef* art = lib.addArt({"bench_coin", kSvg, "bench", kArtSide, kArtSide, kArtSide / 2, kArtSide / 2});
    SymbolDef def;
    def.name = "Sprite";
    Layer layer;
    layer.name = "face";
    Keyframe key;
    key.kind = Keyframe::Kind::Art;
    key.art = art;
    key.instance = 1;
    layer.keys.push_back(key);
    def.layers.push_back(layer);
    lib.addSymbol(def);
    std::vector<std::shared_ptr<Clip>> clips;
    for (int i = 0; i < kSprites; ++i) {
        clips.push_back(lib.create("Sprite"));
        stage->addChild(clips.back());
    }
    auto renderer = std::make_unique<Renderer>(sdl, "", nullptr);
    int frame = 0;
    uint64_t drawAllocs = 0;  // inside our drawing only: the GL driver's own compiling is not ours
    auto oursFrame = [&] {
        for (int i = 0; i < kSprites; ++i) {
            Place p = placeOf(i, frame);
            Clip& c = *clips[i];
            c.x = p.x;
            c.y = p.y;
            c.scaleX = c.scaleY = p.scale;
            c.rotation = p.rotation;
        }
        SDL_SetRenderDrawColor(sdl, 40, 60, 90, 255);
        SDL_RenderClear(sdl);
        uint64_t a0 = allocations();
        renderer->draw(*stage);
        drawAllocs += allocations() - a0;
        finishFrame(sdl);
        ++frame;
    };

    // Baseline: one texture of the same picture, drawn with SDL_RenderCopyExF.
    SDL_RWops* rw = SDL_RWFromConstMem(kSvg, static_cast<int>(SDL_strlen(kSvg)));
    SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, 80, 80);
    SDL_RWclose(rw);
    SDL_Texture* tex = surf ? SDL_CreateTextureFromSurface(sdl, surf) : nullptr;
    SDL_FreeSurface(surf);
    if (!tex) {
        error = std::string("baseline texture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto baselineFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 40, 60, 90, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < kSprites; ++i) {
            Place p = placeOf(i, frame);
            float side = static_cast<float>(kArtSide) * p.scale;
            SDL_FRect dst{p.x - side / 2, p.y - side / 2, side, side};
            SDL_RenderCopyExF(sdl, tex, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
        }
        finishFrame(sdl);
        ++frame;
    };

    // Warm both (every scale bucket rasterised, shaders compiled), then alternate rounds against noise.
    for (int i = 0; i < 120; ++i) oursFrame();
    for (int i = 0; i < 60; ++i) baselineFrame();
    std::vector<double> ours, base;
    drawAllocs = 0;
    for (int round = 0; round < kRounds; ++round) {
        frame = 0;  // the same frames for both
        auto t0 = Clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) oursFrame();
        ours.push_back(msSince(t0) / kFramesPerRound);
        frame = 0;
        t0 = Clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) baselineFrame();
        base.push_back(msSince(t0) / kFramesPerRound);
    }
    out.oursMs = median(ours);
    out.baselineMs = median(base);
    out.allocsPerFrame = static_cast<double>(drawAllocs) / (kRounds * kFramesPerRound);
    out.batchesPerFrame = renderer->stats().batches;

    SDL_DestroyTexture(tex);
    clips.clear();
    stage.reset();
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(win);
    return true;
}

}  // namespace tvx::bench
