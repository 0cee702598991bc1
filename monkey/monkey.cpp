/*
 * Plays a seeded run of random events on the game and reports the first thing that goes wrong.
 * runMonkey settles the seed and the data folder, then Monkey::run starts a session and has
 * MonkeyHands play one event after another. The hands reach the game through the Game interface,
 * whose frame() advances one display frame and lets MonkeyChecks look at the result. An exception
 * or a failed check becomes text in broken_; once that is set, frame() refuses to run and the
 * event loop ends. Sessions come and go through start and stop, while the counts, checks and hands
 * last for the whole run.
 */
#include "monkey/monkey.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/game.h"
#include "app/screen_host.h"
#include "core/platform.h"
#include "core/screen.h"
#include "monkey/monkey_checks.h"
#include "monkey/monkey_hands.h"
#include "runtime/runtime.h"
#include "runtime/sdl/host.h"
#include "sound/sound_registry.h"

namespace {

namespace fs = std::filesystem;

// ---- a crash report without a broken check -------------------------------------------------------
// A crash ends the run before anything can be printed the usual way: the handler names the seed and the
// event with write(2) alone. Sanitizer builds keep their own handlers, which print far more.

char gCrashPrefix[96];
size_t gCrashPrefixLength = 0;
// A signal handler can interrupt the run at any point; volatile sig_atomic_t is the kind of
// variable the language lets it share with the code it interrupts.
volatile std::sig_atomic_t gEvent = 0;

[[maybe_unused]] void onCrash(int signal) {
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse: gEvent 41 becomes 42, stored as
    // 2 then 4 and printed as 42. The n == 0 test makes sure that at least one digit is written.
    for (long e = gEvent + 1; n == 0 || e > 0; e /= 10) digits[n++] = static_cast<char>('0' + e % 10);
    char line[160];
    size_t len = 0;
    for (size_t i = 0; i < gCrashPrefixLength; ++i) line[len++] = gCrashPrefix[i];
    while (n > 0) line[len++] = digits[--n];
    line[len++] = '\n';
    ssize_t ignored = write(STDOUT_FILENO, line, len);
    (void)ignored;
    // With the default action restored, raising the signal again ends the process by that same
    // signal, so whoever started it sees a crash and not a normal exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchForCrashes(uint64_t seed) {
    // Formatted ahead because snprintf may not be called from a signal handler. The text is at
    // most 56 characters, 13 and 23 around a seed of up to 20 digits, so it fits the buffer and
    // leaves room in the handler's line for the event number.
    int len = std::snprintf(gCrashPrefix, sizeof gCrashPrefix, "monkey: seed %llu: crashed during event ",
                            static_cast<unsigned long long>(seed));
    gCrashPrefixLength = len > 0 ? static_cast<size_t>(len) : 0;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_UNDEFINED__)
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, onCrash);
#endif
}

uint64_t pickSeed() {
    auto t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The random word goes into the upper half, where the clock count changes slowest, so runs
    // begun close together still get seeds far apart.
    return t ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
}

// ---- the run ------------------------------------------------------------------------------------

class Monkey : public MonkeyHands::Game {
public:
    Monkey(const tvx::Options& opts, uint64_t seed, std::FILE* out)
        : opts_(opts), seed_(seed), out_(out), checks_(opts.dataDir), hands_(*this, seed) {}

    // Matters for a run left by an exception, when stop() may not have finished. The platform was
    // created on the host's runtime, so it goes first.
    ~Monkey() {
        platform_.reset();
        host_.reset();
    }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    int run();

    // MonkeyHands::Game
    tvx::Runtime& rt() override { return host_->runtime(); }
    Platform& platform() override { return *platform_; }
    bool frame() override;
    void restart(const char* why) override;

private:
    void start();
    void stop();
    void report(uint64_t events, double seconds);
    void reportBroken(uint64_t event);

    tvx::Options opts_;
    uint64_t seed_;
    std::FILE* out_;
    MonkeyChecks checks_;
    MonkeyHands hands_;
    std::unique_ptr<tvx::Host> host_;
    std::unique_ptr<Platform> platform_;
    double clockOffset_ = 0;  // the device clock as the player set it, kept across restarts

    std::optional<std::string> broken_;
    uint64_t frames_ = 0;
    int sessions_ = 0;
    std::map<std::string, int> sessionEnds_;
    std::map<int, uint64_t> framesOn_;  // host frame -> display frames spent there
    std::map<std::string, uint64_t> minigameFrames_;
    std::deque<std::string> debugLines_;  // the game's last few, shown beside a broken check
};

