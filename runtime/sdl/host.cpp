#include "runtime/sdl/host.h"

#include "runtime/links.h"
#include "runtime/sdl/audio_device.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/runtime.h"
#include "runtime/threads.h"

#include <SDL.h>

namespace tvx {
namespace {

// Taken while the program's statics are built, before main: close to the start, after loading.
const auto kLoaded = std::chrono::steady_clock::now();

// Milliseconds since the kernel started this process (10 ms steps); negative when unknown.
double msSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    double startS = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - startS) * 1000.0;
}

}  // namespace

Host::Host(const Options& options) : opts_(options) {
    // The player's progress lives in the user's data folder unless a folder is given (tests always do).
    if (opts_.dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("Tovanix", "tovanix")) {
            opts_.dataDir = pref;
            SDL_free(pref);
        } else {
            std::fprintf(stderr, "[tovanix] no data folder: progress will not be kept (%s)\n", SDL_GetError());
        }
    }
}

Host::~Host() {
    if (audioOpening_.joinable()) audioOpening_.join();
}

void Host::startRuntime(int stageWidth, int stageHeight) {
    runtime_ = std::make_unique<Runtime>(*this);
    runtime_->stage->stageWidth = stageWidth;
    runtime_->stage->stageHeight = stageHeight;
    // A browser's audio context belongs to its main thread.
#ifdef __EMSCRIPTEN__
    constexpr bool kWorkerMayOpen = false;
#else
    constexpr bool kWorkerMayOpen = true;
#endif
    if (opts_.headless || !kWorkerMayOpen || !threadsAvailable()) {
        audio_ = openAudioOutput(*runtime_, opts_.headless);
        return;
    }
    audioOpening_ = std::thread([this] {
        try {
            openedAudio_ = std::make_unique<AudioDevice>(*runtime_, AudioDevice::Paused::Yes);
        } catch (const std::exception& e) {
            audioFault_ = e.what();
        }
        SDL_TLSCleanup();
    });
}

void Host::finishAudio() {
    if (!audioOpening_.joinable()) return;
    audioOpening_.join();
    audio_ = startAudioOutput(*runtime_, std::move(openedAudio_), audioFault_);
}

void Host::stopRuntime() {
    if (audioOpening_.joinable()) audioOpening_.join();
    openedAudio_.reset();
    audio_.reset();
    runtime_.reset();
}

// The policy (which addresses may leave the game) and the log of requests live in links.cpp; this is
// only the opener, refusing anything else again in case a caller bypassed the policy.
bool Host::openURL(const std::string& url) {
    return isOpenableLink(url, shippedPageAddress(opts_.assetsDir)) && launchURL(url);
}

void Host::debugLine(const std::string& line) {
    if (runtime_) runtime_->debug(line);
    else std::fprintf(stderr, "[tovanix] %s\n", line.c_str());
}

void Host::reportStartup() {
    double sinceLoad = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
    double sinceStart = msSinceProcessStart();
    std::printf("startup-probe: first frame drawn %.1f ms after process start (%.1f ms after loading)\n",
                sinceStart < 0 ? sinceLoad : std::max(sinceStart, sinceLoad), sinceLoad);
    std::fflush(stdout);
}

}  // namespace tvx
