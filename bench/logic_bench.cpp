// Logic: the work of display frames without drawing, for a busy scene of 1000 clips.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "bench/bench.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/scope.h"
#include "runtime/stage.h"

namespace tvx::bench {
namespace {

constexpr int kClips = 1000;
constexpr int kWarmFrames = 300, kRounds = 7, kFramesPerRound = 60;

Keyframe artKey(const ArtDef* art, int frame, int duration, int instance, double x, bool tween) {
    Keyframe k;
    k.frame = frame;
    k.duration = duration;
    k.kind = Keyframe::Kind::Art;
    k.art = art;
    k.instance = instance;
    k.name = "part";
    k.place.x = x;
    if (tween) k.tween = Ease::QuadInOut;
    return k;
}

// A 30-frame walk cycle: a body moving on tweened keyframes and a prop swapped halfway.
void addWalker(Library& lib) {
    const ArtDef* body = lib.addArt({"body", "<svg/>", "bench", 60, 120, 30, 120});
    const ArtDef* propA = lib.addArt({"propA", "<svg/>", "bench", 20, 20, 10, 10});
    const ArtDef* propB = lib.addArt({"propB", "<svg/>", "bench", 20, 20, 10, 10});
    SymbolDef d;
    d.name = "Walker";
    d.frames = 30;
    d.labels = {{"walk", 1}, {"half", 16}};
    Layer b;
    b.name = "body";
    // The durations 15 + 14 + 1 fill the 30 frames. The body goes from x 0 to 40 and back, and the
    // last key, untweened, holds the starting place so that the loop closes without a jump.
    b.keys = {artKey(body, 1, 15, 1, 0, true), artKey(body, 16, 14, 1, 40, true), artKey(body, 30, 1, 1, 0, false)};
    Layer p;
    p.name = "prop";
    p.keys = {artKey(propA, 1, 15, 2, 10, false), artKey(propB, 16, 15, 3, 10, false)};
    d.layers = {b, p};
    lib.addSymbol(std::move(d));
}

using Clock = std::chrono::steady_clock;

}  // namespace

LogicFigures runLogicBench() {
    Scheduler sched;
    auto stage = Stage::create(sched);
    Library lib;
    addWalker(lib);
    Scope scope(sched);
    int scriptRuns = 0, delayRuns = 0;

    struct Rearm {
        std::function<void()> tween, delay;
    };
    std::vector<Rearm> rearm(kClips);
    for (int i = 0; i < kClips; ++i) {
        std::shared_ptr<Clip> c = lib.create("Walker");
        stage->addChild(c);
        c->x = (i % 40) * 20;
        c->y = (i / 40) * 50;
        c->addFrameScript(8, [&scriptRuns] { ++scriptRuns; });
        c->addFrameScript(24, [&scriptRuns] { ++scriptRuns; });
        // Each clip keeps one tween and one delayed call going, as screens do with their props.
        std::weak_ptr<Clip> weak = c;
        Rearm& r = rearm[i];
        double span = 0.5 + (i % 7) * 0.1;
        r.tween = [&scope, &r, weak, span, up = true]() mutable {
            if (auto cl = weak.lock()) {
                up = !up;
                // The step only names its re-arm: small captures stay inside the step's own storage.
                scope.tween(cl, {{Prop::Y, cl->y + (up ? 30 : -30)}, {Prop::Rotation, up ? 10.0 : -10.0}}, span,
                            Ease::QuadInOut, [&r] { r.tween(); });
            }
        };
        r.delay = [&scope, &r, &delayRuns, span] {
            ++delayRuns;
            scope.delay(span * 0.7, [&r] { r.delay(); });
        };
        r.tween();
        scope.delay(span * 0.7, [&r] { r.delay(); });
    }

    // Long enough for the spans (0.5 to 1.1 s) to meet in every phase, so the pools have their full size.
    for (int i = 0; i < kWarmFrames; ++i) stage->frame();
    // The figures' own room is taken before counting: the vector growing in the rounds was the only
    // allocation the counter saw.
    std::vector<double> rounds;
    rounds.reserve(kRounds);
    uint64_t a0 = allocations();
    for (int r = 0; r < kRounds; ++r) {
        auto t0 = Clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) stage->frame();
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kFramesPerRound);
    }
    std::sort(rounds.begin(), rounds.end());
    LogicFigures f;
    f.msPerFrame = rounds[rounds.size() / 2];
    f.allocsPerFrame = static_cast<double>(allocations() - a0) / (kRounds * kFramesPerRound);
    scope.end();
    (void)scriptRuns;
    (void)delayRuns;
    return f;
}

}  // namespace tvx::bench
