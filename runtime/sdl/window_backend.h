// The game in a desktop window of any shape: the 800 x 1280 stage scaled alike both ways into the window
// and centred on the game's backdrop (ViewFit), refitted on every resize; F11 or Alt+Enter for full
// screen; SDL's OpenGL renderer, opened while the layout loads; mouse and touch as the
// pointer, Escape or the back key as Key::Back, focus changes as activate/deactivate, and a fixed 30 Hz
// logic step that drops time it cannot catch up.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "runtime/device.h"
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

    // The window and SDL's OpenGL renderer, while the layout loads: together they take about as long as
    // the loading.
    void openDisplay() override;
    void prepareFirstFrame() override;
    int run() override;

    bool screenshot(const std::string& path, std::string& error) override;
    bool headless() const override { return false; }
    // The game sees a screen of its design size whatever the window's: the view fits it to the window,
    // so a resize never has to rebuild or rescale anything of the game.
    int screenWidth() const override { return kStageWidth; }
    int screenHeight() const override { return kStageHeight; }

    // Where the stage lies in the window's drawable area now; the window itself, for tests and tools.
    const ViewFit& view() const { return view_; }
    SDL_Window* window() const { return window_; }

    static constexpr int kStageWidth = 800, kStageHeight = 1280;
    // Logic frames run before a draw at most: one due frame plus this many to catch up. Time beyond
    // that is dropped, so after a stall the game resumes instead of racing.
    static constexpr int kMaxCatchUpFrames = 4;

protected:
    bool launchURL(const std::string& url) override;
    // Frame 1, then the renderer on the window; false (the reason printed) when nothing can be drawn.
    bool startShowing();
    // One pass of the loop: events, automation, the logic frames due (on the real clock; otherwise the
    // automation moves the virtual one), a draw when something changed. Seconds until the next frame is due.
    double step(bool realClock);
    // Hands the events that have arrived (pointer, keys, window) to the game.
    void pumpEvents();
    // Answers the automation requests that have arrived (the desktop reads them on standard input).
    virtual void answerAutomation();
    Driver* driver() const { return driver_.get(); }
    long presentedFrames() const { return presented_; }

private:
    // Hands what openDisplay made to the renderer; false with the reason when it failed.
    bool finishGraphics(std::string& error);
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void toggleFullscreen();
    void setActive(bool active);
    void updateView();
    // Window coordinates (mouse) or fractions of the window (touch) to stage pixels.
    Point toStage(float windowX, float windowY) const;
    Point fractionToStage(float fx, float fy) const;
    void pollAutomation(Driver& driver);
    void drawFrame();
    // Sets the window's icon, waiting for it if it is still being made.
    void setIcon();
    // Input (keys, pointer, touch) has arrived and is not handled yet.
    static bool inputWaiting();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SDL_Rect planned_{0, 0, 0, 0};  // the window's size before it opens
    ViewFit view_;                  // the stage inside the drawable area, in output pixels
    int outW_ = 0, outH_ = 0;  // the drawable area
    bool active_ = true;
    bool dirty_ = true;    // something besides a logic frame asks for a redraw (resize, expose)
    int64_t finger_ = -1;  // the one touch that drives the pointer, -1 for none
    bool mouseDown_ = false;
    StdinLines input_;
    std::unique_ptr<Driver> driver_;  // with --automation
    Uint64 last_ = 0;                 // the performance counter at the last step
    double due_ = 0;                  // seconds of logic frames owed
    long drawnFrame_ = -1;            // the runtime's frame count at the last step
    long presented_ = 0;
    bool firstDrawn_ = false;
    // The window's icon, rasterised on a thread of its own while the window opens and set once the first
    // frame is up: nothing the first frame waits for.
    std::thread iconMaking_;
    SDL_Surface* icon_ = nullptr;
    // How long the steps that drew took, newest last, for the "frameTimes" automation command.
    std::array<double, 600> stepMs_{};
    size_t stepCount_ = 0;

    bool displayOpened_ = false;
    SDL_Texture* firstPage_ = nullptr;  // made as the display opens, taken by the art cache once attached
    std::string graphicsError_;
    // Lines from openDisplay, logged once the layout has loaded: the loading workers may log meanwhile.
    std::vector<std::string> earlyDebug_;
};

}  // namespace tvx
