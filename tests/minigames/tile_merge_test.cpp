// The tile-merge minigame on the real layout, opened through the picker's registry over a screen on a
// reward frame: moves from swipes, merges, new tiles, the end, the score count-up and the best score.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/screen_host.h"
#include "core/screen.h"
#include "minigames/tile_merge/tile.h"
#include "minigames/tile_merge/tile_merge_game.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "screens/minigame_registry.h"
#include "tests/support/game_fixture.h"

namespace {

using json = nlohmann::json;
using Grid = TileMergeGame::Grid;
using Line = std::array<int, 4>;

constexpr int kLevelMap = 3;
constexpr double kBoardX = 400, kBoardY = 660;

// A screen on a reward frame that only counts the coin flights asked of it.
class RewardProbe : public Screen, public RewardHooks {
public:
    RewardProbe() : Screen(nullptr, nullptr) {}
    std::string screenClass() const override { return "RewardProbe"; }
    void giveAdReward() override {}
    void doMinigameAnim(int k) override { flights.push_back(k); }
    std::vector<int> flights;
};

// "2 2 4 _" as tile frames: 1 1 2 0.
Line frames(const std::string& values) {
    Line out{};
    std::istringstream in(values);
    std::string v;
    for (int& f : out) {
        in >> v;
        f = v == "_" ? 0 : static_cast<int>(std::lround(std::log2(std::stoi(v))));
    }
    return out;
}

Grid empty() { return Grid{}; }

int countTiles(const Grid& g) {
    int n = 0;
    for (const auto& row : g)
        for (int f : row) n += f != 0;
    return n;
}

class TileMergeTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(tvx::test::GameOptions options = {}) {
        game.start(options);
        game.skipSplash();
        host = game.screenHost();
        ASSERT_NE(host, nullptr);
        host->switchTo(kLevelMap);
        // The level map's own coin flights are hard to count: a probe takes its place.
        if (Screen* map = host->currentScreen()) host->removeChild(map);
        probe = std::make_shared<RewardProbe>();
        host->addChildAt(probe, 0);
        probe->addEventListener(tvx::EventType::Swipe, [this](tvx::Event&) { ++swipesBelow; });
        ASSERT_EQ(host->rewardScreen(), probe.get());
        open();
    }

    // What the picker does for its tile 1.
    void open() {
        const MinigameEntry* entry = minigames::find(1);
        ASSERT_NE(entry, nullptr);
        std::shared_ptr<Screen> g = entry->create();
        probe->addChild(g);
        ASSERT_TRUE(entry->start);
        entry->start(*g);
        tiles = std::dynamic_pointer_cast<TileMergeGame>(g);
        ASSERT_FALSE(tiles.expired());
    }

    bool isOpen() const { return game.state()["overlays"] == json::array({"TileMergeGame"}); }
    json fields() { return game.driver().fields("overlay")["fields"]; }
    Grid grid() { return fields()["levelInfo"].get<Grid>(); }
    int frameOf(const std::string& path) {
        return game.driver().clipInfo(path.empty() ? "overlay" : "overlay/" + path)["frame"].get<int>();
    }
    // The six digits a display shows, as a number.
    int shown(const std::string& display) {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n = n * 10 + frameOf(display + "/digit_" + std::to_string(i)) - 1;
        return n;
    }

    void place(const Grid& g) {
        json reply = game.driver().handle({{"cmd", "tiles"}, {"grid", g}});
        ASSERT_EQ(reply["ok"], true) << reply.dump();
    }
    void swipe(int dx, int dy) {
        json reply = game.driver().handle({{"cmd", "swipe"}, {"dx", dx}, {"dy", dy}, {"x", kBoardX}, {"y", kBoardY}});
        ASSERT_EQ(reply["ok"], true) << reply.dump();
    }
    // "topScore" as the store's file holds it; null when there is no file.
    json storedTop() {
        auto file = game.storeJson(TileMergeGame::kTopScoreStore);
        return file ? file->value(TileMergeGame::kTopScoreKey, json()) : json();
    }
    void pressHome() { ASSERT_TRUE(game.driver().press("overlay/home")); }

    tvx::test::Game game;
    ScreenHost* host = nullptr;
    std::shared_ptr<RewardProbe> probe;
    std::weak_ptr<TileMergeGame> tiles;
    int swipesBelow = 0;
};

