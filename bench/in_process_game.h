// The real game in the benchmark's own process, headless (800 x 1280 unless told) on a fresh data folder, each frame's
// logic timed alone and then with its drawing on the offscreen OpenGL renderer (read back by one pixel, so
// the drawing is done, not only queued). Every frame also records its heap allocations and draw calls.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/automation.h"
#include "runtime/geometry.h"
#include "runtime/sdl/host.h"

struct Platform;

namespace tvx {
class HeadlessBackend;
class Renderer;
class Runtime;
}  // namespace tvx

namespace tvx::bench {

class InProcessGame {
public:
    explicit InProcessGame(int width = 800, int height = 1280);
    ~InProcessGame();
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    // Starts the game and plays the splash (unless told not to: the caller then plays its frames, and
    // can record them); false with the reason when it does not get to the host.
    bool start(std::string& error, bool playSplash = true);

    Driver& driver() { return *driver_; }
    Renderer& renderer();
    SDL_Renderer* sdl();
    // The device-sized texture frames are drawn into.
    SDL_Texture* target() const { return target_; }
    Runtime& rt();
    nlohmann::json ask(const nlohmann::json& request) { return driver_->handle(request); }
    nlohmann::json fields();

    // One display frame: its logic, then its drawing. Recorded while `recording` is on.
    void frame();
    void frames(int n);
    void seconds(double s);
    // Presses and releases, a frame each, as a finger does; false when the path is not on the stage.
    bool press(const std::string& path);
    bool carry(const std::string& item, const std::string& target);

    bool recording = false;
    std::vector<double> logicMs, frameMs;
    std::vector<uint64_t> frameAllocs;  // heap allocations of each recorded frame, logic and drawing
    std::vector<int> frameDrawCalls;    // SDL draw calls of each recorded frame
    std::vector<int> frameQuads;        // quads the renderer drew in each recorded frame
    // Each recorded frame is followed by a plain SDL2 frame of as many textured quads (SDL_RenderCopyExF, one
    // texture), timed the same way: the pair shares the machine's state of the moment, so their ratio holds.
    std::vector<double> baselineMs;

private:
    void draw();
    void baselineFrame(int quads);

    int width_, height_;
    std::filesystem::path data_;
    std::unique_ptr<Host> host_;
    HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<Platform> platform_;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* baselinePicture_ = nullptr;
};

double percentile(std::vector<double> v, double p);

}  // namespace tvx::bench
