/*
 * Runs the game inside the benchmark's process and measures it frame by frame. start() builds the
 * host, driver and platform over a new data folder, then the textures that frames are drawn into
 * and compared with; the other calls rely on it having succeeded. Input helpers such as press()
 * and carry() go through the driver and let frames pass, and every frame goes through frame(),
 * which times logic and drawing and, while recording, appends one entry to each of the parallel
 * vectors. The destructor takes everything down in dependency order.
 */
#include "bench/in_process_game.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>

#include "app/game.h"
#include "app/screen_host.h"
#include "bench/bench.h"
#include "core/platform.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/runtime.h"
#include "runtime/scheduler.h"
#include "runtime/sdl/renderer.h"
#include "runtime/stage.h"
#include "sound/sound_registry.h"

namespace tvx::bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Lets a caller set the reason and return in one statement. The new text may contain the old
// error, as "no drawing: " does, since it is built before the assignment.
bool fail(std::string& error, const std::string& why) {
    if (error.empty() || error != why) error = why;
    return false;
}
}  // namespace

// p is a fraction, not a percentage. For 10 values, p = 0.5 gives index 5, the sixth smallest, and
// p = 1 would give 10 but is capped at 9. The vector is a copy, so sorting leaves the caller's
// frame order alone.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i =
        static_cast<size_t>(std::min<double>(static_cast<double>(v.size() - 1), p * static_cast<double>(v.size())));
    return v[i];
}

InProcessGame::InProcessGame(int width, int height) : width_(width), height_(height) {}

bool InProcessGame::start(std::string& error, bool playSplash) {
    std::string pattern = (fs::temp_directory_path() / "tovanix-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fail(error, "no temporary folder");
    // Stored before anything else can fail, so the destructor removes the folder after a failed
    // start too.
    data_ = pattern;
    Options o;
    o.headless = true;
    o.width = width_;
    o.height = height_;
    o.dataDir = data_.string();
    o.assetsDir = TOVANIX_BINARY_DIR "/assets";
    o.seed = 7;
    SoundRegistry::reset();
    host_ = Host::create(o);
    headless_ = dynamic_cast<HeadlessBackend*>(host_.get());
    // A fixed seed, so that runs draw the same random numbers and their figures can be compared.
    host_->runtime().random.seed(7);
    driver_ = std::make_unique<Driver>(*host_);
    platform_ = Platform::create(host_->runtime(), o.dataDir, o.assetsDir, o.ads);
    startGame(*platform_);
    // Drawing is set up by a first capture; then frames are drawn into a target of the device's size.
    SDL_Surface* first = headless_ ? headless_->capture(error) : nullptr;
    // A host that is not a HeadlessBackend leaves headless_ null and ends here as well, before the
    // renderer is used.
    if (!first) return fail(error, "no drawing: " + error);
    SDL_FreeSurface(first);
    SDL_Renderer* sdl = headless_->renderer()->sdl();
    target_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_) return fail(error, std::string("no draw target: ") + SDL_GetError());
    baselinePicture_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 96, 96);
    if (!baselinePicture_) return fail(error, std::string("no baseline picture: ") + SDL_GetError());
    // In ABGR8888 the top byte is alpha, so 0xC0 makes the picture partly transparent and gives
    // blending real work. The pitch passed below is 96 pixels x 4 bytes.
    std::vector<Uint32> pixels(96 * 96, 0xC03080F0u);
    SDL_UpdateTexture(baselinePicture_, nullptr, pixels.data(), 96 * 4);
    SDL_SetTextureBlendMode(baselinePicture_, SDL_BLENDMODE_BLEND);
    if (!playSplash) return true;
    driver_->advanceSeconds(9);  // the splash
    driver_->advanceFrames(1);
    if (!ScreenHost::singleton) return fail(error, "the host did not open after the splash");
    return true;
}