// ---- start ----------------------------------------------------------------------------------------

TEST_F(TileMergeTest, StartsWithTwoNewTilesAZeroScoreAndOpenInput) {
    Grid g = grid();
    EXPECT_EQ(countTiles(g), 2);
    for (const auto& row : g)
        for (int f : row) EXPECT_TRUE(f == 0 || f == 1);
    json f = fields();
    EXPECT_EQ(f["totalScore"], 0);
    EXPECT_EQ(f["displayScore"], 0);
    EXPECT_EQ(f["canMove"], true);
    EXPECT_EQ(f["gameOver"], false);
    EXPECT_EQ(shown("scoreDisplayer"), 0);
    EXPECT_EQ(shown("bestScoreDisplayer"), 0);
    for (const char* hidden : {"OUTw", "OUTi", "quitPop"})
        EXPECT_FALSE(game.driver().clipInfo(std::string("overlay/") + hidden)["visible"].get<bool>()) << hidden;
    EXPECT_EQ(frameOf(""), 2);
    // The tiles sit on the cell centres.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            tvx::Point p = TileMergeGame::tileCentre(r, c);
            EXPECT_DOUBLE_EQ(p.x, 117.5 + 187 * c);
            EXPECT_DOUBLE_EQ(p.y, 320 + 228 * r);
        }
}

// ---- moves ----------------------------------------------------------------------------------------

struct MoveCase {
    const char* line;      // as "Left" sees it, toward the left edge
    const char* expected;  // after the merges have completed, before the new tile
    int points;
};

// Puts a line of four into the board for a move: the line runs toward the move's edge.
Grid embed(const Line& line, TileMergeGame::Move move, int at) {
    Grid g{};
    for (int i = 0; i < 4; ++i) {
        switch (move) {
            case TileMergeGame::Move::Left: g[at][i] = line[i]; break;
            case TileMergeGame::Move::Right: g[at][3 - i] = line[i]; break;
            case TileMergeGame::Move::Up: g[i][at] = line[i]; break;
            case TileMergeGame::Move::Down: g[3 - i][at] = line[i]; break;
        }
    }
    return g;
}

TEST_F(TileMergeTest, EachMoveSlidesAndMergesTowardItsEdgeAndAddsTheMergedValues) {
    const MoveCase cases[] = {
        {"2 2 2 2", "4 4 _ _", 8},
        {"2 2 4 _", "4 4 _ _", 4},
        {"4 2 2 _", "4 4 _ _", 4},
        {"2 _ _ 2", "4 _ _ _", 4},
        {"_ _ _ 8", "8 _ _ _", 0},
        {"2 2 2 _", "4 2 _ _", 4},
        {"4 4 8 8", "8 16 _ _", 24},
        {"2 4 4 4", "2 8 4 _", 8},
        // The 4 that becomes 8 in this move still shows 4 while the move is taken: no second merge.
        {"8 _ 4 4", "8 8 _ _", 8},
    };
    struct Dir {
        const char* name;
        TileMergeGame::Move move;
        int dx, dy;
    };
    const Dir dirs[] = {{"Left", TileMergeGame::Move::Left, -1, 0},
                        {"Right", TileMergeGame::Move::Right, 1, 0},
                        {"Up", TileMergeGame::Move::Up, 0, -1},
                        {"Down", TileMergeGame::Move::Down, 0, 1}};
    for (const Dir& d : dirs) {
        for (const MoveCase& c : cases) {
            SCOPED_TRACE(std::string(d.name) + " on " + c.line);
            Grid before = embed(frames(c.line), d.move, 1);
            Grid after = embed(frames(c.expected), d.move, 1);
            int score = fields()["totalScore"].get<int>();
            place(before);
            swipe(d.dx, d.dy);
            EXPECT_EQ(fields()["canMove"], false);
            game.advanceSeconds(0.25);
            EXPECT_EQ(grid(), after);
            EXPECT_EQ(fields()["totalScore"].get<int>() - score, c.points);
            // Merged tiles are gone from the screen, not only from the board.
            EXPECT_EQ(game.driver().clipInfo("overlay/tiles")["children"].size(), countTiles(after));
            // 0.3 s after the move, one new 2 in a cell that was empty, and input opens again.
            game.advanceSeconds(0.1);
            Grid spawned = grid();
            int added = 0;
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 4; ++col)
                    if (spawned[r][col] != after[r][col]) {
                        ++added;
                        EXPECT_EQ(after[r][col], 0);
                        EXPECT_EQ(spawned[r][col], 1);
                    }
            EXPECT_EQ(added, 1);
            EXPECT_EQ(fields()["canMove"], true);
        }
    }
}

