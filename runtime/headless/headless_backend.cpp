#include "runtime/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "runtime/automation.h"
#include "runtime/runtime.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/screenshot.h"

namespace tvx {

HeadlessBackend::HeadlessBackend(const Options& options)
    : Host(options),
      width_(options.width > 0 ? options.width : 800),
      height_(options.height > 0 ? options.height : 1280) {
    // A tester's own choice of driver wins; otherwise nothing may reach for a display or a sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0) throw std::runtime_error(std::string("SDL does not start: ") + SDL_GetError());
    startRuntime(width_, height_);
}

HeadlessBackend::~HeadlessBackend() {
    stopRuntime();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool HeadlessBackend::launchURL(const std::string&) { return true; }

bool HeadlessBackend::ensureGraphics(std::string& error) {
    if (sdl_) return true;
    if (!graphicsError_.empty()) {
        error = graphicsError_;
        return false;
    }
    auto fail = [&](std::string why) {
        graphicsError_ = error = std::move(why);
        return false;
    };
    DebugFn debug = [this](const std::string& line) { debugLine(line); };
    renderer_ = std::make_unique<Renderer>(nullptr, opts_.assetsDir, debug);
    // Starting OpenGL takes as long as rasterising a full-screen picture: do both at once.
    renderer_->prefetch(*runtime().stage);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no offscreen video: ") + SDL_GetError());
    videoStarted_ = true;
    window_ = SDL_CreateWindow("tovanix", 0, 0, width_, height_, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow("tovanix", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
    if (!window_) return fail(std::string("no offscreen window: ") + SDL_GetError());
    sdl_ = createGameRenderer(window_, debug);
    if (!sdl_) return fail(std::string("no renderer: ") + SDL_GetError());
    renderer_->attach(sdl_);
    return true;
}

bool HeadlessBackend::drawOnce(std::string& error) {
    if (!ensureGraphics(error)) return false;
    SDL_Texture* target = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target || SDL_SetRenderTarget(sdl_, target) != 0) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
        if (target) SDL_DestroyTexture(target);
        return false;
    }
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    renderer_->draw(*runtime().stage);
    // Reading a pixel back waits until the GPU has really drawn the frame.
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_DestroyTexture(target);
    return true;
}

SDL_Surface* HeadlessBackend::capture(std::string& error) {
    if (!ensureGraphics(error)) return nullptr;
    return renderStageToSurface(*renderer_, *runtime().stage, width_, height_, error);
}

bool HeadlessBackend::screenshot(const std::string& path, std::string& error) {
    if (!ensureGraphics(error)) return false;
    return renderStageToPng(*renderer_, *runtime().stage, width_, height_, path, error);
}

int HeadlessBackend::run() {
    Runtime& rt = runtime();
    for (int i = 0; i < opts_.frames && !exitRequested(); ++i) rt.frame();
    if (opts_.startupProbe) {
        if (opts_.frames == 0) rt.frame();
        std::string error;
        if (!drawOnce(error)) {
            std::fprintf(stderr, "startup-probe: nothing drawn: %s\n", error.c_str());
            return 1;
        }
        reportStartup();
        return 0;
    }
    if (!opts_.automation) return 0;

    Driver driver(*this);
    std::string line;
    while (!exitRequested() && !driver.quitRequested() && std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string reply = driver.handleLine(line);
        reply += '\n';
        std::fwrite(reply.data(), 1, reply.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace tvx
