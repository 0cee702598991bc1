#include "runtime/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "runtime/automation.h"
#include "runtime/runtime.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/screenshot.h"
#include "runtime/threads.h"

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
    // The game thread calls nothing of SDL until its first draw, which joins the worker first. Without
    // threads the first draw opens the graphics itself.
    if (options.startupProbe && threadsAvailable()) graphicsStart_ = std::thread([this] { openGraphics(true); });
}

HeadlessBackend::~HeadlessBackend() {
    if (graphicsStart_.joinable()) graphicsStart_.join();
    // The art workers read the layout's pictures: they stop before the runtime holding it goes.
    if (renderer_) {
        runtime().pollers.erase("art");
        renderer_->art().stopRasterising();
    }
    stopRuntime();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool HeadlessBackend::launchURL(const std::string&) { return true; }

void HeadlessBackend::openGraphics(bool early) {
    // On the worker, what SDL keeps for the thread (its error message, its current context) goes with it.
    struct ThreadEnd {
        bool worker;
        ~ThreadEnd() {
            if (worker) SDL_TLSCleanup();
        }
    } end{early};
    auto fail = [this](std::string why) { graphicsError_ = std::move(why); };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no offscreen video: ") + SDL_GetError());
    videoStarted_ = true;
    window_ = SDL_CreateWindow("tovanix", 0, 0, width_, height_, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow("tovanix", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
    if (!window_) return fail(std::string("no offscreen window: ") + SDL_GetError());
    sdl_ = createGameRenderer(window_, [this](const std::string& line) { earlyDebug_.push_back(line); });
    if (!sdl_) return fail(std::string("no renderer: ") + SDL_GetError());
    // Compiling the drawing's shaders and making the first atlas page cost the first frame nothing while
    // the game still loads; once the game thread waits to draw, it does what is left itself.
    if (early && !drawWaiting_.load()) {
        warmUpRenderer(sdl_);
        warmedUp_ = true;
    }
    if (early && !drawWaiting_.load()) spareAtlasPage_ = ArtCache::makePage(sdl_);
    // An OpenGL context is current on the thread that made it: let it go, so that the game thread's first
    // draw can take it (SDL's renderer makes its context current on whichever thread draws).
    if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window_, nullptr);
}

void HeadlessBackend::makeRenderer() {
    renderer_ = std::make_unique<Renderer>(nullptr, opts_.assetsDir, [this](const std::string& line) { debugLine(line); });
}

void HeadlessBackend::prepareFirstFrame() {
    // Only the probe draws at once, and with --frames it draws a later frame than this one.
    if (!graphicsStart_.joinable() || opts_.frames > 0) return;
    if (!renderer_) makeRenderer();
    renderer_->prefetch(*runtime().stage);
}

bool HeadlessBackend::ensureGraphics(std::string& error) {
    if (graphicsReady_) return true;
    bool early = graphicsStart_.joinable();
    if (!early && !graphicsError_.empty()) {
        error = graphicsError_;
        return false;
    }
    if (!renderer_) makeRenderer();
    // Starting OpenGL takes as long as rasterising a full-screen picture: do both at once. What the
    // stage shows after frame 1 may differ from what prepareFirstFrame saw.
    renderer_->prefetch(*runtime().stage);
    if (early) {
        drawWaiting_.store(true);
        graphicsStart_.join();
    } else {
        openGraphics(false);
    }
    for (const std::string& line : earlyDebug_) debugLine(line);
    earlyDebug_.clear();
    if (!graphicsError_.empty()) {
        error = graphicsError_;
        return false;
    }
    // What the worker had no time left for is done now, while the first pictures still rasterise.
    if (early && !warmedUp_) warmUpRenderer(sdl_);
    if (early && !spareAtlasPage_) spareAtlasPage_ = ArtCache::makePage(sdl_);
    renderer_->attach(sdl_);
    renderer_->art().addPage(spareAtlasPage_);
    spareAtlasPage_ = nullptr;
    graphicsReady_ = true;
    // Frames here are drawn only for a screenshot; the art rasterised ahead meanwhile is taken in as it
    // comes, as a window takes it, rather than waiting as surfaces beside the budget until then.
    runtime().pollers["art"] = [this] { renderer_->takeInArt(*runtime().stage); };
    return true;
}

bool HeadlessBackend::drawOnce(std::string& error) {
    if (!ensureGraphics(error)) return false;
    // The hidden window's framebuffer is never shown: a frame drawn there costs no target beside it.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    renderer_->draw(*runtime().stage, true);
    // Reading a pixel back waits until the GPU has really drawn the frame.
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    return true;
}

SDL_Surface* HeadlessBackend::capture(std::string& error) {
    if (!ensureGraphics(error)) return nullptr;
    return renderStageToSurface(*renderer_, *runtime().stage, width_, height_, error, DrawInto::Framebuffer);
}

bool HeadlessBackend::screenshot(const std::string& path, std::string& error) {
    if (!ensureGraphics(error)) return false;
    return renderStageToPng(*renderer_, *runtime().stage, width_, height_, path, error, DrawInto::Framebuffer);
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
    RequestLines reader;
    std::vector<RequestLine> lines;
    char chunk[65536];
    bool ended = false;
    while (!exitRequested() && !driver.quitRequested() && !ended) {
        lines.clear();
        ssize_t n = ::read(0, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            reader.feed(chunk, static_cast<size_t>(n), lines);
        } else {
            ended = true;
            reader.finish(lines);
        }
        for (const RequestLine& line : lines) {
            std::string reply = driver.handleLine(line);
            reply += '\n';
            std::fwrite(reply.data(), 1, reply.size(), stdout);
            std::fflush(stdout);
            // Lines after a quit, or after the game asked to end, are not answered.
            if (exitRequested() || driver.quitRequested()) break;
        }
    }
    return 0;
}

}  // namespace tvx
