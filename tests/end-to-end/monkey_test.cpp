// The monkey as a tester runs it: the real binary, headless, thousands of seeded random events over the
// whole game with every check after every frame. It must find nothing, replay a seed exactly, and, when a
// check does break, fail with the seed and the way to replay it.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/child_game.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::vector<std::string> lines;
    std::string text() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
    bool mentions(const std::string& s) const { return text().find(s) != std::string::npos; }
};

// Runs the binary with the arguments and collects its standard output; a run has 5 minutes at most.
Outcome monkey(const std::vector<std::string>& args) {
    const char* bin = std::getenv("TOVANIX_BIN");
    Outcome run;
    if (!bin || !*bin) {
        ADD_FAILURE() << "TOVANIX_BIN must name the game binary";
        return run;
    }
    std::vector<std::string> argv{bin, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    tvx::test::ChildGame child(argv);
    if (!child.started()) {
        ADD_FAILURE() << "the game did not start";
        return run;
    }
    child.closeInput();
    auto deadline = tvx::test::Clock::now() + std::chrono::minutes(5);
    while (tvx::test::Clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - tvx::test::Clock::now());
        auto line = child.readLine(left);
        if (!line) break;
        run.lines.push_back(*line);
    }
    auto code = child.waitExit(std::chrono::seconds(30));
    EXPECT_TRUE(code.has_value()) << "the monkey did not end; output so far:\n" << run.text();
    run.code = code.value_or(-1);
    return run;
}

// The lines that describe what was played, without the folder (temporary) and the timing.
std::vector<std::string> playedLines(const Outcome& run) {
    std::vector<std::string> out;
    for (const auto& l : run.lines)
        if (l.find("data folder") == std::string::npos && l.find("events per second") == std::string::npos)
            out.push_back(l);
    return out;
}

class Monkey : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tovanix-monkey-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        tmp_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }
    fs::path tmp_;
};

// The suite's share of the soak: 20000 events, half with the local test adverts (which pay coins when
// dismissed) and half without, as two tests so that they can run side by side; tools/monkey_soak.sh
// runs a million.
struct Soak {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const Soak& soak, std::ostream* os) { *os << soak.name; }

class MonkeySoak : public Monkey, public ::testing::WithParamInterface<Soak> {};

TEST_P(MonkeySoak, TenThousandEventsBreakNoCheck) {
    Outcome run = monkey(GetParam().args);
    EXPECT_EQ(run.code, 0) << run.text();
    EXPECT_TRUE(run.mentions(": 10000 events run in ")) << run.text();
    EXPECT_TRUE(run.mentions("every check held")) << run.text();
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeySoak,
                         ::testing::Values(Soak{"WithTestAdverts",
                                                {"--monkey", "10000", "--seed", "20240611", "--ads", "test"}},
                                           Soak{"WithoutAdverts", {"--monkey", "10000", "--seed", "977"}}),
                         [](const ::testing::TestParamInfo<Soak>& info) { return std::string(info.param.name); });

TEST_F(Monkey, TheSameSeedPlaysTheSameRun) {
    // Long enough to leave the title, buy, open a minigame and end a session or two.
    const std::vector<std::string> args{"--monkey", "1500", "--seed", "31337", "--ads", "test"};
    Outcome first = monkey(args), second = monkey(args);
    ASSERT_EQ(first.code, 0) << first.text();
    ASSERT_EQ(second.code, 0) << second.text();
    EXPECT_EQ(playedLines(first), playedLines(second)) << first.text() << "---\n" << second.text();
    EXPECT_NE(playedLines(first), playedLines(monkey({"--monkey", "1500", "--seed", "31338", "--ads", "test"})));
}

TEST_F(Monkey, ABrokenCheckFailsWithTheSeedAndTheWayToReplayIt) {
    // A store the game cannot load back as it stands: half a coin is refused, so the game starts with the
    // first launch's coins instead of what the file holds.
    fs::create_directories(tmp_ / "data");
    std::ofstream(tmp_ / "data" / "unlockedArray.json") << nlohmann::json{
        {"totalMoney", 2.5},
        {"score", 0},
        {"unlockedLevelsArray", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"unlockArray", std::vector<int>(83, 0)},
        {"firstTimeEnter", 400000}}.dump();
    Outcome run = monkey({"--monkey", "50", "--seed", "5", "--data-dir", (tmp_ / "data").string()});
    EXPECT_EQ(run.code, 1) << run.text();
    EXPECT_TRUE(run.mentions("monkey: seed 5: check broken before the first event")) << run.text();
    EXPECT_TRUE(run.mentions("store: the game started again with coins 20")) << run.text();
    EXPECT_TRUE(run.mentions("replay with --monkey 1 --seed 5")) << run.text();
    EXPECT_FALSE(run.mentions("every check held")) << run.text();
    // A folder the tester named is theirs: it stays where it was, with the evidence in it.
    EXPECT_TRUE(fs::exists(tmp_ / "data" / "unlockedArray.json"));
}

TEST_F(Monkey, ARunOnItsOwnFolderLeavesNothingBehind) {
    // The monkey's own folders go under TMPDIR: point it at an empty one and look afterwards.
    fs::create_directories(tmp_ / "tmp");
    setenv("TMPDIR", (tmp_ / "tmp").c_str(), 1);
    Outcome run = monkey({"--monkey", "200", "--seed", "8"});
    unsetenv("TMPDIR");
    EXPECT_EQ(run.code, 0) << run.text();
    EXPECT_TRUE(fs::is_empty(tmp_ / "tmp")) << "left in " << (tmp_ / "tmp");
}

}  // namespace
