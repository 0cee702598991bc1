// Art under a memory budget, screens that open within a frame and few draw calls, each paired with a plain
// SDL2 program in the same run: the game's peak resident memory after every screen has been drawn once
// against a plain program holding one atlas page and a full-screen picture; each screen's first opening on
// the route (its build and its first frame, which does not wait for rasters) against the plain program
// drawing as many quads; the draw calls of a steady frame of every screen. At 800 x 1280 and 1600 x 2560.
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/screen_host.h"
#include "bench/bench.h"
#include "bench/game_process.h"
#include "bench/in_process_game.h"
#include "runtime/runtime.h"
#include "runtime/sdl/renderer.h"
#include "stations/route.h"

namespace tvx::bench {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// A cake's level and a donut's, as a player meets them: every screen of the game but the cupcake's.
struct RouteStop {
    int frame, recipe;
};
constexpr RouteStop kRoute[] = {
    {frames::Title, 1},  {frames::LevelMap, 1}, {frames::Counter, 1},   {frames::Fridge, 1},      {frames::Dough, 1},
    {frames::Fruit, 1},  {frames::Mixing, 1},   {frames::Baking, 1},    {frames::CakeDeco, 1},    {frames::Boxing, 1},
    {frames::Market, 2}, {frames::Frying, 2},   {frames::DonutDeco, 2}, {frames::CupcakeDeco, 4},
};
// Frames a screen plays before the next opens: what its rasterising ahead has to finish in.
constexpr int kFramesOnAScreen = 45;
constexpr int kRounds = 3;

// ---- the plain SDL2 program ----

// What a plain program holds for a screen: one atlas page and a full-screen picture, drawn as `quads` quads.
struct PlainScene {
    SDL_Texture* page = nullptr;
    SDL_Texture* background = nullptr;
    bool make(SDL_Renderer* r, int w, int h) {
        page = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 2048, 2048);
        background = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!page || !background) return false;
        std::vector<Uint32> pixels(static_cast<size_t>(2048) * 2048, 0xFF8040C0u);
        SDL_UpdateTexture(page, nullptr, pixels.data(), 2048 * 4);
        pixels.assign(static_cast<size_t>(w) * h, 0xFF60A0E0u);
        SDL_UpdateTexture(background, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        return true;
    }
    ~PlainScene() {
        if (page) SDL_DestroyTexture(page);
        if (background) SDL_DestroyTexture(background);
    }
    void draw(SDL_Renderer* r, int w, int h, int quads) {
        SDL_RenderCopy(r, background, nullptr, nullptr);
        for (int i = 0; i < quads; ++i) {
            SDL_Rect src{(i * 97) % 1900, (i * 131) % 1900, 120, 120};
            SDL_FRect dst{static_cast<float>((i * 53) % std::max(1, w - 120)),
                          static_cast<float>((i * 71) % std::max(1, h - 120)), 120, 120};
            SDL_RenderCopyF(r, page, &src, &dst);
        }
    }
};

void waitForGpu(SDL_Renderer* r) {
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
}

