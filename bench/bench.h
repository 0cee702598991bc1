// The benchmarks of the game binary's hot paths, each run by bench_main.cpp and printed as figures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tvx::bench {

// Heap allocations made through operator new since the program started (alloc_counter.cpp).
uint64_t allocations();

struct DrawFigures {
    double oursMs = 0, baselineMs = 0;  // per frame
    double allocsPerFrame = 0;          // ours, steady state
    int batchesPerFrame = 0;
    std::string renderer;  // the SDL renderer both ran on
};
// 300 pictures moved, scaled and turned every frame: our Renderer against plain SDL_RenderCopyExF.
bool runDrawBench(DrawFigures& out, std::string& error);

struct LogicFigures {
    double msPerFrame = 0;
    double allocsPerFrame = 0;
};
// 1000 playing clips with frame scripts, tweens and delayed calls; no drawing.
LogicFigures runLogicBench();

struct StartupFigures {
    double medianMs = 0, bestMs = 0;  // process start to first drawn frame, seen from outside
    int runs = 0;
};
// Runs the game binary with --startup-probe and the given arguments several times.
bool runStartupBench(const std::string& binary, const std::vector<std::string>& args, StartupFigures& out,
                     std::string& error);

}  // namespace tvx::bench
