// An over-long automation line through the real binary, headless and in a window: exactly one error reply
// for it, the replies of the lines around it in their order, and the line never held in memory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/child_game.h"

namespace {

using json = nlohmann::json;

// The peak resident size of a process so far, in KiB, from /proc; -1 when it cannot be read.
long peakResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

class LongRequest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TOVANIX_BIN");
        ASSERT_TRUE(bin && *bin) << "TOVANIX_BIN must name the game binary";
        // A sanitizer build keeps freed memory aside for a while, which would count against the peak here.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=0").c_str(), 1);
        std::vector<std::string> argv{bin,
                                      "--automation",
                                      "--mute",
                                      "--assets",
                                      TOVANIX_SOURCE_DIR "/tests/runtime/demo",
                                      "--data-dir",
                                      ::testing::TempDir() + (GetParam() ? "long-request-window" : "long-request-headless")};
        argv.insert(argv.begin() + 1, GetParam() ? "--windowed" : "--headless");
        game_ = std::make_unique<tvx::test::ChildGame>(argv);
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        ASSERT_TRUE(game_->started());
    }

    json reply() {
        auto line = game_->readLine();
        if (!line) return json::object();
        return json::parse(*line, nullptr, false);
    }

    std::unique_ptr<tvx::test::ChildGame> game_;
};

TEST_P(LongRequest, OneErrorReplyInOrderAndNotHeld) {
    // Settled first: the game's own start-up must not count against the line.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game_->send(R"({"cmd":"state"})"));
        ASSERT_EQ(reply().value("ok", false), true);
    }
    long before = peakResidentKiB(game_->pid());
    ASSERT_GT(before, 0);

    const size_t lineBytes = 8u << 20;
    std::string longLine = R"({"cmd":"state","pad":")" + std::string(lineBytes, 'x') + R"("})";
    ASSERT_TRUE(game_->send(R"({"cmd":"first"})"));
    ASSERT_TRUE(game_->send(longLine));
    ASSERT_TRUE(game_->send(R"({"cmd":"after"})"));
    ASSERT_TRUE(game_->send(R"({"cmd":"state"})"));

    EXPECT_EQ(reply().value("error", ""), "unknown command 'first'");
    EXPECT_EQ(reply().value("error", ""), "line too long");
    EXPECT_EQ(reply().value("error", ""), "unknown command 'after'");
    EXPECT_EQ(reply().value("ok", false), true);

    // Headless, nothing runs between requests, so the peak moves only for what reading them took. A
    // window's resident size moves with the frames it runs on the wall clock meanwhile, and says nothing
    // about the line there.
    long after = peakResidentKiB(game_->pid());
    std::printf("peak resident size %ld KiB, %ld KiB more after the long line\n", after, after - before);
    if (!GetParam()) {
        EXPECT_LT(after - before, static_cast<long>(lineBytes / 1024 / 2)) << "peak " << before << " KiB -> " << after;
    }

    ASSERT_TRUE(game_->send(R"({"cmd":"quit"})"));
    EXPECT_EQ(reply().value("ok", false), true);
    EXPECT_EQ(game_->readLine(std::chrono::seconds(10)), std::nullopt) << "more replies: " << game_->unread();
}

INSTANTIATE_TEST_SUITE_P(Backends, LongRequest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Window" : "Headless"; });

}  // namespace
