// The game binary's entry point, above every folder: reads the options and picks the run mode (the game in a
// window or headless, or the monkey over the whole game), then the backend, the platform's services and the game.
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/game.h"
#include "core/platform.h"
#include "monkey/monkey.h"
#include "runtime/library.h"
#include "runtime/options.h"
#include "runtime/runtime.h"
#include "runtime/sdl/host.h"
#include "runtime/settings.h"
#include "runtime/store_lock.h"
#include "runtime/threads.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Start-up builds most of what the game keeps on several threads at once (the layout, OpenGL, the first
// pictures). glibc grows each thread's heap a few pages at a time, a system call per step, and threads
// growing at once wait for each other in the kernel: heaps made during start-up get their room in one
// step. Afterwards a heap keeps only glibc's usual margin (128 KiB) of freed memory.
void roomyHeaps(bool on) {
#ifdef __GLIBC__
    mallopt(M_TOP_PAD, on ? 32 << 20 : 128 << 10);
#else
    (void)on;
#endif
}

// A second copy on the same data folder would revert the first one's saves: it stops before anything shows.
bool ownsDataFolder(const std::string& dataDir) {
    std::string why;
    switch (tvx::lockDataFolder(dataDir, &why)) {
        case tvx::FolderLock::Held: return true;
        case tvx::FolderLock::Busy: std::fprintf(stderr, "tovanix: %s\n", why.c_str()); return false;
        case tvx::FolderLock::Unavailable:
            // Without a folder to write in, saving fails on its own and says so; the game still plays.
            if (!dataDir.empty()) std::fprintf(stderr, "[tovanix] data folder not locked: %s\n", why.c_str());
            return true;
    }
    return true;
}

uint64_t clockSeed() {
    auto t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return t ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    tvx::ParseResult parsed = tvx::parseOptions(args, tvx::defaultAssetsDir());
    switch (parsed.action) {
        case tvx::ParseResult::Action::Help: std::fputs(tvx::usageText("tovanix").c_str(), stdout); return 0;
        case tvx::ParseResult::Action::Version: std::printf("%s\n", tvx::versionText().c_str()); return 0;
        case tvx::ParseResult::Action::Error:
            std::fprintf(stderr, "tovanix: %s\n%s", parsed.error.c_str(), tvx::usageText("tovanix").c_str());
            return 2;
        case tvx::ParseResult::Action::Run: break;
    }
    const tvx::Options& opts = parsed.options;
    for (const std::string& line : tvx::refusedServerSettings()) std::fprintf(stderr, "tovanix: %s\n", line.c_str());
    // The monkey starts and restarts the game itself, on the headless backend; without --data-dir it plays on
    // a fresh folder of its own.
    if (opts.monkey) {
        if (!opts.dataDir.empty() && !ownsDataFolder(opts.dataDir)) return 1;
        return runMonkey(opts);
    }

    roomyHeaps(true);
    std::unique_ptr<tvx::Host> host;
    try {
        host = tvx::Host::create(opts);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovanix: %s\n", e.what());
        return 1;
    }
    // The host has settled on the data folder by now (the user's own when none was given), and shows nothing yet.
    if (!ownsDataFolder(host->options().dataDir)) return 1;
    tvx::Runtime& rt = host->runtime();
    rt.random.seed(opts.seed ? *opts.seed : clockSeed());
    rt.stage->artPlan.budgetBytes = static_cast<size_t>(opts.artBudgetMiB) << 20;

    // The host's options carry the data folder it settled on (the user's preference folder when none was given).
    std::unique_ptr<Platform> platform = Platform::create(rt, host->options().dataDir, opts.assetsDir, opts.ads);
    int code = 1;
    try {
        // The window and its OpenGL open on this thread while the game loads on workers, its splash first
        // (whose pictures start rasterising at once); without threads one after the other, the layout
        // first (a faulty one then ends the game before a window shows).
        if (tvx::threadsAvailable()) {
            std::exception_ptr loadFault;
            std::thread loading([&] {
                try {
                    startGameSplashFirst(*platform, [&] { host->prepareFirstFrame(); });
                } catch (...) {
                    loadFault = std::current_exception();
                }
            });
            host->openDisplay();
            loading.join();
            if (loadFault) std::rethrow_exception(loadFault);
        } else {
            loadGame(*platform);
            host->openDisplay();
            showGame(*platform);
        }
        roomyHeaps(false);
        code = host->run();
    } catch (const tvx::LayoutError& e) {
        // Also reached from inside the run: the host is built from the layout when the splash ends.
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    stopGame(*platform);
    platform.reset();
    return code;
}