// The textures belong to the host's renderer and go first. The driver and the platform were made
// from the host, so both go before it, and the data folder goes last, when nothing uses it any
// more.
InProcessGame::~InProcessGame() {
    if (target_) SDL_DestroyTexture(target_);
    if (baselinePicture_) SDL_DestroyTexture(baselinePicture_);
    driver_.reset();
    if (platform_) stopGame(*platform_);
    platform_.reset();
    SoundRegistry::reset();
    host_.reset();
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_, ec);
}

Runtime& InProcessGame::rt() { return host_->runtime(); }

Renderer& InProcessGame::renderer() { return *headless_->renderer(); }

SDL_Renderer* InProcessGame::sdl() { return renderer().sdl(); }

nlohmann::json InProcessGame::fields() {
    // A reply without "fields" gives an empty object, so callers can look up names without a
    // check.
    return ask({{"cmd", "fields"}, {"path", "screen"}}).value("fields", nlohmann::json::object());
}

void InProcessGame::frame() {
    uint64_t a0 = allocations();
    uint64_t d0 = drawCalls();
    auto t0 = Clock::now();
    rt().frame();
    double logic = msSince(t0);
    draw();
    // Counted from the same start as the logic, so the whole frame's time includes it.
    double whole = msSince(t0);
    // Read before anything is recorded: the record's own growth is not the frame's.
    uint64_t allocs = allocations() - a0;
    int calls = static_cast<int>(drawCalls() - d0);
    if (recording) {
        logicMs.push_back(logic);
        frameMs.push_back(whole);
        frameAllocs.push_back(allocs);
        frameDrawCalls.push_back(calls);
        frameQuads.push_back(headless_->renderer()->stats().quads);
        // The counters were read above, so the baseline's own draw calls and allocations do not
        // enter the game's figures.
        auto b0 = Clock::now();
        baselineFrame(frameQuads.back());
        baselineMs.push_back(msSince(b0));
    }
}

void InProcessGame::baselineFrame(int quads) {
    SDL_Renderer* sdl = headless_->renderer()->sdl();
    SDL_SetRenderTarget(sdl, target_);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (int i = 0; i < quads; ++i) {
        // Spreads the quads without random numbers: quad 20 lands at (40, 1060), turned by 20
        // degrees. The largest offsets, 699 and 1179, plus the side of 96 stay within 800 x 1280
        // before turning.
        SDL_FRect dst{static_cast<float>((i * 37) % 700), static_cast<float>((i * 53) % 1180), 96, 96};
        SDL_RenderCopyExF(sdl, baselinePicture_, nullptr, &dst, (i * 7) % 30, nullptr, SDL_FLIP_NONE);
    }
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    SDL_SetRenderTarget(sdl, nullptr);
}

void InProcessGame::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Adding 0.5 rounds to the nearest whole frame, where the cast alone would cut off.
void InProcessGame::seconds(double s) { frames(static_cast<int>(s * kFrameRate + 0.5)); }

// Both frames run even when the path is not found, so a failed press takes as many frames as a
// good one.
bool InProcessGame::press(const std::string& path) {
    bool ok = driver_->press(path);
    frame();
    driver_->release();
    frame();
    return ok;
}

bool InProcessGame::carry(const std::string& item, const std::string& target) {
    bool ok = driver_->press(item);
    frame();
    // The move stands left of && so that it is made even when the press failed.
    ok = driver_->move(target) && ok;
    frames(3);
    driver_->release();
    frame();
    return ok;
}

void InProcessGame::draw() {
    SDL_Renderer* sdl = headless_->renderer()->sdl();
    SDL_SetRenderTarget(sdl, target_);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    headless_->renderer()->draw(*rt().stage);
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    // Reading a pixel makes SDL carry out the queued drawing and wait for it, so it has to come
    // before the caller stops its clock.
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    SDL_SetRenderTarget(sdl, nullptr);
}

}  // namespace tvx::bench