TEST_F(TileMergeTest, SlidesTakeATenthOfASecondPerCellEasingInAndMergesCompleteWhenTheirSlideEnds) {
    auto game3 = tiles.lock();
    Grid g = empty();
    g[0][3] = 3;  // slides three cells
    g[2][0] = 1;
    g[2][3] = 1;  // merges across two empty cells
    place(g);
    Tile* slider = game3->levelInfo[0][3].get();
    Tile* receiver = game3->levelInfo[2][0].get();
    ASSERT_NE(slider, nullptr);
    swipe(-1, 0);
    double from = TileMergeGame::tileCentre(0, 3).x, to = TileMergeGame::tileCentre(0, 0).x;
    game.advanceFrames(3);  // a third of its 0.3 s, eased with the fourth power
    EXPECT_NEAR(slider->x, from + (to - from) / 81, 1e-6);
    game.advanceFrames(2);
    EXPECT_EQ(receiver->currentFrame(), 1);  // the merging tile is still on its 0.2 s way
    game.advanceFrames(1);
    EXPECT_EQ(receiver->currentFrame(), 2);
    EXPECT_EQ(fields()["totalScore"], 4);
    EXPECT_LT(receiver->scaleX, 1);  // popping
    game.advanceFrames(3);
    EXPECT_DOUBLE_EQ(slider->x, to);
    game.advanceSeconds(0.3);
    EXPECT_DOUBLE_EQ(receiver->scaleX, 1);
    EXPECT_TRUE(receiver->isAvailable());
}

TEST_F(TileMergeTest, AMoveThatMovesNothingAddsNoTileAndLeavesInputOpen) {
    Grid g = empty();
    g[0] = frames("2 4 8 16");
    g[1] = frames("4 _ _ _");
    place(g);
    swipe(-1, 0);
    EXPECT_EQ(fields()["canMove"], true);
    game.advanceSeconds(1);
    EXPECT_EQ(grid(), g);
    // The next swipe is heard at once.
    swipe(1, 0);
    EXPECT_EQ(fields()["canMove"], false);
    // And one while that move is under way is not.
    swipe(0, 1);
    game.advanceSeconds(0.25);
    Grid moved = empty();
    moved[0] = frames("2 4 8 16");
    moved[1] = frames("_ _ _ 4");
    EXPECT_EQ(grid(), moved);
}

TEST_F(TileMergeTest, ADiagonalSwipeIsTakenAsItsVerticalPartOnlyWhenItsHorizontalPartMovesNothing) {
    Grid g = empty();
    g[0][0] = 1;
    g[1][0] = 2;  // left moves nothing; down does
    place(g);
    swipe(-1, 1);
    game.advanceSeconds(0.25);
    Grid down = empty();
    down[2][0] = 1;
    down[3][0] = 2;
    EXPECT_EQ(grid(), down);

    game.advanceSeconds(0.2);
    g = empty();
    g[0][3] = 1;  // left moves it: down is not taken
    place(g);
    swipe(-1, 1);
    game.advanceSeconds(0.25);
    Grid left = empty();
    left[0][0] = 1;
    EXPECT_EQ(grid(), left);
}

