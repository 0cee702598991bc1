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

namespace tvx::bench {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kLevelMap = 3, kTitle = 2;
constexpr double kStuckSeconds = 20;  // a screen that keeps the order longer than this is not getting played

class LevelPlayer {
public:
    LevelPlayer(GameProcess& game, bool draw, const fs::path& shots) : game_(game), draw_(draw), shots_(shots) {}

    json ask(const json& request) {
        std::optional<json> r = game_.ask(request);
        if (!r) {
            failed_ = true;
            return json::object();
        }
        return *r;
    }
    void advance(double seconds) { ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    void frames(int n) { ask({{"cmd", "advance"}, {"frames", n}}); }
    json state() { return ask({{"cmd", "state"}}); }
    int hostFrame() {
        json s = state();
        return s.contains("hostFrame") && s["hostFrame"].is_number_integer() ? s["hostFrame"].get<int>() : 0;
    }
    double virtualTime() { return state().value("time", 0.0); }
    json fields() { return ask({{"cmd", "fields"}, {"path", "screen"}}).value("fields", json::object()); }
    bool playing(const std::string& path) {
        json c = ask({{"cmd", "clip"}, {"path", path}});
        return c.value("playing", false) == true;
    }
    void press(const std::string& path) {
        ask({{"cmd", "press"}, {"path", path}});
        frames(1);
    }
    void release() {
        ask({{"cmd", "release"}});
        frames(1);
    }
    void tap(const std::string& path) {
        ask({{"cmd", "tap"}, {"path", path}});
        frames(1);
    }
    void carry(const std::string& item, const std::string& target) {
        press(item);
        ask({{"cmd", "move"}, {"path", target}});
        frames(3);
        release();
    }
    // Time passes in small steps until the host shows another frame than `from`.
    bool leaves(int from) {
        for (double t = 0; t < kStuckSeconds && !failed_; t += 0.25) {
            if (hostFrame() != from) return true;
            advance(0.25);
        }
        return hostFrame() != from;
    }

    // What a child does on each screen of an order, by host frame.
    void playScreen(int frame, int recipe) {
        const std::string s = "screen/";
        if (draw_) ask({{"cmd", "screenshot"}, {"path", (shots_ / "screen.png").string()}});
        switch (frame) {
            case 11:  // the counter: the customer, once the walk-in is over
                for (int i = 0; i < 40 && !fields().value("customerPressable", false); ++i) advance(0.25);
                press(s + "chars");
                release();
                break;
            case 4:  // fridge
                tap(s + "FridgeDoor");
                for (const char* item : {"milk", "eggs", "butter", "cream", "cheese"})
                    carry(s + "DragableObjects/drag_" + item, s + "FoodShadows/drop_" + item + "/hitBox");
                break;
            case 14:  // vegetables
                for (int n = 1; n <= 5; ++n) carry(s + "body/item_" + std::to_string(n), s + "cart");
                break;
            case 5:  // dough: each ingredient, then its stretch of the bowl animation
                for (int n = 1; n <= 6; ++n) {
                    carry(s + "item_" + std::to_string(n), s + "dropZone");
                    for (int i = 0; i < 60 && playing(s + "mainAnimation"); ++i) advance(0.1);
                }
                break;
            case 6:  // fruit: the first fruit to the board, two cuts
                carry(s + "item_container/item_1", s + "dropZone");
                for (int cut = 0; cut < 2; ++cut) {
                    carry(s + "knife", s + "anim_container/anim_1/hitZone");
                    advance(2.5);
                }
                break;
            case 7:  // mixing
                carry(s + "itemContainer/item_1", s + "hitZone");
                break;
            case 13:  // frying
                tap(s + "intrerupator");
                carry(s + "tavaG", s + "dropZone");
                advance(2.1);
                tap(s + "onB");
                advance(10.1);
                tap(s + "offB");
                carry(s + "inOil", s + "tava");
                break;
            case 8:  // baking: tin, dough, into the oven, door, on, off before it burns
                advance(2.1);
                carry(s + "tavi/tava_1", s + "body/hitZone");
                advance(3.1);
                carry(s + "aluat", s + "body/hitZone");
                advance(4.2);
                carry(s + "body", s + "dropZone");
                tap(s + "door");
                tap(s + "On");
                advance(5);
                tap(s + "Off");
                break;
            case 9:
            case 12:
            case 15:  // decoration: one item of every category, then done
                for (int c = 1, n = recipe == 4 || recipe == 7 ? 5 : 6; c <= n; ++c) {
                    press(s + "buttons/cat_" + std::to_string(c));
                    advance(1.1);
                    press(s + "subPanel/holder/sub_" + std::to_string(c) + "_1");
                    press(s + "subPanel/done");
                    advance(1.1);
                }
                press(s + "buttons/done");
                break;
            case 10:  // boxing: the sides, the lid, every category's first colour, ok
                for (int n = 1; n <= 4; ++n) press(s + "open_" + std::to_string(n));
                advance(1.1);
                carry(s + "capac", s + "hitZone");
                advance(2.1);
                for (int c = 1; c <= 5; ++c) {
                    tap(s + "panelMain/cat_" + std::to_string(c));
                    advance(2.1);
                    press(s + "subPanel/ok");
                    advance(1.1);
                }
                break;
            default: break;  // a screen this script does not know: the stuck check ends the level
        }
    }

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
            playScreen(frame, recipe);
            if (!leaves(frame)) {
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
