// Whole-game frames: the real game in the benchmark's process on the headless backend, each frame's logic
// timed alone and then with its drawing on the offscreen OpenGL renderer (read back by one pixel, so the
// drawing is done, not only queued), on three busy screens: the level map while a finger scrolls it, the
// shooting gallery with both rows full, and the box station while it is decorated.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/game.h"
#include "app/screen_host.h"
#include "bench/bench.h"
#include "core/platform.h"
#include "minigames/shooting/shooting_gallery.h"
#include "runtime/automation.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/runtime.h"
#include "runtime/scheduler.h"
#include "runtime/sdl/renderer.h"
#include "runtime/stage.h"
#include "screens/minigame_registry.h"
#include "sound/sound_registry.h"

namespace tvx::bench {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i =
        static_cast<size_t>(std::min<double>(static_cast<double>(v.size() - 1), p * static_cast<double>(v.size())));
    return v[i];
}

// The game as the binary starts it, headless at 800 x 1280, on a fresh data folder.
class InProcessGame {
public:
    bool start(std::string& error) {
        std::string pattern = (fs::temp_directory_path() / "tovanix-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fail(error, "no temporary folder");
        data_ = pattern;
        Options o;
        o.headless = true;
        o.dataDir = data_.string();
        o.assetsDir = TOVANIX_BINARY_DIR "/assets";
        o.seed = 7;
        SoundRegistry::reset();
        host_ = Host::create(o);
        headless_ = dynamic_cast<HeadlessBackend*>(host_.get());
        host_->runtime().random.seed(7);
        driver_ = std::make_unique<Driver>(*host_);
        platform_ = Platform::create(host_->runtime(), o.dataDir, o.assetsDir, o.ads);
        startGame(*platform_);
        // Drawing is set up by a first capture; then frames are drawn into a target of the device's size.
        SDL_Surface* first = headless_ ? headless_->capture(error) : nullptr;
        if (!first) return fail(error, "no drawing: " + error);
        SDL_FreeSurface(first);
        SDL_Renderer* sdl = headless_->renderer()->sdl();
        target_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 800, 1280);
        if (!target_) return fail(error, std::string("no draw target: ") + SDL_GetError());
        driver_->advanceSeconds(9);  // the splash
        driver_->advanceFrames(1);
        if (!ScreenHost::singleton) return fail(error, "the host did not open after the splash");
        return true;
    }
    ~InProcessGame() {
        if (target_) SDL_DestroyTexture(target_);
        driver_.reset();
        if (platform_) stopGame(*platform_);
        platform_.reset();
        SoundRegistry::reset();
        host_.reset();
        std::error_code ec;
        if (!data_.empty()) fs::remove_all(data_, ec);
    }

    Driver& driver() { return *driver_; }
    Runtime& rt() { return host_->runtime(); }
    json ask(const json& request) { return driver_->handle(request); }
    json fields() { return ask({{"cmd", "fields"}, {"path", "screen"}}).value("fields", json::object()); }

    // One display frame: its logic, then its drawing. Recorded while `recording` is on.
    void frame() {
        auto t0 = Clock::now();
        rt().frame();
        double logic = msSince(t0);
        draw();
        if (recording) {
            logicMs.push_back(logic);
            frameMs.push_back(msSince(t0));
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(s * kFrameRate + 0.5)); }
    // Presses and releases, a frame each, as a finger does; false when the path is not on the stage.
    bool press(const std::string& path) {
        bool ok = driver_->press(path);
        frame();
        driver_->release();
        frame();
        return ok;
    }
    bool carry(const std::string& item, const std::string& target) {
        bool ok = driver_->press(item);
        frame();
        ok = driver_->move(target) && ok;
        frames(3);
        driver_->release();
        frame();
        return ok;
    }

    bool recording = false;
    std::vector<double> logicMs, frameMs;

private:
    static bool fail(std::string& error, const std::string& why) {
        if (error.empty() || error != why) error = why;
        return false;
    }
    void draw() {
        SDL_Renderer* sdl = headless_->renderer()->sdl();
        SDL_SetRenderTarget(sdl, target_);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        headless_->renderer()->draw(*rt().stage);
        Uint8 pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        SDL_SetRenderTarget(sdl, nullptr);
    }

    fs::path data_;
    std::unique_ptr<Host> host_;
    HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<Platform> platform_;
    SDL_Texture* target_ = nullptr;
};

