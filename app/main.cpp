// The game binary: options, the window or headless backend, the layout and the root clip "Main".
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "runtime/clip.h"
#include "runtime/layout_loader.h"
#include "runtime/options.h"
#include "runtime/runtime.h"
#include "runtime/sdl/host.h"

namespace {

// Puts the random device's value in the upper half and mixes in the clock by XOR, so the low 32
// bits come from the clock alone. The cast comes before the shift because shifting a 32-bit value
// by 32 is undefined.
uint64_t clockSeed() {
    auto t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return t ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name; with argc 0 there is none, and the range is empty.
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

    std::unique_ptr<tvx::Host> host;
    try {
        host = tvx::Host::create(opts);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovanix: %s\n", e.what());
        return 1;
    }
    tvx::Runtime& rt = host->runtime();
    // Seeded before any clip is built, so random draws made during construction also follow a
    // given seed. The test is whether a seed was given, so 0 counts as one.
    rt.random.seed(opts.seed ? *opts.seed : clockSeed());

    try {
        registerGameClasses(rt.library);
        tvx::loadLayout(opts.assetsDir, rt.library);
        std::shared_ptr<tvx::Clip> mainClip = rt.library.create("Main");
        rt.stage->addChild(mainClip);
        // The root entry holds the clip weakly: it does not keep the clip alive, and yields null
        // once it is gone.
        std::weak_ptr<tvx::Clip> weak = mainClip;
        rt.roots["main"] = [weak]() -> tvx::DisplayObject* { return weak.lock().get(); };
    } catch (const tvx::LayoutError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return host->run();
}
