// The game binary at start, as separate processes: one copy per data folder (a second one stops at once and the
// lock goes with the first one's death), and server settings that are not https refused in one line.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_game.h"
#include "tests/support/run_to_end.h"

namespace {

namespace fs = std::filesystem;

using Outcome = tvx::test::ProcessEnd;

Outcome runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return tvx::test::runToEnd(args, env);
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("TOVANIX_BIN")) << "TOVANIX_BIN must name the game binary";
        char tmpl[] = "/tmp/tovanix-lock-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        tmp_ = tmpl;
        data_ = (tmp_ / "data").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }

    // A first copy that answers on the automation protocol, and so holds its folder.
    std::unique_ptr<tvx::test::ChildGame> firstCopy() {
        auto game = std::make_unique<tvx::test::ChildGame>(
            std::vector<std::string>{std::getenv("TOVANIX_BIN"), "--headless", "--automation", "--data-dir", data_});
        EXPECT_TRUE(game->started());
        EXPECT_TRUE(game->send(R"({"cmd":"state"})"));
        EXPECT_TRUE(game->readLine()) << "the first copy did not answer";
        return game;
    }

    fs::path tmp_;
    std::string data_;
};

TEST_F(DataFolder, ASecondCopyOnTheSameFolderSaysSoInOneLineAndStopsUntilTheFirstIsGone) {
    auto first = firstCopy();
    Outcome second = runGame({"--headless", "--frames", "1", "--data-dir", data_});
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find("another copy"), std::string::npos) << second.err;
    // A copy of the monkey on that folder would revert the game's saves just the same.
    EXPECT_EQ(runGame({"--headless", "--monkey", "10", "--seed", "1", "--data-dir", data_}).code, 1);
    // The folder beside it is free.
    EXPECT_EQ(runGame({"--headless", "--frames", "1", "--data-dir", (tmp_ / "other").string()}).code, 0);

    // The system lets the lock go however the first copy ends.
    first.reset();  // SIGKILL
    Outcome later = runGame({"--headless", "--frames", "1", "--data-dir", data_});
    EXPECT_EQ(later.code, 0) << later.err;
    EXPECT_EQ(later.err.find("another copy"), std::string::npos) << later.err;
}

TEST_F(DataFolder, TheMonkeyRestartingTheGameInItsOwnProcessKeepsTheLock) {
    // Many sessions on one folder, each starting the game again in the same process.
    Outcome o = runGame({"--headless", "--monkey", "3000", "--seed", "7", "--data-dir", data_});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err.find("another copy"), std::string::npos) << o.err;
}

TEST_F(DataFolder, AServerSettingThatIsNotHttpsIsRefusedInOneLineAtStart) {
    struct Case {
        std::vector<std::string> env;
        int lines;
    };
    const Case cases[] = {
        {{"TOVANIX_PROMOHOST=http://promo.example"}, 1},
        {{"TOVANIX_PROMOHOST=http://127.0.0.1:8765"}, 1},
        {{"TOVANIX_SITEHOST=ftp://site.example", "TOVANIX_PROMOHOST=http://promo.example"}, 2},
        {{"TOVANIX_PROMOHOST=https://promo.invalid"}, 0},
        {{"TOVANIX_PROMOHOST=http://127.0.0.1:1", "TOVANIX_ALLOW_HTTP_LOOPBACK=1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env.front());
        Outcome o = runGame({"--headless", "--frames", "1", "--data-dir", data_}, c.env);
        EXPECT_EQ(o.code, 0) << o.err;
        int refused = 0;
        for (size_t at = 0; (at = o.err.find("is not an https address", at)) != std::string::npos; ++at) ++refused;
        EXPECT_EQ(refused, c.lines) << o.err;
    }
}

}  // namespace
