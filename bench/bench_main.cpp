// tovanix_bench: drawing, logic and start-up figures in one run, each against its target.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench.h"

#ifndef TOVANIX_BINARY_DIR
#define TOVANIX_BINARY_DIR "."
#endif

using namespace tvx::bench;

namespace {

const char* verdict(bool ok) { return ok ? "ok" : "OVER TARGET"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s\n(prints the drawing, logic and start-up figures; takes no options)\n",
                     argv[0]);
        return 2;
    }
    bool allOk = true;

    DrawFigures d;
    std::string error;
    if (runDrawBench(d, error)) {
        double ratio = d.oursMs / d.baselineMs;
        bool ok = ratio <= 1.25 && d.allocsPerFrame == 0;
        allOk &= ok;
        std::printf("drawing (300 moving, scaling, turning pictures, %s renderer):\n", d.renderer.c_str());
        std::printf("  ours %.3f ms/frame (%d draw calls), plain SDL2 %.3f ms/frame, ratio %.2f (target <= 1.25)\n",
                    d.oursMs, d.batchesPerFrame, d.baselineMs, ratio);
        std::printf("  heap allocations per frame in our drawing, steady state: %.2f (target 0)  %s\n",
                    d.allocsPerFrame, verdict(ok));
    } else {
        allOk = false;
        std::printf("drawing: not measured: %s\n", error.c_str());
    }

    LogicFigures l = runLogicBench();
    bool logicOk = l.msPerFrame < 0.2;
    allOk &= logicOk;
    std::printf("logic (1000 playing clips with frame scripts, tweens and delayed calls):\n");
    std::printf("  %.4f ms per display frame, median of rounds (target < 0.2), %.1f heap allocations per frame  %s\n",
                l.msPerFrame, l.allocsPerFrame, verdict(logicOk));

    const std::string bin = TOVANIX_BINARY_DIR "/tovanix";
    StartupFigures s;
    if (runStartupBench(bin, {"--headless"}, s, error)) {
        bool ok = s.medianMs < 150;
        allOk &= ok;
        std::printf("start-up (process start to first drawn frame, headless 800x1280, %d runs):\n", s.runs);
        std::printf("  median %.1f ms, best %.1f ms (target < 150)  %s\n", s.medianMs, s.bestMs, verdict(ok));
    } else {
        allOk = false;
        std::printf("start-up: not measured: %s\n", error.c_str());
    }
    return allOk ? 0 : 1;
}
