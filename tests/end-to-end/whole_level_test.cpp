// Whole levels through the automation protocol, as a tester drives the game: the real binary, headless,
// a child process on pipes. One recipe of each product kind goes from the level map through every
// station of its route three times and back to the level map; the coins of three payments and the level
// bonus arrive and the store holds the new total. All nine recipes, each kind first.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/child_game.h"
#include "tests/support/level_steps.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

class WholeLevel : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TOVANIX_BIN");
        ASSERT_TRUE(bin && *bin) << "TOVANIX_BIN must name the game binary";
        char tmpl[] = "/tmp/tovanix-level-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        tmp_ = tmpl;
        fs::create_directories(tmp_ / "data");
        // Every recipe open, so no coins go on buying them.
        json store = {{"totalMoney", 0}, {"unlockedLevelsArray", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}}};
        std::ofstream(tmp_ / "data" / "unlockedArray.json") << store.dump();
        // TOVANIX_E2E_WINDOW=1 plays the same levels in a window (under a display or xvfb-run), to watch them.
        const char* window = std::getenv("TOVANIX_E2E_WINDOW");
        std::vector<std::string> argv{bin, "--automation", "--seed", "7", "--data-dir", (tmp_ / "data").string()};
        if (!window || std::string(window) != "1") argv.insert(argv.begin() + 1, "--headless");
        game_ = std::make_unique<tvx::test::ChildGame>(argv);
        ASSERT_TRUE(game_->started());
        advance(10);  // past the splash
        ASSERT_EQ(hostFrame(), 2);
    }
    void TearDown() override {
        game_.reset();
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }

    json ask(const json& request) {
        if (silent_) return json::object();
        if (!game_->send(request.dump())) {
            silent_ = true;
            ADD_FAILURE() << "the game stopped reading: " << request.dump();
            return json::object();
        }
        auto line = game_->readLine();
        if (!line) {
            silent_ = true;
            ADD_FAILURE() << "no reply to " << request.dump();
            return json::object();
        }
        json r = json::parse(*line, nullptr, false);
        if (!r.is_object() || !r.value("ok", false)) ADD_FAILURE() << request.dump() << " -> " << *line;
        return r.is_object() ? r : json::object();
    }
    // The stations, played as the level benchmark plays them.
    tvx::test::LevelSteps steps{[this](const json& r) { return ask(r); }};
    void advance(double seconds) { steps.advance(seconds); }
    void frames(int n) { steps.frames(n); }
    json state() { return steps.state(); }
    int hostFrame() { return steps.hostFrame(); }
    json fields() { return steps.fields(); }
    json clip(const std::string& path) { return steps.clip(path); }
    void tap(const std::string& path) { steps.tap(path); }
    void release() { steps.release(); }

    // Plays a level of `recipe` from the level map back to it; the host frames seen, in order.
    std::vector<int> playLevel(int recipe) {
        if (hostFrame() == 2) {
            tap("screen/playButton");
            advance(1);
        }
        EXPECT_EQ(hostFrame(), 3);
        // A level of recipe 1 ends with the rate question over the map: "later".
        if (clip("host/ratePop").value("visible", false)) {
            tap("host/ratePop/later");
            advance(1);
        }
        // The map opens at its bottom: drag it, as a child does, until the badge is in the middle third.
        const std::string badge = "screen/bg/lvl_" + std::to_string(recipe);
        for (int drag = 0; drag < 6; ++drag) {
            json b = clip(badge).value("bounds", json::array());
            if (b.size() != 4) break;
            double centre = b[1].get<double>() + b[3].get<double>() / 2;
            if (centre > 430 && centre < 850) break;
            double by = std::clamp(640 - centre, -500.0, 500.0);
            ask({{"cmd", "press"}, {"x", 400}, {"y", 640 - by / 2}});
            frames(1);
            ask({{"cmd", "move"}, {"x", 400}, {"y", 640 + by / 2}});
            frames(2);
            release();
        }
        tap(badge);
        std::vector<int> walk;
        for (int guard = 0; guard < 40 && !silent_; ++guard) {
            int frame = hostFrame();
            if (frame == 3) break;
            walk.push_back(frame);
            if (!steps.playScreen(frame, recipe)) ADD_FAILURE() << "no way through host frame " << frame;
            if (!steps.leaves(frame, 20)) {
                ADD_FAILURE() << "stuck on host frame " << frame << ": " << fields().dump();
                break;
            }
        }
        return walk;
    }

    fs::path tmp_;
    std::unique_ptr<tvx::test::ChildGame> game_;
    bool silent_ = false;
};

struct LevelCase {
    int recipe;
    std::vector<int> order;  // one order's walk from the counter
    double pay, bonus;
};

TEST_F(WholeLevel, EveryRecipeFromTheMapBackToTheMap) {
    const std::vector<int> cake = {11, 4, 5, 6, 7, 8, 9, 10}, donut = {11, 14, 5, 6, 7, 13, 12, 10},
                           cupcake = {11, 4, 5, 6, 7, 8, 15, 10};
    // One of each kind first: a fault shows on the shortest run.
    const LevelCase cases[] = {
        {1, cake, 30, 90},   {2, donut, 50, 150},    {4, cupcake, 120, 350}, {3, cake, 80, 250},  {5, donut, 150, 450},
        {6, cake, 180, 550}, {7, cupcake, 200, 600}, {8, donut, 240, 700},   {9, cake, 270, 800},
    };
    // TOVANIX_E2E_RECIPES=N plays only the first N (the browser's run plays one: each takes it a minute).
    size_t count = std::size(cases);
    if (const char* n = std::getenv("TOVANIX_E2E_RECIPES"); n && std::atoi(n) > 0)
        count = std::min(count, static_cast<size_t>(std::atoi(n)));
    double coins = state().value("totalMoney", -1.0);  // what a first launch gives
    for (const LevelCase& c : std::span(cases, count)) {
        SCOPED_TRACE("recipe " + std::to_string(c.recipe));
        std::vector<int> expected;
        for (int order = 0; order < 3; ++order) expected.insert(expected.end(), c.order.begin(), c.order.end());
        expected.push_back(11);  // the third order's return, paid, the level over
        std::vector<int> walk = playLevel(c.recipe);
        EXPECT_EQ(walk, expected);
        coins += 3 * c.pay + c.bonus;
        EXPECT_EQ(state().value("totalMoney", -1.0), coins);
        std::ifstream in(tmp_ / "data" / "unlockedArray.json");
        json stored = json::parse(in, nullptr, false);
        EXPECT_EQ(stored.value("totalMoney", -1.0), coins) << "the store holds the new total";
        ASSERT_FALSE(HasFailure()) << "later recipes would only repeat the failure";
    }
}

}  // namespace
