// Whole-game frames: the real game in the benchmark's process (in_process_game.h), on three busy screens:
// the level map while a finger scrolls it, the shooting gallery with both rows full, and the box station
// while it is decorated; then every screen and overlay game left alone for a while, whose frames must not
// take heap memory.
#include <functional>
#include <memory>

#include "app/screen_host.h"
#include "bench/bench.h"
#include "bench/in_process_game.h"
#include "minigames/shooting/shooting_gallery.h"
#include "runtime/store.h"
#include "screens/minigame_registry.h"
#include "stations/route.h"

namespace tvx::bench {
namespace {

using json = nlohmann::json;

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

// Allocations and draw calls of the recorded frames.
void summarise(const InProcessGame& g, FrameCounts& f) {
    f.frames = static_cast<int>(g.frameAllocs.size());
    f.allocations = 0;
    f.worstFrameAllocations = 0;
    for (uint64_t a : g.frameAllocs) {
        f.allocations += a;
        f.worstFrameAllocations = std::max(f.worstFrameAllocations, a);
    }
    std::vector<double> calls(g.frameDrawCalls.begin(), g.frameDrawCalls.end());
    std::vector<double> quads(g.frameQuads.begin(), g.frameQuads.end());
    f.drawCallsMin = calls.empty() ? 0 : static_cast<int>(percentile(calls, 0));
    f.drawCallsMax = calls.empty() ? 0 : static_cast<int>(percentile(calls, 1));
    f.quadsMedian = static_cast<int>(percentile(quads, 0.5));
}

void clearRecord(InProcessGame& g) {
    g.logicMs.clear();
    g.frameMs.clear();
    g.frameAllocs.clear();
    g.frameDrawCalls.clear();
    g.frameQuads.clear();
    g.baselineMs.clear();
}

// A recipe whose order passes through the host frame, so the station shows what a player meets there.
int recipeFor(int hostFrame) {
    switch (hostFrame) {
        case frames::DonutDeco:
        case frames::Frying:
        case frames::Market: return 2;
        case frames::CupcakeDeco: return 4;
        default: return 1;
    }
}

constexpr double kSettleSeconds = 3, kSteadySeconds = 3;

// Files opened (read or written) and syncs the game has asked for so far.
long diskOps() {
    const DiskWork& d = diskWork();
    return d.reads.load() + d.writes.load() + d.fileSyncs.load() + d.folderSyncs.load();
}

void recordSteady(InProcessGame& g, SteadyFigures& f, long diskAtOpening) {
    g.seconds(kSettleSeconds);
    clearRecord(g);
    const long diskBefore = diskOps();
    g.recording = true;
    g.seconds(kSteadySeconds);
    g.recording = false;
    f.diskSteady = diskOps() - diskBefore;
    f.diskVisit = diskOps() - diskAtOpening;
    summarise(g, f);
}

}  // namespace

bool runSteadyBench(std::vector<SteadyFigures>& out, std::string& error) {
    InProcessGame g;
    if (!g.start(error)) return false;
    // The title first, as a player meets it, then each station by its host frame.
    for (int frame = frames::Title; frame <= frames::CupcakeDeco; ++frame) {
        const long diskAtOpening = diskOps();
        json reply = g.ask({{"cmd", "goto"}, {"frame", frame}, {"recipe", recipeFor(frame)}});
        SteadyFigures f;
        f.name = "host frame " + std::to_string(frame);
        g.frames(2);
        f.shown = g.ask({{"cmd", "state"}}).value("screen", json("nothing")).dump();
        if (!reply.value("ok", false)) f.note = reply.dump();
        recordSteady(g, f, diskAtOpening);
        out.push_back(f);
    }
    // The overlay games, each over the map as the picker puts them.
    g.ask({{"cmd", "goto"}, {"frame", frames::LevelMap}});
    g.seconds(1);
    for (int k = minigames::kFirst; k <= minigames::kLast; ++k) {
        SteadyFigures f;
        f.name = "overlay game " + std::to_string(k);
        const MinigameEntry* entry = minigames::find(k);
        Screen* under = ScreenHost::singleton ? ScreenHost::singleton->currentScreen() : nullptr;
        if (!entry || !under) {
            f.note = "no game to open";
            out.push_back(f);
            continue;
        }
        const long diskAtOpening = diskOps();
        std::shared_ptr<Screen> game = entry->create();
        under->addChild(game);
        if (entry->start) entry->start(*game);
        f.shown = g.ask({{"cmd", "state"}}).value("overlays", json::array()).dump();
        recordSteady(g, f, diskAtOpening);
        game->removeFromParent();
        g.frames(2);
        out.push_back(f);
    }
    return true;
}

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
        f.baselineMedianMs = percentile(g.baselineMs, 0.5);
        summarise(g, f);
        out.push_back(f);
    }
    return true;
}

}  // namespace tvx::bench