TEST_F(TileMergeTest, OnlyTwosAreEverAdded) {
    const int dirs[][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int moves = 0;
    for (int i = 0; i < 160 && fields()["gameOver"] == false; ++i) {
        Grid before = grid();
        swipe(dirs[i % 6][0], dirs[i % 6][1]);
        if (fields()["canMove"] == true) {
            EXPECT_EQ(grid(), before);
            continue;
        }
        ++moves;
        game.advanceSeconds(0.25);
        Grid merged = grid();
        game.advanceSeconds(0.1);
        Grid now = grid();
        int added = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (now[r][c] != merged[r][c]) {
                    ++added;
                    EXPECT_EQ(merged[r][c], 0);
                    EXPECT_EQ(now[r][c], 1);
                }
        EXPECT_EQ(added, 1);
    }
    EXPECT_GT(moves, 40);
}

// ---- the end --------------------------------------------------------------------------------------

// Rows 1 to 3 of a full board with no equal neighbours: only row 0 can move.
Grid fullBoardAfter(const char* row0, const char* row1 = "32 64 128 256") {
    Grid g{};
    g[0] = frames(row0);
    g[1] = frames(row1);
    g[2] = frames("2 4 8 16");
    g[3] = frames("32 64 128 256");
    return g;
}

TEST_F(TileMergeTest, ASpawnThatFillsTheBoardLosesOnlyWithoutEqualNeighbours) {
    // Left on "2 2 8 16" leaves one empty cell, top right, where the new 2 lands.
    place(fullBoardAfter("2 2 8 16", "32 64 128 2"));  // that 2 lands on another 2
    swipe(-1, 0);
    game.advanceSeconds(0.35);
    EXPECT_EQ(grid()[0], frames("4 8 16 2"));
    EXPECT_EQ(fields()["gameOver"], false);
    EXPECT_EQ(fields()["canMove"], true);

    place(fullBoardAfter("2 2 8 16"));
    swipe(-1, 0);
    game.advanceSeconds(0.35);
    json f = fields();
    EXPECT_EQ(f["gameOver"], true);
    EXPECT_EQ(f["canMove"], false);
    EXPECT_EQ(f["lossShown"], true);
    EXPECT_EQ(f["winShown"], false);
    game.advanceSeconds(1.9);
    EXPECT_TRUE(probe->flights.empty());
    EXPECT_TRUE(isOpen());
    game.advanceSeconds(0.1);
    EXPECT_EQ(probe->flights, std::vector<int>{1});
    EXPECT_FALSE(isOpen());
    game.advanceSeconds(3);
    EXPECT_EQ(probe->flights, std::vector<int>{1});
}

TEST_F(TileMergeTest, MakingA4096WinsAndTheBoardFillingSpawnAfterItNeitherLosesNorOpensInput) {
    const struct {
        const char* row0;
        int points;
    } cases[] = {{"2048 2048 8 16", 4096}, {"2048 2048 2048 2048", 8192}};  // the second makes two at once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row0);
        probe->flights.clear();
        place(fullBoardAfter(c.row0));
        swipe(-1, 0);
        game.advanceFrames(3);  // the merge completes: no further move from here on
        EXPECT_EQ(fields()["gameOver"], true);
        swipe(0, 1);
        game.advanceSeconds(0.5);  // the new tile came at 0.3 s, the pop ended at 0.4 s
        json f = fields();
        EXPECT_EQ(f["levelInfo"][0][0], 12);
        EXPECT_EQ(f["totalScore"], c.points);
        EXPECT_EQ(f["canMove"], false);
        EXPECT_EQ(f["winShown"], true);
        EXPECT_EQ(f["lossShown"], false);
        game.advanceSeconds(2.5);
        EXPECT_EQ(probe->flights, std::vector<int>{1});
        EXPECT_FALSE(isOpen());
        open();
    }
}

TEST_F(TileMergeTest, HomeClosesAtOnceWithNoCoinFlight) {
    pressHome();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(tiles.expired());
    game.advanceSeconds(5);
    EXPECT_TRUE(probe->flights.empty());
    json reply = game.driver().handle({{"cmd", "tiles"}, {"grid", empty()}});
    EXPECT_EQ(reply["ok"], false);
}

TEST_F(TileMergeTest, ClosingTheGameFreesEveryTileAlsoOnesStillPopping) {
    // A tile keeps the handle of its pop: if the pop owned the tile, the two would keep each other alive
    // after the game has gone, popped long ago or popping now.
    Grid g = empty();
    g[0] = frames("2 2 4 4");
    place(g);
    swipe(-1, 0);
    game.advanceSeconds(0.35);  // the merges done and their pops under way, the new tile popping
    std::vector<std::weak_ptr<Tile>> all;
    if (auto board = tiles.lock()) {
        for (const auto& row : board->levelInfo)
            for (const auto& t : row)
                if (t) all.push_back(t);
        for (const auto& t : board->removeTileArray) all.push_back(t);
    }
    ASSERT_GE(all.size(), 3u);
    pressHome();
    game.advanceFrames(2);
    ASSERT_TRUE(tiles.expired());
    for (const auto& t : all) EXPECT_TRUE(t.expired());
}

