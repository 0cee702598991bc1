// The game without a window: a virtual clock that moves only when automation or a test advances it,
// no audio, and drawing only when a screenshot is asked for (SDL's offscreen driver, OpenGL via EGL).
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/sdl/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tvx {

class Renderer;

class HeadlessBackend : public Host {
public:
    explicit HeadlessBackend(const Options& options);
    ~HeadlessBackend() override;

    // Runs --frames frames, then (with --automation) answers requests from standard input until it ends
    // or the client quits.
    int run() override;
    // With --startup-probe drawing the first frame, its pictures start rasterising here.
    void prepareFirstFrame() override;

    bool screenshot(const std::string& path, std::string& error) override;
    bool headless() const override { return true; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    // Draws the current frame now: RGB24 pixels of the device size (caller frees), or nullptr with the
    // reason. The first call sets up the drawing.
    SDL_Surface* capture(std::string& error);
    // nullptr until a first capture set up the drawing (or the probe's first frame began its pictures).
    Renderer* renderer() const { return renderer_.get(); }

protected:
    // Nothing opens without a screen; the request is still logged.
    bool launchURL(const std::string& url) override;

private:
    bool ensureGraphics(std::string& error);
    void makeRenderer();
    // SDL's video, the offscreen window and its renderer, touching nothing of the game: it may run on the
    // worker below (early). Lines for the debug log are kept in earlyDebug_ until the game thread logs them.
    void openGraphics(bool early);
    // Draws a frame off screen and waits for it, without reading it back (the start-up probe).
    bool drawOnce(std::string& error);

    int width_, height_;
    bool videoStarted_ = false;
    std::string graphicsError_;  // set once setting up drawing failed: not retried
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool graphicsReady_ = false;  // the renderer is attached (game thread only)
    // Starting OpenGL takes about as long as loading the layout. A run that is sure to draw at once (the
    // start-up probe) starts it on this worker while the game loads; the first draw joins it.
    std::thread graphicsStart_;
    std::atomic<bool> drawWaiting_{false};  // the game thread is waiting for the worker, to draw
    bool warmedUp_ = false;                 // the worker compiled the drawing's shaders
    std::vector<std::string> earlyDebug_;
    SDL_Texture* spareAtlasPage_ = nullptr;  // made by the worker, handed to the renderer's art cache
};

}  // namespace tvx