// The bench binary started again with TOVANIX_ART_BASELINE=WxH is the plain program: it opens the same
// offscreen OpenGL renderer, draws its scene a few times and answers every line on its input (so that
// its peak memory can be read while it lives) until the input ends.
int plainProgram(const char* size) {
    int w = 0, h = 0;
    if (std::sscanf(size, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* win = SDL_CreateWindow("plain", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                          : nullptr;
    if (!r) return 1;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    {
        PlainScene scene;
        if (!target || !scene.make(r, w, h)) return 1;
        SDL_SetRenderTarget(r, target);
        for (int i = 0; i < 10; ++i) {
            scene.draw(r, w, h, 60);
            waitForGpu(r);
        }
        SDL_SetRenderTarget(r, nullptr);
        for (std::string line; std::getline(std::cin, line);) std::cout << "{\"ok\":true}" << std::endl;
    }
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

const bool kIsPlainProgram = [] {
    const char* size = std::getenv("TOVANIX_ART_BASELINE");
    if (size) _exit(plainProgram(size));
    return false;
}();

std::string tempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tovanix-art-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

long plainPeakKiB(int w, int h) {
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    setenv("TOVANIX_ART_BASELINE", size.c_str(), 1);
    GameProcess plain({"/proc/self/exe"});
    unsetenv("TOVANIX_ART_BASELINE");
    long kib = plain.ask({{"cmd", "peak"}}) ? plain.peakKiB() : -1;
    plain.finish();
    return kib;
}

// The game binary at this size: every screen of the route opened and drawn once (a screenshot).
long gamePeakKiB(const std::string& binary, int w, int h, std::string& error) {
    std::string data = tempFolder();
    if (data.empty()) return error = "no temporary folder", -1;
    long kib = -1;
    {
        GameProcess game({binary, "--headless", "--automation", "--data-dir", data, "--size",
                          std::to_string(w) + "x" + std::to_string(h)});
        bool ok = game.ask({{"cmd", "advance"}, {"frames", 271}}).has_value();
        for (const RouteStop& stop : kRoute) {
            ok = ok && game.ask({{"cmd", "goto"}, {"frame", stop.frame}, {"recipe", stop.recipe}});
            ok = ok && game.ask({{"cmd", "advance"}, {"frames", kFramesOnAScreen}});
            auto shot = ok ? game.ask({{"cmd", "screenshot"}, {"path", data + "/shot.png"}}) : std::nullopt;
            ok = shot && shot->value("ok", false);
        }
        if (ok) kib = game.peakKiB();
        else error = "the game did not draw every screen";
        game.finish();
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return kib;
}

// The plain program's frame of as many quads on the game's own renderer and target.
double plainFrameMs(InProcessGame& g, PlainScene& scene, int w, int h, int quads) {
    auto t0 = Clock::now();
    SDL_SetRenderTarget(g.sdl(), g.target());
    SDL_RenderClear(g.sdl());
    scene.draw(g.sdl(), w, h, quads);
    waitForGpu(g.sdl());
    SDL_SetRenderTarget(g.sdl(), nullptr);
    return msSince(t0);
}

}  // namespace

bool runArtBench(const std::string& binary, std::vector<ArtFigures>& out, std::string& error) {
    for (auto [w, h] : {std::pair{800, 1280}, std::pair{1600, 2560}}) {
        ArtFigures f;
        f.width = w;
        f.height = h;
        std::vector<double> gamePeaks, plainPeaks;
        for (int round = 0; round < kRounds; ++round) {
            plainPeaks.push_back(static_cast<double>(plainPeakKiB(w, h)));
            gamePeaks.push_back(static_cast<double>(gamePeakKiB(binary, w, h, error)));
        }
        f.peakKiB = static_cast<long>(percentile(gamePeaks, 0.5));
        f.plainPeakKiB = static_cast<long>(percentile(plainPeaks, 0.5));
        if (f.peakKiB < 0 || f.plainPeakKiB < 0) return error.empty() ? (error = "no memory figure", false) : false;

        std::vector<std::vector<double>> open(std::size(kRoute)), plain(std::size(kRoute));
        f.screens.resize(std::size(kRoute));
        for (int round = 0; round < kRounds; ++round) {
            InProcessGame g(w, h);
            if (!g.start(error, false)) return false;
            g.frames(271);  // the splash, drawn frame by frame as a window draws it
            if (!ScreenHost::singleton) return error = "the host did not open after the splash", false;
            PlainScene scene;
            if (!scene.make(g.sdl(), w, h)) return error = "no plain scene", false;
            for (size_t i = 0; i < std::size(kRoute); ++i) {
                ArtFigures::Screen& s = f.screens[i];
                auto t0 = Clock::now();
                json reply = g.ask({{"cmd", "goto"}, {"frame", kRoute[i].frame}, {"recipe", kRoute[i].recipe}});
                g.frame();
                open[i].push_back(msSince(t0));
                const Renderer::Stats first = g.renderer().stats();
                int toComplete = 1;
                while (g.renderer().stats().waiting > 0 && toComplete < 300) {
                    g.frame();
                    ++toComplete;
                }
                for (int k = toComplete; k < kFramesOnAScreen; ++k) g.frame();
                const Renderer::Stats steady = g.renderer().stats();
                plain[i].push_back(plainFrameMs(g, scene, w, h, steady.quads));
                if (round == 0) {
                    s.name = g.ask({{"cmd", "state"}}).value("screen", json("nothing")).dump();
                    s.waitingFirst = first.waiting;
                    s.framesToComplete = toComplete;
                    s.batches = steady.batches;
                    s.quads = steady.quads;
                } else {
                    s.waitingFirst = std::max(s.waitingFirst, first.waiting);
                    s.framesToComplete = std::max(s.framesToComplete, toComplete);
                    s.batches = std::max(s.batches, steady.batches);
                }
            }
        }
        for (size_t i = 0; i < f.screens.size(); ++i) {
            f.screens[i].openMs = percentile(open[i], 0.5);
            f.screens[i].plainFrameMs = percentile(plain[i], 0.5);
        }
        out.push_back(std::move(f));
    }
    return true;
}

}  // namespace tvx::bench
