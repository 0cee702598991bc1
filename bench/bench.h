// The benchmarks of the game binary's hot paths, each run by bench_main.cpp and printed as figures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tvx::bench {

// Heap allocations made through operator new since the program started (alloc_counter.cpp).
uint64_t allocations();
// Draw calls made through SDL's render API (copies, geometry, filled rectangles) since the program started
// (draw_calls.cpp). Any benchmark may read it around the frames it measures.
uint64_t drawCalls();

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
// The game's --startup-probe and the plain SDL2 program (tools/startup/plain_sdl_first_frame.cpp) in turns,
// headless at 800 x 1280 or in a 500 x 800 window on DISPLAY.
struct StartupPair {
    StartupFigures game, plain;
    double ratio = 0;  // of the medians
};
bool runStartupPair(const std::string& game, const std::string& plain, bool window, StartupPair& out,
                    std::string& error);

// ---- the whole game ----

// Heap allocations and draw calls of the frames a figure measured.
struct FrameCounts {
    int frames = 0;
    uint64_t allocations = 0, worstFrameAllocations = 0;  // logic and drawing
    int drawCallsMin = 0, drawCallsMax = 0, quadsMedian = 0;
};

struct ScreenFigures : FrameCounts {
    std::string name;                          // the scene
    std::string shown;                         // what the game reports it shows
    double frameMedianMs = 0, frameP99Ms = 0;  // logic and drawing of a display frame
    double logicMedianMs = 0, logicP99Ms = 0;  // the logic alone
    double baselineMedianMs = 0;               // plain SDL2 frames of as many quads, paired with the game's
    std::string detail, note;                  // what was on screen; why a figure may not mean what it says
};
// The level map while scrolled, the shooting gallery with full rows and the box station while decorated,
// each in a game of its own in this process, headless, drawn on the offscreen OpenGL renderer.
bool runScreenBench(std::vector<ScreenFigures>& out, std::string& error);

struct SteadyFigures : FrameCounts {
    std::string name, shown, note;
    long diskVisit = 0;   // files opened and syncs from the screen's opening to the end of its steady frames
    long diskSteady = 0;  // of those, in the steady frames alone
};
// Every host screen from the title to the last station, then each overlay game over the map, left alone for
// a few seconds once it has settled: its frames, drawing included, should take no heap memory at all.
bool runSteadyBench(std::vector<SteadyFigures>& out, std::string& error);

struct AdvertFigures {
    size_t pictureBytes = 0;
    int frames = 0, framesToShown = 0;
    double worstFrameMs = 0, medianFrameMs = 0;  // logic and drawing, from the game's start
    double networkFrameMs = 0;                   // the worst of the frames that took in network input
    int networkFrame = 0;                        // which frame that was, from 1
    int keptWidth = 0, keptHeight = 0;           // the pixels the advert keeps of the picture
};
// The whole game from its start with a promotion server on 127.0.0.1 whose house adverts show a 4096 x
// 4096 picture: every frame until the advert has been shown for a second.
bool runAdvertBench(AdvertFigures& out, std::string& error);

struct LevelFigures {
    int recipe = 0;
    double wallMs = 0;          // from the recipe's button to the map again
    double virtualSeconds = 0;  // the game time that took
    long peakKiB = -1;          // peak resident memory of the process (start-up and the level)
    bool complete = false;      // back on the level map after the third customer
    std::vector<int> walk;      // host frames seen, in order
    std::string stoppedAt;      // where the route ended when not complete
    int requests = 0;           // automation requests sent for the whole run
};
// The game binary, headless on the automation protocol, plays one level of `recipe` from the title: the
// map, every station three times, back to the map. With `draw`, every screen is drawn once as it opens
// (a screenshot), so the peak memory holds the pictures a player's game holds.
bool runLevelBench(const std::string& binary, int recipe, bool draw, LevelFigures& out, std::string& error);

// ---- art: memory, first openings, draw calls (art_bench.cpp) ----

struct ArtFigures {
    int width = 0, height = 0;
    long peakKiB = -1;       // the game binary after every screen of the route is drawn once
    long plainPeakKiB = -1;  // a plain SDL2 program holding an atlas page and a full-screen picture
    struct Screen {
        std::string name;
        double openMs = 0;           // its build and its first frame (which does not wait for rasters)
        double plainFrameMs = 0;     // the plain program drawing as many quads, on the same renderer
        int waitingFirst = 0;        // pictures not ready in that first frame
        int framesToComplete = 0;    // frames until every picture drew finished (1: the first)
        int batches = 0, quads = 0;  // draw calls and quads of a steady frame
    };
    std::vector<Screen> screens;  // in the order of the route
};
// At 800 x 1280 and 1600 x 2560, in paired rounds with the plain program.
bool runArtBench(const std::string& binary, std::vector<ArtFigures>& out, std::string& error);

}  // namespace tvx::bench