void Monkey::start() {
    ++sessions_;
    // Reads the stored progress before the new host can load or change it, because the checks
    // compare the two.
    checks_.sessionStarting();
    // Each start of the app begins from an empty sound registry, as a fresh process does.
    SoundRegistry::reset();
    host_ = tvx::Host::create(opts_);
    tvx::Runtime& r = host_->runtime();
    r.device.clockOffsetHours = clockOffset_;
    // Each session gets its own game seed from the hands, which were seeded once for the run, so
    // the hands' seed also settles the game's draws.
    r.random.seed(hands_.nextSeed());
    platform_ = Platform::create(r, host_->options().dataDir, opts_.assetsDir, opts_.ads);
    startGame(*platform_);
    // The splash takes no input worth giving; its frames are still checked.
    for (int i = 0; i < 30 * 20 && !ScreenHost::singleton; ++i)
        if (!frame()) return;
    // Reached without a host only after all 600 splash frames, 20 s at 30 a second, have run
    // without one appearing.
    if (!ScreenHost::singleton && !broken_) broken_ = "host: no screen host 20 s after start";
}

void Monkey::stop() {
    if (!host_) return;
    // Read while the host still exists; the next start() puts the offset on the new device, so a
    // clock the player has moved stays moved.
    clockOffset_ = host_->runtime().device.clockOffsetHours;
    if (platform_) stopGame(*platform_);
    platform_.reset();
    SoundRegistry::reset();
    host_.reset();
}

void Monkey::restart(const char* why) {
    ++sessionEnds_[why];
    try {
        stop();
        start();
    } catch (const std::exception& e) {
        // A restart that fails part way can leave host_ null. frame() and the event loop look at
        // broken_ before they touch the host, so it has to be set here.
        broken_ = std::string("restart: ") + e.what();
    }
}

bool Monkey::frame() {
    if (broken_) return false;
    tvx::Runtime& r = rt();
    try {
        r.frame();
    } catch (const std::exception& e) {
        broken_ = std::string("exception: ") + e.what();
        return false;
    }
    ++frames_;
    // Drained before the checks, so that debug lines from the frame that breaks one are in the
    // report. The oldest is dropped once there are more than six.
    for (auto& entry : r.log.drain()) {
        if (entry.kind != "debug") continue;
        debugLines_.push_back(entry.data.is_string() ? entry.data.get<std::string>() : entry.data.dump());
        if (debugLines_.size() > 6) debugLines_.pop_front();
    }
    if (auto bad = checks_.afterFrame()) {
        broken_ = std::move(bad);
        return false;
    }
    if (ScreenHost* host = ScreenHost::singleton) {
        ++framesOn_[host->currentFrame()];
        if (Screen* screen = host->currentScreen())
            for (const auto& child : screen->children())
                if (auto* game = dynamic_cast<Screen*>(child.get())) ++minigameFrames_[game->screenClass()];
    }
    // False also when the game has asked to exit. broken_ stays empty then, which is how run()
    // knows to start another session instead of reporting a fault.
    return !r.device.exitRequested();
}

