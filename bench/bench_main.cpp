// tovanix_bench: drawing, logic and start-up figures in one run, each against its target, then the whole
// game's figures (start to the title, busy screens, whole levels), which have no targets: they are read
// beside the plain-SDL baseline and against earlier runs.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench.h"
#include "bench/game_process.h"
#include "stations/route.h"

#ifndef TOVANIX_BINARY_DIR
// Has to be a string literal, because the paths below are formed by the compiler joining it to a
// neighbouring literal: with this fallback, "." and "/tovanix" become "./tovanix", looked up from
// the current folder.
#define TOVANIX_BINARY_DIR "."
#endif

using namespace tvx::bench;

namespace {

// Only chooses the word to print; it does not fail the run. Each caller also has to fold the same
// bool into its own result.
const char* verdict(bool ok) { return ok ? "ok" : "OVER TARGET"; }

// The splash lasts 9 s: the host and its title screen are up after this many frames (30 a second).
constexpr int kFramesToTitle = 271;

// Has no default case, so a compiler that warns about switches can point out a kind added later; a
// value outside the three falls through to "?".
const char* kindOf(int recipe) {
    switch (productKind(recipe)) {
        case ProductKind::Cake: return "cake";
        case ProductKind::Donut: return "donut";
        case ProductKind::Cupcake: return "cupcake";
    }
    return "?";
}

// What the headless game shows after kFramesToTitle frames, asked through the automation protocol.
std::string screenAfterSplash(const std::string& bin) {
    // mkdtemp replaces the six X's in place, so this must be a writable string and not a literal.
    // The new, empty folder keeps anything saved by an earlier run out of the answer.
    std::string data = (std::filesystem::temp_directory_path() / "tovanix-bench-XXXXXX").string();
    if (!mkdtemp(data.data())) return "nothing (no temporary folder)";
    std::optional<nlohmann::json> state;
    {
        // The inner block ends the child, through finish() or at the latest the destructor, before
        // its data folder is removed below.
        GameProcess game({bin, "--headless", "--automation", "--data-dir", data});
        // 271 frames are 9 s x 30 plus one more. The state is asked for only when the advance was
        // answered; otherwise it stays empty and the result is "nothing".
        if (game.ask({{"cmd", "advance"}, {"frames", kFramesToTitle}})) state = game.ask({{"cmd", "state"}});
        game.finish();
    }
    // The error_code overload keeps a failed clean-up from throwing, so the figure is still
    // reported.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    // A reply without "screen" also ends as "nothing": on a non-const object the lookup adds a
    // null under that key, which is not a string.
    return state && (*state)["screen"].is_string() ? (*state)["screen"].get<std::string>() : "nothing";
}

// Divides as doubles, so 5 allocations over 100 frames give 0.05 and not 0. No frames gives 0.0,
// which looks like a perfect result, so a caller that judges the figure has to check the frame
// count itself.
double perFrame(const FrameCounts& f) {
    return f.frames > 0 ? static_cast<double>(f.allocations) / f.frames : 0.0;
}

// These figures have no target, so nothing is returned and nothing here can fail the run.
void printScreens(const std::vector<ScreenFigures>& screens) {
    std::printf("whole-game frames (headless, offscreen OpenGL, 800x1280; each frame paired with a plain SDL2"
                " frame of as many quads):\n");
    for (const ScreenFigures& f : screens) {
        // The factor is the game's median over the baseline's: 6 ms against 4 ms prints x1.50, and
        // a baseline of 0 prints x0.00 instead of dividing by it. The three %s at the end are what
        // was shown, then a comma and the detail only when there is one.
        std::printf("  %-28s frame median %6.3f ms (x%.2f its baseline %.3f ms), p99 %6.3f ms; logic median %.3f ms,"
                    " p99 %.3f ms (%d frames, %s%s%s)\n",
                    f.name.c_str(), f.frameMedianMs, f.baselineMedianMs > 0 ? f.frameMedianMs / f.baselineMedianMs : 0.0,
                    f.baselineMedianMs, f.frameP99Ms, f.logicMedianMs, f.logicP99Ms, f.frames, f.shown.c_str(),
                    f.detail.empty() ? "" : ", ", f.detail.c_str());
        std::printf("    %d-%d draw calls for a median of %d quads; %.2f heap allocations per frame (under input)\n",
                    f.drawCallsMin, f.drawCallsMax, f.quadsMedian, perFrame(f));
        if (!f.note.empty()) std::printf("    note: %s\n", f.note.c_str());
    }
}

// Fails the run when any settled screen's frame took heap memory.
bool printSteady(const std::vector<SteadyFigures>& screens) {
    bool ok = true;
    std::printf("steady frames (every screen and overlay game left alone, logic and drawing; target 0 heap"
                " allocations per frame; disk: files opened and syncs in those frames, target 0, and in the whole"
                " visit from the screen's opening):\n");
    for (const SteadyFigures& f : screens) {
        // The frame count is checked because a screen with no frames has zero allocations too. Any
        // note also fails the screen, whatever its numbers are. The disk count of the whole visit
        // is printed but not judged.
        bool fine = f.frames > 0 && f.allocations == 0 && f.diskSteady == 0 && f.note.empty();
        // &= does not cut the loop short: after one failure the remaining screens are still judged
        // and printed.
        ok &= fine;
        std::printf("  %-16s %-26s %.2f allocations per frame (worst frame %llu, %d frames), %d-%d draw calls,"
                    " %d quads, disk %ld (visit %ld)  %s\n",
                    f.name.c_str(), f.shown.c_str(), perFrame(f),
                    static_cast<unsigned long long>(f.worstFrameAllocations), f.frames, f.drawCallsMin,
                    f.drawCallsMax, f.quadsMedian, f.diskSteady, f.diskVisit, verdict(fine));
        if (!f.note.empty()) std::printf("    note: %s\n", f.note.c_str());
    }
    return ok;
}

// Each recipe is run twice, since drawing would change both time and memory: the first run gives
// the time, the walk and the first peak, the second only the peak with the screens drawn.
bool printLevels(const std::string& bin) {
    bool ok = true;
    std::printf("whole levels (headless, through the automation protocol; 3 customers each):\n");
    for (int recipe : {1, 2, 4}) {
        LevelFigures sim, drawn;
        std::string error;
        // The || skips the second run when the first fails, so error still holds the first one's
        // reason. A recipe that cannot be measured fails the result, but the next one is still
        // tried.
        if (!runLevelBench(bin, recipe, false, sim, error) || !runLevelBench(bin, recipe, true, drawn, error)) {
            std::printf("  recipe %d: not measured: %s\n", recipe, error.c_str());
            ok = false;
            continue;
        }
        // Peaks come in KiB and are printed in MiB: 153600 / 1024 is 150.0. The text in stoppedAt
        // follows the INCOMPLETE label when the level was not played through.
        std::printf("  recipe %d (%s): %.0f ms wall for %.0f s of game time (%zu screens), peak memory %.1f MiB"
                    " (%.1f MiB with every screen drawn)%s%s\n",
                    recipe, kindOf(recipe), sim.wallMs, sim.virtualSeconds, sim.walk.size(), sim.peakKiB / 1024.0,
                    drawn.peakKiB / 1024.0, sim.complete ? "" : "; INCOMPLETE: ", sim.stoppedAt.c_str());
        // Times and memory have no targets here; what is judged is whether the level was
        // completed.
        ok &= sim.complete;
    }
    return ok;
}

// Returns false when the bench could not run, or when a size is over its memory limit or a screen
// over its opening or draw call limit.
bool printArt(const std::string& bin) {
    std::vector<ArtFigures> sizes;
    std::string error;
    if (!runArtBench(bin, sizes, error)) {
        std::printf("art: not measured: %s\n", error.c_str());
        return false;
    }
    bool ok = true;
    for (const ArtFigures& f : sizes) {
        // The limit depends on the width alone, and 800 itself still has the stricter one. A peak
        // of 330 MiB against 200 MiB is a ratio of 1.65: over the 1.5 allowed at 800 wide, within
        // the 2.0 allowed above it.
        bool big = f.width > 800;
        double ratio = f.plainPeakKiB > 0 ? static_cast<double>(f.peakKiB) / static_cast<double>(f.plainPeakKiB) : 0;
        double limit = big ? 2.0 : 1.5;
        bool memOk = ratio <= limit;
        ok &= memOk;
        std::printf("art at %dx%d (headless, offscreen OpenGL, medians of paired rounds):\n", f.width, f.height);
        std::printf(
            "  peak memory with every screen drawn once %.1f MiB, plain SDL2 %.1f MiB, ratio %.2f (target <= %.1f)"
            "  %s\n",
            f.peakKiB / 1024.0, f.plainPeakKiB / 1024.0, ratio, limit, verdict(memOk));
        for (const ArtFigures::Screen& s : f.screens) {
            // 33 ms is about one frame at 30 a second. Both conditions must hold, so a screen that
            // opens in 10 ms with 4 draw calls is over target. The factor against the plain frame
            // and the count of pictures not ready are printed only for reading.
            bool screenOk = s.openMs <= 33 && s.batches <= 3;
            ok &= screenOk;
            std::printf("  %-22s first opening %6.1f ms (x%.1f plain frame of %d quads; %d pictures not ready, complete"
                        " after %d frames), %d draw calls  %s\n",
                        s.name.c_str(), s.openMs, s.plainFrameMs > 0 ? s.openMs / s.plainFrameMs : 0.0, s.quads,
                        s.waitingFirst, s.framesToComplete, s.batches, verdict(screenOk));
        }
    }
    return ok;
}

// The start-up beside the plain program: headless always, in a window when there is a display to open one on.
bool printStartup(const std::string& bin) {
    const std::string plain = TOVANIX_BINARY_DIR "/tovanix_plain_first_frame";
    std::printf("start-up (process start to the first drawn frame, against a plain SDL2 program opening its renderer"
                " and drawing a screen's worth of quads, the two taking turns):\n");
    bool allOk = true;
    // The headless pair comes first and needs no display, so its figure is there even where the
    // window's cannot be taken.
    for (bool window : {false, true}) {
        const char* name = window ? "window 500x800" : "headless 800x1280";
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as none. Skipping the window leaves allOk as it was, so a
        // machine without a display can still pass; an error from runStartupPair below does fail
        // the run.
        if (window && !(display && *display)) {
            std::printf("  %s: not measured (no DISPLAY; run under Xvfb for it)\n", name);
            continue;
        }
        StartupPair pair;
        std::string error;
        if (runStartupPair(bin, plain, window, pair, error)) {
            // Judges the ratio as runStartupPair gives it, not one worked out again from the
            // medians printed beside it.
            bool ok = pair.ratio <= 1.2;
            allOk &= ok;
            std::printf("  %s: game median %.1f ms (best %.1f), plain SDL2 %.1f ms (best %.1f), %d runs each:"
                        " ratio %.2f (target <= 1.2)  %s\n",
                        name, pair.game.medianMs, pair.game.bestMs, pair.plain.medianMs, pair.plain.bestMs,
                        pair.game.runs, pair.ratio, verdict(ok));
        } else {
            allOk = false;
            std::printf("  %s: not measured: %s\n", name, error.c_str());
        }
    }
    return allOk;
}

}  // namespace

