// Start-up: from launching the game binary to its first drawn frame, timed from outside the process
// (so loading the program and its libraries counts), over several runs; and beside a plain SDL2 program
// drawing a screen's worth of quads, the two taking turns.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench.h"

extern char** environ;

namespace tvx::bench {

namespace {

// A folder of the bench's own for the game's data: a player's progress is never touched, and a game (or
// another bench) running on the player's folder holds its lock.
struct DataFolder {
    std::string path =
        (std::filesystem::temp_directory_path() / ("tovanix-startup-bench-" + std::to_string(getpid()))).string();
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// This process's environment with the given variables set (or, with an empty value, left out).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : set) replaced |= entry.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : set)
        if (!value.empty()) env.push_back(name + "=" + value);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs a program that prints a "startup-probe" line once its first frame is drawn: the milliseconds from
// launching it to that line, or -1 with the reason.
double firstFrameMs(std::vector<std::string> argv, std::vector<std::string> env, std::string& error) {
    // Each run starts on a settled machine, as a player's launch does: right after the previous program, its
    // exit (the X server freeing its window and context, the kernel its memory) overlaps this one's start, and
    // the game's exit and the plain program's differ, so runs in turn would weigh on the two unevenly.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    std::vector<char*> cargv = pointers(argv), cenv = pointers(env);
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &fa, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error = "cannot run " + argv[0] + ": " + std::strerror(rc);
        return -1;
    }
    // The probe prints one line once the frame is drawn: that moment is the figure.
    std::string text;
    char buf[256];
    double ms = -1;
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<size_t>(n));
        if (ms < 0 && text.find('\n') != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.find("startup-probe") == std::string::npos) {
        error = argv[0] + " did not report a drawn frame";
        return -1;
    }
    return ms;
}

void summarise(std::vector<double> times, StartupFigures& out) {
    std::sort(times.begin(), times.end());
    out.runs = static_cast<int>(times.size());
    out.medianMs = times[times.size() / 2];
    out.bestMs = times.front();
}

}  // namespace

bool runStartupBench(const std::string& binary, const std::vector<std::string>& args, StartupFigures& out,
                     std::string& error) {
    constexpr int kRuns = 7;
    DataFolder data;
    std::vector<double> times;
    for (int run = 0; run < kRuns + 1; ++run) {  // the first run only warms the disk and shader caches
        std::vector<std::string> argv{binary, "--startup-probe", "--data-dir", data.path};
        argv.insert(argv.end(), args.begin(), args.end());
        double ms = firstFrameMs(argv, environmentWith({}), error);
        if (ms < 0) return false;
        if (run > 0) times.push_back(ms);
    }
    summarise(times, out);
    return true;
}

bool runStartupPair(const std::string& game, const std::string& plain, bool window, StartupPair& out,
                    std::string& error) {
    constexpr int kPairs = 15;
    DataFolder data;
    // Headless both draw offscreen; in a window both open one on DISPLAY. Neither plays a sound.
    std::vector<std::string> env = environmentWith(
        {{"SDL_VIDEODRIVER", window ? "" : "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
    std::vector<std::string> gameArgv{game, "--startup-probe", "--data-dir", data.path};
    std::vector<std::string> plainArgv{plain};
    if (window) {
        gameArgv.insert(gameArgv.end(), {"--size", "500x800"});
        plainArgv.insert(plainArgv.end(), {"500", "800"});
    } else {
        gameArgv.push_back("--headless");
        plainArgv.insert(plainArgv.end(), {"800", "1280"});
    }
    // The two take turns, so that a shared machine's load drifting during the run weighs on both alike.
    std::vector<double> ours, theirs;
    for (int pair = 0; pair < kPairs + 1; ++pair) {  // the first pair only warms the disk and shader caches
        double a = firstFrameMs(gameArgv, env, error);
        double b = a < 0 ? -1 : firstFrameMs(plainArgv, env, error);
        if (a < 0 || b < 0) return false;
        if (pair == 0) continue;
        ours.push_back(a);
        theirs.push_back(b);
    }
    summarise(ours, out.game);
    summarise(theirs, out.plain);
    out.ratio = out.game.medianMs / out.plain.medianMs;
    return true;
}

}  // namespace tvx::bench