TEST_F(TileMergeTest, HomeDuringTheLastTwoSecondsStillGetsExactlyOneCoinFlight) {
    place(fullBoardAfter("2 2 8 16"));
    swipe(-1, 0);
    game.advanceSeconds(1);
    ASSERT_EQ(fields()["lossShown"], true);
    pressHome();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(probe->flights.empty());
    game.advanceSeconds(1.5);
    EXPECT_EQ(probe->flights, std::vector<int>{1});
}

// ---- score ----------------------------------------------------------------------------------------

TEST_F(TileMergeTest, TheShownScoreCountsUpByTenAFrameAndStopsExactlyOnTheScore) {
    Grid g = empty();
    g[0] = frames("16 16 _ _");
    g[1] = frames("2 2 _ _");
    place(g);
    swipe(-1, 0);
    game.advanceFrames(3);
    ASSERT_EQ(fields()["totalScore"], 36);
    std::vector<int> steps;
    for (int i = 0; i < 8; ++i) {
        game.advanceFrames(1);
        steps.push_back(fields()["displayScore"].get<int>());
        EXPECT_EQ(shown("scoreDisplayer"), steps.back());
    }
    EXPECT_EQ(steps, (std::vector<int>{10, 20, 30, 36, 36, 36, 36, 36}));
    EXPECT_EQ(frameOf("scoreDisplayer/digit_1"), 1);  // leading zeros on every digit clip
    EXPECT_EQ(frameOf("scoreDisplayer/digit_5"), 4);
    EXPECT_EQ(frameOf("scoreDisplayer/digit_6"), 7);
}

TEST_F(TileMergeTest, TheFirstCompletedCountUpStoresEvenASmallScoreAndOnlyABetterOneReplacesIt) {
    EXPECT_FALSE(game.storeJson(TileMergeGame::kTopScoreStore));
    Grid g = empty();
    g[0] = frames("2 2 _ _");
    place(g);
    swipe(-1, 0);
    game.advanceSeconds(0.5);
    EXPECT_EQ(storedTop(), 4);
    EXPECT_EQ(shown("bestScoreDisplayer"), 4);

    // A new game shows it from the start; a smaller score leaves it, a bigger one replaces it.
    pressHome();
    open();
    EXPECT_EQ(shown("bestScoreDisplayer"), 4);
    place(g);
    swipe(1, 0);
    game.advanceSeconds(0.5);
    EXPECT_EQ(storedTop(), 4);
    g[1] = frames("4 4 _ _");
    place(g);
    swipe(1, 0);
    game.advanceSeconds(0.5);
    EXPECT_EQ(fields()["totalScore"], 16);
    EXPECT_EQ(storedTop(), 16);
    EXPECT_EQ(shown("bestScoreDisplayer"), 16);
}

TEST_F(TileMergeTest, ACountUpUnderWayWhenTheGameIsClosedStillCompletesAndKeepsTheBestScore) {
    Grid g = empty();
    g[0] = frames("16 16 _ _");
    place(g);
    swipe(-1, 0);
    game.advanceFrames(3);  // merged: the count-up is to take its first step on the next frame
    ASSERT_EQ(fields()["totalScore"], 32);
    ASSERT_EQ(fields()["displayScore"], 0);
    pressHome();
    game.advanceSeconds(1);
    EXPECT_EQ(storedTop(), 32);
    // And survives a restart of the app.
    game.reopen();
    EXPECT_EQ(TileMergeGame::storedTopScore(), 32);
}

TEST_F(TileMergeTest, AStoredTopScoreIsShownByStartGame) {
    pressHome();
    auto store = tvx::Store::open(game.dataDir().string(), TileMergeGame::kTopScoreStore);
    ASSERT_TRUE(store);
    store->set(TileMergeGame::kTopScoreKey, 123456.0);
    ASSERT_TRUE(store->flush());
    open();
    EXPECT_EQ(shown("bestScoreDisplayer"), 123456);
}

// ---- automation -----------------------------------------------------------------------------------

