// Whole levels: the game binary, headless, plays one recipe from the level map through every station of
// its route three times and back, driven through the automation protocol as a tester's script drives it.
// The figures are the wall time of the level (the virtual clock runs as fast as the frames can be
// computed) and the peak resident memory of the process.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench.h"
#include "bench/game_process.h"
#include "tests/support/level_steps.h"

namespace tvx::bench {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kLevelMap = 3, kTitle = 2;
constexpr double kStuckSeconds = 20;  // a screen that keeps the order longer than this is not getting played

// The shared script of the stations, with a screenshot before each screen when the level is drawn.
class LevelPlayer : public tvx::test::LevelSteps {
public:
    LevelPlayer(GameProcess& game, bool draw, const fs::path& shots)
        : LevelSteps([this](const json& r) { return send(r); }), game_(game), draw_(draw), shots_(shots) {}

    double virtualTime() { return state().value("time", 0.0); }

    // From the title: the map, the recipe's button, the route until the map shows again.
    void playLevel(int recipe, LevelFigures& out) {
        tap("screen/playButton");
        advance(1);
        if (hostFrame() != kLevelMap) {
            out.stoppedAt = "the play button did not open the level map";
            return;
        }
        using Clock = std::chrono::steady_clock;
        double v0 = virtualTime();
        auto t0 = Clock::now();
        tap("screen/bg/lvl_" + std::to_string(recipe));
        for (int guard = 0; guard < 40 && !failed_; ++guard) {
            int frame = hostFrame();
            if (frame == kLevelMap) {
                out.complete = true;
                break;
            }
            out.walk.push_back(frame);
            if (draw_) ask({{"cmd", "screenshot"}, {"path", (shots_ / "screen.png").string()}});
            // A screen the script does not know keeps the order: the stuck check below ends the level.
            playScreen(frame, recipe);
            if (!leaves(frame, kStuckSeconds)) {
                out.stoppedAt = "host frame " + std::to_string(frame) + " (" + state().value("screen", "?") +
                                ") kept the order";
                break;
            }
        }
        out.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        out.virtualSeconds = virtualTime() - v0;
        if (failed_ && out.stoppedAt.empty()) out.stoppedAt = "the game stopped answering";
    }

private:
    json send(const json& request) {
        if (failed_) return json::object();
        std::optional<json> r = game_.ask(request);
        if (!r) {
            failed_ = true;
            return json::object();
        }
        return *r;
    }

    GameProcess& game_;
    bool draw_;
    fs::path shots_;
    bool failed_ = false;
};

// A fresh data folder in which every recipe is open and no coins are saved.
fs::path freshDataFolder() {
    std::string pattern = (fs::temp_directory_path() / "tovanix-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    fs::path dir = pattern;
    json store = {{"totalMoney", 0}, {"unlockedLevelsArray", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}}};
    std::ofstream(dir / "unlockedArray.json") << store.dump();
    return dir;
}

}  // namespace

bool runLevelBench(const std::string& binary, int recipe, bool draw, LevelFigures& out, std::string& error) {
    out = {};
    out.recipe = recipe;
    fs::path data = freshDataFolder();
    if (data.empty()) {
        error = "no temporary folder";
        return false;
    }
    {
        GameProcess game({binary, "--headless", "--automation", "--seed", "7", "--data-dir", data.string()});
        if (!game.started()) {
            error = "cannot run " + binary;
            fs::remove_all(data);
            return false;
        }
        LevelPlayer player(game, draw, data);
        player.advance(10);  // past the splash
        if (player.hostFrame() != kTitle) {
            error = "the title screen did not open after the splash";
        } else {
            player.playLevel(recipe, out);
            out.requests = game.requests();
        }
        out.peakKiB = game.peakKiB();
        game.finish();
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return error.empty();
}

}  // namespace tvx::bench