// A finger drags the map up and down, ten strokes of two seconds.
void levelMap(InProcessGame& g, ScreenFigures& f) {
    g.ask({{"cmd", "goto"}, {"frame", 3}});
    g.seconds(1);
    auto mapY = [&] { return g.ask({{"cmd", "clip"}, {"path", "screen/scrollB"}}).value("y", 0.0); };
    double before = mapY();
    g.recording = true;
    for (int stroke = 0; stroke < 10; ++stroke) {
        double dy = stroke % 2 ? 16 : -16, y = stroke % 2 ? 300 : 1000;
        json hit = g.ask({{"cmd", "press"}, {"x", 400}, {"y", y}});
        if (stroke == 0 && hit.value("hit", "").find("bg") == std::string::npos)
            f.note = "the finger lands on " + hit.value("hit", std::string("nothing")) + ", not the map";
        for (int i = 0; i < 59; ++i) {
            g.frame();
            g.ask({{"cmd", "move"}, {"x", 400}, {"y", y + dy * (i + 1)}});
        }
        g.frame();
        g.ask({{"cmd", "release"}});
        if (stroke == 0 && f.note.empty() && mapY() == before) f.note = "the map did not move";
    }
    g.recording = false;
    f.shown = g.ask({{"cmd", "state"}}).value("screen", json("nothing")).dump();
}

// The gallery over the map, kept running, both rows full of gliding items; a shot every 40 frames.
void gallery(InProcessGame& g, ScreenFigures& f) {
    g.ask({{"cmd", "goto"}, {"frame", 3}});
    g.seconds(0.5);
    const MinigameEntry* entry = minigames::find(ShootingGallery::kGameNumber);
    Screen* under = ScreenHost::singleton ? ScreenHost::singleton->currentScreen() : nullptr;
    if (!entry || !under) {
        f.note = "no shooting game to open";
        return;
    }
    std::shared_ptr<Screen> game = entry->create();
    under->addChild(game);
    if (entry->start) entry->start(*game);
    auto* shoot = dynamic_cast<ShootingGallery*>(game.get());
    if (shoot) shoot->totalTime = 1 << 20;  // the time bar never runs out while it is measured
    // An item crosses the stall in about 300 frames and a pair comes every 61: the rows are full after 400.
    g.frames(400);
    g.recording = true;
    for (int i = 0; i < 600; ++i) {
        if (i % 40 == 0) g.driver().press(Point{200.0 + (i * 7) % 400, 420});
        if (i % 40 == 1) g.driver().release();
        g.frame();
    }
    g.recording = false;
    json f2 = g.ask({{"cmd", "fields"}, {"path", "overlay"}}).value("fields", json::object());
    f.shown = g.ask({{"cmd", "state"}}).value("overlays", json::array()).dump();
    if (f2.contains("topItems") && f2["topItems"].is_array())
        f.detail = std::to_string(f2["topItems"].size()) + " + " +
                   std::to_string(f2.value("botItems", json::array()).size()) + " items in the rows";
}

// The box station: the sides folded and the lid put on unrecorded, then the decorating recorded: every
// category opened, colours chosen on the tape and sticker pages, "ok" after each.
void boxing(InProcessGame& g, ScreenFigures& f) {
    g.ask({{"cmd", "goto"}, {"frame", 10}, {"recipe", 1}});
    g.frames(5);
    f.shown = g.ask({{"cmd", "state"}}).value("screen", json("nothing")).dump();
    for (int n = 1; n <= 4; ++n) g.press("screen/open_" + std::to_string(n));
    g.seconds(1.1);
    g.carry("screen/capac", "screen/hitZone");
    g.seconds(2.1);
    if (g.fields().value("phase", "") != "decorating") {
        f.note = "the box did not reach its decorating (phase " + g.fields().value("phase", std::string("?")) + ")";
        return;
    }
    g.recording = true;
    for (int c = 1; c <= 5; ++c) {
        g.press("screen/panelMain/cat_" + std::to_string(c));
        g.seconds(2.1);
        if (c == 2 || c == 4)
            for (int k = 1; k <= 3; ++k) {
                g.press("screen/subPanel/colorContainer/color_" + std::to_string(c) + "/hat_" + std::to_string(k));
                g.seconds(0.5);
            }
        if (c == 5) g.recording = false;  // its "ok" ends the station
        g.press("screen/subPanel/ok");
        g.seconds(1.1);
    }
    g.recording = false;
}

}  // namespace

bool runScreenBench(std::vector<ScreenFigures>& out, std::string& error) {
    struct Scene {
        const char* name;
        std::function<void(InProcessGame&, ScreenFigures&)> play;
    };
    const Scene scenes[] = {
        {"level map, scrolling", levelMap},
        {"shooting gallery, full rows", gallery},
        {"box station, decorating", boxing},
    };
    for (const Scene& scene : scenes) {
        InProcessGame g;  // a game of its own each: nothing a scene left behind weighs on the next
        if (!g.start(error)) return false;
        ScreenFigures f;
        f.name = scene.name;
        scene.play(g, f);
        f.frames = static_cast<int>(g.frameMs.size());
        f.frameMedianMs = percentile(g.frameMs, 0.5);
        f.frameP99Ms = percentile(g.frameMs, 0.99);
        f.logicMedianMs = percentile(g.logicMs, 0.5);
        f.logicP99Ms = percentile(g.logicMs, 0.99);
        out.push_back(f);
    }
    return true;
}

}  // namespace tvx::bench
