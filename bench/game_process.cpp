/*
 * Runs a child process and talks to it in lines of JSON over two pipes, one into its standard
 * input and one from its standard output. Requests and replies take turns: ask() writes one line,
 * then blocks until a whole line has come back. A failed exchange is final, because nothing in a
 * line tells which request it answers. Peak memory has to be read before finish() succeeds, since
 * reaping the child gives up its pid.
 */
#include "bench/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace tvx::bench {
namespace {

constexpr int kReplyTimeoutMs = 60000;  // an advance of a few seconds takes far less, even under load
constexpr auto kExitTimeout = std::chrono::seconds(30);

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& argv) {
    signal(SIGPIPE, SIG_IGN);  // a game that died must fail a write, not end the benchmark
    int in[2], out[2];
    // Close-on-exec keeps the child from inheriting the raw pipe ends; the copies dup2 makes on
    // descriptors 0 and 1 do survive. If the child held the write end of its own input, closing
    // ours in finish() would never give it end of file.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&fa);
    // The parent drops the child's ends, so that a dead game shows up as end of file on read and
    // as an error on write.
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
}

GameProcess::~GameProcess() {
    if (toGame_ >= 0) close(toGame_);
    if (fromGame_ >= 0) close(fromGame_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<std::string> GameProcess::readLine() {
    // One deadline covers the whole line, however many reads it takes. Bytes after the newline
    // stay in buf_ for the next call.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    for (;;) {
        if (auto nl = buf_.find('\n'); nl != std::string::npos) {
            std::string line = buf_.substr(0, nl);
            buf_.erase(0, nl + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fromGame_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the deadline decides.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[8192];
        ssize_t n = read(fromGame_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buf_.append(chunk, static_cast<size_t>(n));
    }
}

std::optional<nlohmann::json> GameProcess::ask(const nlohmann::json& request) {
    if (broken_ || pid_ <= 0) return std::nullopt;
    std::string line = request.dump() + "\n";
    for (size_t done = 0; done < line.size();) {
        ssize_t n = write(toGame_, line.data() + done, line.size() - done);
        if (n <= 0) {
            broken_ = true;
            return std::nullopt;
        }
        done += static_cast<size_t>(n);
    }
    ++requests_;
    std::optional<std::string> reply = readLine();
    // Parsing without exceptions turns bad text into a discarded value, which fails the is_object
    // test just as a missing reply does.
    nlohmann::json parsed = reply ? nlohmann::json::parse(*reply, nullptr, false) : nlohmann::json();
    if (!reply || !parsed.is_object()) {
        broken_ = true;
        return std::nullopt;
    }
    return parsed;
}

long GameProcess::peakKiB() const {
    if (pid_ <= 0) return -1;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool GameProcess::finish() {
    if (pid_ <= 0) return false;
    if (toGame_ >= 0) close(toGame_);
    toGame_ = -1;
    auto deadline = std::chrono::steady_clock::now() + kExitTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Forgetting the reaped pid keeps the destructor from killing an unrelated process
            // that got the same number. On a timeout pid_ stays set, and the destructor kills the
            // child.
            pid_ = -1;
            return true;
        }
        if (done < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace tvx::bench