int Monkey::run() {
    std::fprintf(out_, "monkey: seed %llu, %llu events, data folder %s\n", static_cast<unsigned long long>(seed_),
                 static_cast<unsigned long long>(opts_.monkey), opts_.dataDir.c_str());
    std::fflush(out_);
    watchForCrashes(seed_);
    auto began = std::chrono::steady_clock::now();
    uint64_t event = 0;
    try {
        start();
        for (; event < opts_.monkey && !broken_; ++event) {
            gEvent = static_cast<std::sig_atomic_t>(event);
            hands_.play(event);
            if (!broken_ && host_->exitRequested()) restart("the exit question's yes");
        }
    } catch (const std::exception& e) {
        // Input delivered outside a frame (a press, a key) reaches game handlers too.
        if (!broken_) broken_ = std::string("exception: ") + e.what();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (broken_) {
        reportBroken(event);
        // Teardown runs game code too: a fault there must not hide the report already printed.
        try {
            stop();
        } catch (const std::exception&) {
        }
        return 1;
    }
    report(event, seconds);
    stop();
    return 0;
}

void Monkey::reportBroken(uint64_t event) {
    std::string where = "before the first event";
    // event is still 0 when an exception leaves the first event, so the count of logged events is
    // needed to tell that from a start that failed.
    if (event > 0 || hands_.eventsLogged() > 0)
        where = "in event " + std::to_string(event + 1) + " of " + std::to_string(opts_.monkey);
    int hostFrame = ScreenHost::singleton ? ScreenHost::singleton->currentFrame() : 0;
    Screen* screen = ScreenHost::singleton ? ScreenHost::singleton->currentScreen() : nullptr;
    std::fprintf(out_, "monkey: seed %llu: check broken %s (display frame %llu, session %d, host frame %d%s%s)\n",
                 static_cast<unsigned long long>(seed_), where.c_str(), static_cast<unsigned long long>(frames_),
                 sessions_, hostFrame, screen ? " " : "", screen ? screen->screenClass().c_str() : "");
    std::fprintf(out_, "monkey: %s\n", broken_->c_str());
    std::fprintf(out_, "monkey: the last events:\n");
    for (const std::string& e : hands_.lastEvents()) std::fprintf(out_, "  %s\n", e.c_str());
    if (!debugLines_.empty()) {
        std::fprintf(out_, "monkey: the game's last debug lines:\n");
        for (const std::string& d : debugLines_) std::fprintf(out_, "  %s\n", d.c_str());
    }
    std::fprintf(out_, "monkey: replay with --monkey %llu --seed %llu%s\n", static_cast<unsigned long long>(event + 1),
                 static_cast<unsigned long long>(seed_), opts_.ads == tvx::Options::Ads::Test ? " --ads test" : "");
    std::fflush(out_);
}

void Monkey::report(uint64_t events, double seconds) {
    std::fprintf(out_,
                 "monkey: seed %llu: %llu events run in %llu display frames (%.1f h of game time), %d sessions; "
                 "every check held\n",
                 static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(events),
                 static_cast<unsigned long long>(frames_), static_cast<double>(frames_) / 30 / 3600, sessions_);
    std::string ends, screens, games;
    for (const auto& [why, n] : sessionEnds_) ends += (ends.empty() ? "" : ", ") + why + " " + std::to_string(n);
    for (const auto& [frame, n] : framesOn_) screens += " " + std::to_string(frame) + ":" + std::to_string(n);
    for (const auto& [name, n] : minigameFrames_) games += " " + name + ":" + std::to_string(n);
    std::fprintf(out_, "monkey: sessions ended by: %s\n", ends.empty() ? "none" : ends.c_str());
    std::fprintf(out_, "monkey: display frames per host frame:%s\n", screens.c_str());
    std::fprintf(out_, "monkey: display frames with a minigame:%s\n", games.empty() ? " none" : games.c_str());
    std::fprintf(out_, "monkey: %s\n", hands_.summary().c_str());
    std::fprintf(out_, "monkey: %.1f s, %.0f events per second\n", seconds, seconds > 0 ? events / seconds : 0.0);
    std::fflush(out_);
}

// A fresh folder under the system's temporary folder, or "" when none can be made.
std::string makeDataDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    // mkdtemp replaces the six X's in place, so pattern holds the real path once the call
    // succeeds. The fallback to /tmp serves when the system names no temporary folder.
    std::string pattern = ((ec ? fs::path("/tmp") : base) / "tovanix-monkey-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : "";
}

}  // namespace

int runMonkey(const tvx::Options& given, std::FILE* out) {
    tvx::Options opts = given;
    uint64_t seed = opts.seed ? *opts.seed : pickSeed();
    opts.seed = seed;
    // A run is repeatable and stays on the machine: no promotion server unless the tester names one.
    setenv("TOVANIX_PROMOHOST", "", 0);
    bool ownFolder = opts.dataDir.empty();
    if (ownFolder) {
        opts.dataDir = makeDataDir();
        if (opts.dataDir.empty()) {
            std::fprintf(stderr, "tovanix: --monkey: no temporary data folder can be made\n");
            return 1;
        }
    }
    // Stays 1 if an exception gets out of the Monkey, so the data folder is kept in that case as
    // well.
    int code = 1;
    try {
        Monkey monkey(opts, seed, out);
        code = monkey.run();
    } catch (const std::exception& e) {
        std::fprintf(out, "monkey: seed %llu: the game does not start: %s\n", static_cast<unsigned long long>(seed),
                     e.what());
    }
    if (ownFolder) {
        if (code == 0) {
            // The Monkey was destroyed at the end of the try block, so the game is gone before its
            // folder is. With an error code passed in, a folder that cannot be deleted does not
            // change the result.
            std::error_code ec;
            fs::remove_all(opts.dataDir, ec);
        } else {
            std::fprintf(out, "monkey: data folder kept: %s\n", opts.dataDir.c_str());
        }
    }
    return code;
}
