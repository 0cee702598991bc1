// The game asked for a window where no display answers: one line that says so and exit status 1, instead
// of a game running where nobody can see it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

struct Outcome {
    bool exited = false;
    int code = -1;
    std::string err;
};

// Runs the game with no display of any kind in reach and gives it `seconds` to end by itself.
Outcome runWithoutDisplay(const std::filesystem::path& home, int seconds) {
    const char* bin = std::getenv("TOVANIX_BIN");
    Outcome o;
    if (!bin) return o;
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) return o;
    pid_t pid = fork();
    if (pid == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        // Wayland's default socket is looked for here even without WAYLAND_DISPLAY.
        setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        dup2(err[1], 2);
        std::string data = (home / "data").string();
        execl(bin, bin, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{err[0], POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            char chunk[1024];
            ssize_t n = read(err[0], chunk, sizeof chunk);
            if (n > 0) o.err.append(chunk, static_cast<size_t>(n));
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            o.exited = true;
            o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            char chunk[1024];
            for (ssize_t n; (n = read(err[0], chunk, sizeof chunk)) > 0;) o.err.append(chunk, static_cast<size_t>(n));
            break;
        }
    }
    if (!o.exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(err[0]);
    return o;
}

TEST(NoDisplay, AWindowWithNowhereToShowSaysSoInOneLineAndFails) {
    ASSERT_NE(std::getenv("TOVANIX_BIN"), nullptr);
    auto home = std::filesystem::temp_directory_path() / ("tovanix-no-display-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    Outcome o = runWithoutDisplay(home, 20);
    std::filesystem::remove_all(home);
    ASSERT_TRUE(o.exited) << "the game went on running without a display";
    EXPECT_EQ(o.code, 1);
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "more than one line:\n" << o.err;
    EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

}  // namespace