TEST_F(TileMergeTest, TheTilesCommandRefusesAnythingButFourRowsOfFourFrames) {
    json bad[] = {
        {{"cmd", "tiles"}},
        {{"cmd", "tiles"}, {"grid", json::array({json::array({1, 1, 1, 1})})}},
        {{"cmd", "tiles"}, {"grid", json::array({{0, 0, 0, 13}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})}},
        {{"cmd", "tiles"}, {"grid", json::array({{0, 0, 0, -1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})}},
        {{"cmd", "tiles"}, {"grid", json::array({{0, 0, 0, 1.5}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})}},
        {{"cmd", "tiles"}, {"grid", json::array({{0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})}},
        {{"cmd", "tiles"}, {"grid", empty()}, {"seed", 3}},
    };
    Grid before = grid();
    for (const json& request : bad) {
        json reply = game.driver().handle(request);
        EXPECT_EQ(reply["ok"], false) << request.dump();
        EXPECT_TRUE(reply["error"].is_string());
    }
    EXPECT_EQ(grid(), before);
    Grid g = empty();
    g[3] = {12, 11, 10, 9};
    json reply = game.driver().handle({{"cmd", "tiles"}, {"grid", g}});
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["levelInfo"].get<Grid>(), g);
}

// ---- swipes in the window -------------------------------------------------------------------------

class TileMergeOnASmallDevice : public TileMergeTest {
protected:
    void SetUp() override {
        tvx::test::GameOptions o;
        o.width = 400;
        o.height = 640;
        start(o);
    }
    void drag(double dx, double dy) {
        game.driver().press(tvx::Point{kBoardX, kBoardY});
        game.driver().move(tvx::Point{kBoardX + dx / 2, kBoardY + dy / 2});
        game.driver().release(tvx::Point{kBoardX + dx, kBoardY + dy});
    }
};

TEST_F(TileMergeOnASmallDevice, ADragOfFortyDesignPixelsIsASwipeThatOnlyTheGameHears) {
    Grid g = empty();
    g[0][3] = 1;
    place(g);
    drag(-30, 0);
    EXPECT_EQ(grid(), g);
    drag(-40, 0);
    EXPECT_EQ(fields()["canMove"], false);
    game.advanceSeconds(0.35);
    EXPECT_EQ(grid()[0][0], 1);
    // A diagonal drag: horizontal first.
    g = empty();
    g[3][3] = 1;
    place(g);
    drag(-100, -100);
    game.advanceSeconds(0.25);
    Grid left = empty();
    left[3][0] = 1;
    EXPECT_EQ(grid(), left);
    EXPECT_EQ(swipesBelow, 0);
    // Closing gives the stage its own threshold back.
    pressHome();
    EXPECT_DOUBLE_EQ(game.rt().stage->swipeThreshold, 60);
}

// ---- on the real level map ------------------------------------------------------------------------

TEST(TileMergeOnTheLevelMap, ItsEndFliesExactlyOneCoinOnTheMap) {
    tvx::test::Game game;
    game.start();
    game.skipSplash();
    game.screenHost()->switchTo(kLevelMap);
    Screen* map = game.screenHost()->currentScreen();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(game.screenHost()->rewardScreen(), dynamic_cast<RewardHooks*>(map));
    auto coins = [&] {
        int n = 0;
        for (const auto& c : map->children())
            if (auto* clip = c->asClip(); clip && clip->symbol() && clip->symbol()->name == "SpinningCoin") ++n;
        return n;
    };
    const MinigameEntry* entry = minigames::find(1);
    ASSERT_NE(entry, nullptr);
    std::shared_ptr<Screen> tiles = entry->create();
    map->addChild(tiles);
    entry->start(*tiles);
    ASSERT_EQ(game.state()["overlays"], json::array({"TileMergeGame"}));
    Grid g{};
    g[0] = frames("2 2 8 16");
    g[1] = frames("32 64 128 256");
    g[2] = frames("2 4 8 16");
    g[3] = frames("32 64 128 256");
    ASSERT_EQ(game.driver().handle({{"cmd", "tiles"}, {"grid", g}})["ok"], true);
    game.driver().handle({{"cmd", "swipe"}, {"dx", -1}, {"x", kBoardX}, {"y", kBoardY}});
    game.advanceSeconds(2.2);
    EXPECT_EQ(coins(), 0);
    game.advanceSeconds(0.2);
    EXPECT_EQ(coins(), 1);
    EXPECT_EQ(game.state()["overlays"], json::array());
}

}  // namespace
