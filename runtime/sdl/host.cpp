#include "runtime/sdl/host.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "runtime/headless/headless_backend.h"
#include "runtime/runtime.h"
#include "runtime/sdl/window_backend.h"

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
    for (int i = 3; i < 22 && rest >> field; ++i) {}
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    double startS = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - startS) * 1000.0;
}

}  // namespace

std::unique_ptr<Host> Host::create(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessBackend>(options);
    return std::make_unique<WindowBackend>(options);
}

Host::Host(const Options& options) : opts_(options) {}

Host::~Host() = default;

void Host::startRuntime(int stageWidth, int stageHeight) {
    runtime_ = std::make_unique<Runtime>(*this);
    runtime_->stage->stageWidth = stageWidth;
    runtime_->stage->stageHeight = stageHeight;
}

void Host::stopRuntime() { runtime_.reset(); }

bool Host::isOpenableUrl(const std::string& url) {
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t rest = 0;
    for (const char* scheme : {"http://", "https://", "market:"})
        if (lower.rfind(scheme, 0) == 0) rest = std::char_traits<char>::length(scheme);
    if (rest == 0 || rest == url.size() || url.size() > 4096) return false;
    // Addresses are percent-encoded ASCII: spaces, control characters and raw bytes above it are refused,
    // as they could split or disguise the address on its way to the browser.
    return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > ' ' && c <= '~'; });
}

bool Host::openURL(const std::string& url) {
    bool allowed = isOpenableUrl(url);
    bool opened = allowed && launchURL(url);
    if (runtime_) {
        // A refused address may hold anything, even bytes that are not text: log a printable copy.
        std::string shown = url.substr(0, 4096);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
        runtime_->log.record("urls", {{"url", shown}, {"opened", opened}}, runtime_->scheduler.now());
        if (!allowed) runtime_->debug("refused to open an address that is not web or store: " + shown);
    }
    return opened;
}

void Host::reportStartup() {
    double sinceLoad =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
    double sinceStart = msSinceProcessStart();
    std::printf("startup-probe: first frame drawn %.1f ms after process start (%.1f ms after loading)\n",
                sinceStart < 0 ? sinceLoad : std::max(sinceStart, sinceLoad), sinceLoad);
    std::fflush(stdout);
}

}  // namespace tvx
