// The game in a desktop window: a portrait window (5:8 by default, never landscape), SDL's OpenGL
// renderer, mouse and touch as the pointer, Escape or the back key as Key::Back, focus changes as
// activate/deactivate, and a fixed 30 Hz logic step that drops time it cannot catch up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "runtime/geometry.h"
#include "runtime/sdl/host.h"
#include "runtime/sdl/stdin_lines.h"

namespace tvx {

class Driver;
class Renderer;

class WindowBackend : public Host {
public:
    explicit WindowBackend(const Options& options);
    ~WindowBackend() override;

    int run() override;

    bool screenshot(const std::string& path, std::string& error) override;
    bool headless() const override { return false; }
    // On the desktop the game's screen is its window: the drawn area in pixels.
    int screenWidth() const override { return view_.w; }
    int screenHeight() const override { return view_.h; }

    // Logic frames run before a draw at most: one due frame plus this many to catch up. Time beyond
    // that is dropped, so after a stall the game resumes instead of racing.
    static constexpr int kMaxCatchUpFrames = 4;

protected:
    bool launchURL(const std::string& url) override;

private:
    void openWindow();  // throws std::runtime_error
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void setActive(bool active);
    void updateView();
    Point toStage(float windowX, float windowY) const;
    void pollAutomation(Driver& driver);
    void drawFrame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SDL_Rect planned_{0, 0, 0, 0};  // the window's size before it opens
    SDL_Rect view_{0, 0, 0, 0};     // the stage inside the drawable area, in pixels
    bool fullscreen_ = false;
    bool active_ = true;
    bool dirty_ = true;    // something besides a logic frame asks for a redraw (resize, expose)
    int64_t finger_ = -1;  // the one touch that drives the pointer, -1 for none
    bool mouseDown_ = false;
    StdinLines input_;
};

}  // namespace tvx
