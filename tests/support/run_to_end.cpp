/*
 * Forks the game binary with standard error on a pipe, then alternates short polls of that pipe
 * with non-blocking waitpid calls until the child ends or the deadline passes. Reading along the
 * way keeps a talkative child from blocking on a full pipe. Without TOVANIX_BIN or a pipe the
 * result keeps its defaults, exited false and code -1.
 */
#include "tests/support/run_to_end.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace tvx::test {

ProcessEnd runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env, int seconds) {
    ProcessEnd o;
    const char* bin = std::getenv("TOVANIX_BIN");
    if (!bin) return o;
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) return o;
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) {
            // Split at the first '=', so "A=b=c" sets A to "b=c".
            size_t eq = e.find('=');
            if (eq == std::string::npos) unsetenv(e.c_str());
            else setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
        }
        dup2(err[1], 2);
        int null = ::open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        std::vector<char*> argv{const_cast<char*>(bin)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(bin, argv.data());
        _exit(127);
    }
    // With the parent's write end closed, the final read loop can reach end of file instead of
    // waiting on itself.
    close(err[1]);
    char chunk[4096];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{err[0], POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            ssize_t n = read(err[0], chunk, sizeof chunk);
            if (n > 0) o.err.append(chunk, static_cast<size_t>(n));
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            o.exited = true;
            // A child ended by SIGKILL (9) gives 137; a failed execv shows up as 127.
            o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

}  // namespace tvx::test
