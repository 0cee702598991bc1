// The game without a window: a virtual clock that moves only when automation or a test advances it,
// no audio, and drawing only when a screenshot is asked for (SDL's offscreen driver, OpenGL via EGL).
#pragma once
#include <memory>
#include <string>

#include "runtime/sdl/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace tvx {

class Renderer;

class HeadlessBackend : public Host {
public:
    explicit HeadlessBackend(const Options& options);
    ~HeadlessBackend() override;

    // Runs --frames frames, then (with --automation) answers requests from standard input until it ends
    // or the client quits.
    int run() override;

    bool screenshot(const std::string& path, std::string& error) override;
    bool headless() const override { return true; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    // Draws the current frame now: RGB24 pixels of the device size (caller frees), or nullptr with the
    // reason. The first call sets up the drawing.
    SDL_Surface* capture(std::string& error);
    // nullptr until a first capture set up the drawing.
    Renderer* renderer() const { return renderer_.get(); }

protected:
    // Nothing opens without a screen; the request is still logged.
    bool launchURL(const std::string& url) override;

private:
    bool ensureGraphics(std::string& error);
    // Draws a frame off screen and waits for it, without reading it back (the start-up probe).
    bool drawOnce(std::string& error);

    int width_, height_;
    bool videoStarted_ = false;
    std::string graphicsError_;  // set once setting up drawing failed: not retried
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace tvx
