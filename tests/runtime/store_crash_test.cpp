// A writer process killed at random moments never leaves a damaged or emptied store: after each kill the file
// holds the last save it reported or the one it finished just before dying, and a kill between a save's copy and
// its file is never taken for damage.
// TOVANIX_SOAK_ROUNDS sets the number of kills (default 500) and TOVANIX_SOAK_SEED the kill timings' seed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/store.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, StoreValue>;

// Save k: every value changes with k, and the text's length too, so a mix of two saves cannot pass for either.
Values state(uint64_t k) {
    std::vector<double> numbers(83);
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<double>(k * 1000 + i) + 0.25;
    return {{"k", static_cast<double>(k)},
            {"numbers", numbers},
            {"text", "save " + std::to_string(k) + " " + std::string(k % 97, 'x')},
            {"odd", k % 2 == 1}};
}

uint64_t envNumber(const char* name, uint64_t fallback) {
    const char* s = std::getenv(name);
    if (!s || !*s) return fallback;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s, &end, 10);
    return (errno || *end || s[0] == '-') ? fallback : v;
}

// The child: carries on from whatever the store holds, reporting each save once it is complete.
[[noreturn]] void writer(const std::string& dir, int reportFd) {
    auto s = Store::open(dir, "crash");
    if (!s) ::_exit(2);
    auto k = static_cast<uint64_t>(s->getAs<double>("k").value_or(0));
    for (;;) {
        ++k;
        for (auto& [key, value] : state(k)) s->set(key, value);
        if (!s->flush()) ::_exit(3);
        if (::write(reportFd, &k, sizeof k) != sizeof k) ::_exit(4);
    }
}

TEST(StoreCrash, KilledWriterLeavesTheLastSaveOrTheOneAfter) {
    std::string pattern = (fs::temp_directory_path() / "tovanix-store-crash-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    const std::string dir = pattern;
    SCOPED_TRACE("store folder " + dir + " (kept when the test fails)");
    const uint64_t rounds = envNumber("TOVANIX_SOAK_ROUNDS", 500);
    std::mt19937_64 rng(envNumber("TOVANIX_SOAK_SEED", 1));
    std::uniform_int_distribution<int> delayUs(0, 3000);

    uint64_t onDisk = 0;  // the save found after the previous kill
    uint64_t roundsWithSaves = 0;
    for (uint64_t round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0) << std::strerror(errno);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0) << std::strerror(errno);
        if (pid == 0) {
            ::close(pipeFds[0]);
            writer(dir, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself, exit code " << WEXITSTATUS(status);

        uint64_t reported = onDisk, k = 0;
        while (::read(pipeFds[0], &k, sizeof k) == sizeof k) reported = k;
        ::close(pipeFds[0]);
        if (reported != onDisk) ++roundsWithSaves;

        std::string warning, error;
        auto s = Store::open(dir, "crash", &warning, &error);
        ASSERT_TRUE(s) << error;
        ASSERT_EQ(warning, "") << "round " << round;
        const auto found = static_cast<uint64_t>(s->getAs<double>("k").value_or(0));
        ASSERT_TRUE(found == reported || found == reported + 1)
            << "round " << round << ": found save " << found << ", last reported " << reported;
        ASSERT_EQ(s->values(), found ? state(found) : Values{}) << "round " << round << ": save " << found;
        onDisk = found;
    }
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "crash.json" || name == "crash.json.backup")
            << name << ": a leftover survived the last open";
    }
    fs::remove_all(dir);
    std::cout << "[ info     ] " << rounds << " kills, " << onDisk << " saves, " << roundsWithSaves
              << " rounds with a reported save\n";
    EXPECT_GT(onDisk, 0u) << "no save ever completed, so nothing was tested";
}

}  // namespace
}  // namespace tvx