// Exit status: 0 when the judged figures met their targets, 1 when one was over or could not be
// measured, 2 for arguments it does not know. A window start-up skipped for want of a display does
// not count as a failure.
int main(int argc, char** argv) {
    // --steady runs only the steady screens' allocation figures (a minute rather than three); --art only the
    // art's memory, first openings and draw calls; --startup only the start-up beside the plain program.
    bool steadyOnly = argc == 2 && std::string(argv[1]) == "--steady";
    bool artOnly = argc == 2 && std::string(argv[1]) == "--art";
    bool startupOnly = argc == 2 && std::string(argv[1]) == "--startup";
    // The options are exclusive: each flag needs argc == 2, so two options together end here as
    // well.
    if (argc > 1 && !steadyOnly && !artOnly && !startupOnly) {
        std::fprintf(stderr,
                     "usage: %s [--steady | --art | --startup]\n(prints the drawing, logic and start-up figures and"
                     " the whole game's; --steady: only the steady screens' heap allocations; --art: only the art's"
                     " memory, first openings and draw calls; --startup: only the start-up beside a plain SDL2"
                     " program)\n",
                     argv[0]);
        return 2;
    }
    bool allOk = true;
    // Each single-option branch returns by itself, so none of the benches further down run.
    if (startupOnly) {
        allOk = printStartup(TOVANIX_BINARY_DIR "/tovanix");
        if (!allOk) std::printf("FAILED: a figure above is over its target or was not measured\n");
        return allOk ? 0 : 1;
    }
    if (artOnly) {
        allOk = printArt(TOVANIX_BINARY_DIR "/tovanix");
        if (!allOk) std::printf("FAILED: a figure above is over its target or was not measured\n");
        return allOk ? 0 : 1;
    }
    if (steadyOnly) {
        std::vector<SteadyFigures> steady;
        std::string error;
        if (runSteadyBench(steady, error)) {
            allOk = printSteady(steady);
        } else {
            allOk = false;
            std::printf("steady frames: not measured: %s\n", error.c_str());
        }
        if (!allOk) std::printf("FAILED: a figure above is over its target or was not measured\n");
        return allOk ? 0 : 1;
    }

    DrawFigures d;
    std::string error;
    if (runDrawBench(d, error)) {
        double ratio = d.oursMs / d.baselineMs;
        // The allocation test is exact while the print is rounded: one allocation in the 500
        // measured frames is 0.002 per frame, which shows as 0.00 and is still over target.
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
    // Unlike its neighbours this bench reports no error, so its figures are judged at once.
    bool logicOk = l.msPerFrame < 0.2 && l.allocsPerFrame == 0;
    allOk &= logicOk;
    std::printf("logic (1000 playing clips with frame scripts, tweens and delayed calls):\n");
    std::printf("  %.4f ms per display frame, median of rounds (target < 0.2), %.2f heap allocations per frame"
                " (target 0)  %s\n",
                l.msPerFrame, l.allocsPerFrame, verdict(logicOk));

    const std::string bin = TOVANIX_BINARY_DIR "/tovanix";
    // The call stands on the right of &=, so it runs even when allOk is already false. Written as
    // allOk && printStartup(bin), it would be skipped after an earlier failure.
    allOk &= printStartup(bin);

    // The splash runs on the virtual clock: its 9 s cost only the work of their frames.
    StartupFigures title;
    std::string shown = screenAfterSplash(bin);
    // The screen is checked first, in a process of its own, so the time is only taken when that
    // number of frames really ends on the title. On another screen the && skips the timing.
    if (shown == "TitleScreen" &&
        runStartupBench(bin, {"--headless", "--frames", std::to_string(kFramesToTitle)}, title, error)) {
        std::printf("start to the title screen drawn (headless, the splash's %d frames on the virtual clock):\n",
                    kFramesToTitle);
        std::printf("  median %.1f ms, best %.1f ms\n", title.medianMs, title.bestMs);
    } else {
        allOk = false;
        // The joined message is a temporary, and its c_str() stays valid because temporaries live
        // until the whole printf statement ends.
        std::printf("start to the title screen: not measured: %s\n",
                    shown != "TitleScreen" ? ("the game shows " + shown + " after the splash").c_str() : error.c_str());
    }

    std::vector<ScreenFigures> screens;
    if (runScreenBench(screens, error)) {
        printScreens(screens);
    } else {
        allOk = false;
        std::printf("whole-game frames: not measured: %s\n", error.c_str());
    }
    std::vector<SteadyFigures> steady;
    // The same bench and judgement as --steady, here as one part of the full run.
    if (runSteadyBench(steady, error)) {
        allOk &= printSteady(steady);
    } else {
        allOk = false;
        std::printf("steady frames: not measured: %s\n", error.c_str());
    }
    AdvertFigures ad;
    if (runAdvertBench(ad, error)) {
        // Only the worst frame that took in network input is judged; the worst of all frames
        // includes the start-up and is printed for comparison.
        bool ok = ad.networkFrameMs < 50;
        allOk &= ok;
        std::printf("house advert with a 4096x4096 picture (%zu bytes) from a server on 127.0.0.1, from the start:\n",
                    ad.pictureBytes);
        std::printf("  worst frame taking in network input %.1f ms (frame %d; target < 50); of all frames: worst %.1f ms"
                    " (start-up included), median %.2f ms over %d; shown after %d frames, kept at %dx%d  %s\n",
                    ad.networkFrameMs, ad.networkFrame, ad.worstFrameMs, ad.medianFrameMs, ad.frames, ad.framesToShown, ad.keptWidth,
                    ad.keptHeight, verdict(ok));
    } else {
        allOk = false;
        std::printf("house advert picture: not measured: %s\n", error.c_str());
    }
    allOk &= printLevels(bin);
    allOk &= printArt(bin);
    if (!allOk) std::printf("FAILED: a figure above is over its target or was not measured\n");
    // Reached after all the parts were tried: a failure in one is remembered in allOk and does not
    // stop those after it.
    return allOk ? 0 : 1;
}
