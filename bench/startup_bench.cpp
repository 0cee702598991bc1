// Start-up: from launching the game binary to its first drawn frame, timed from outside the process
// (so loading the program and its libraries counts), over several runs.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "bench/bench.h"

extern char** environ;

namespace tvx::bench {

bool runStartupBench(const std::string& binary, const std::vector<std::string>& args, StartupFigures& out,
                     std::string& error) {
    constexpr int kRuns = 7;
    std::vector<double> times;
    // A data folder of the bench's own: a player's progress is never touched, and a game (or another bench)
    // running on the player's folder holds its lock.
    struct Folder {
        std::string path;
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder{(std::filesystem::temp_directory_path() / ("tovanix-startup-bench-" + std::to_string(getpid()))).string()};
    const std::string& data = folder.path;
    for (int run = 0; run < kRuns + 1; ++run) {  // the first run only warms the disk and shader caches
        std::vector<std::string> argv{binary, "--startup-probe", "--data-dir", data};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);

        int fds[2];
        if (pipe(fds) != 0) {
            error = std::strerror(errno);
            return false;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int rc = posix_spawn(&pid, binary.c_str(), &fa, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            error = "cannot run " + binary + ": " + std::strerror(rc);
            return false;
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
        if (ms < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            text.find("startup-probe") == std::string::npos) {
            error = binary + " --startup-probe did not report a drawn frame";
            return false;
        }
        if (run > 0) times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    out.runs = kRuns;
    out.medianMs = times[times.size() / 2];
    out.bestMs = times.front();
    return true;
}

}  // namespace tvx::bench
