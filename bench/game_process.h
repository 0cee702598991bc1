// The game binary as a child process on the automation protocol, for the figures that need a process of
// their own: a whole level's wall time and its peak resident memory. Every reply has a deadline, so a game
// that hangs ends the figure instead of the benchmark.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tvx::bench {

class GameProcess {
public:
    // argv[0] is the binary; its standard error goes to /dev/null.
    explicit GameProcess(const std::vector<std::string>& argv);
    ~GameProcess();  // a child still running is killed
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends one request and returns its reply. nullopt when the game stopped answering or the reply is not
    // JSON; every later request then fails too. A reply with "ok": false is returned as it is.
    std::optional<nlohmann::json> ask(const nlohmann::json& request);
    int requests() const { return requests_; }
    // The peak resident memory of the game so far in KiB (its VmHWM), or -1 when it is not running. The
    // rusage of a spawned child is no use here: it counts the parent's memory shared until the exec.
    long peakKiB() const;
    // Closes its input (the headless game then ends) and waits for it; false when it did not end in time.
    bool finish();

private:
    std::optional<std::string> readLine();

    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    std::string buf_;
    bool broken_ = false;
    int requests_ = 0;
};

}  // namespace tvx::bench
