// The tile-merge minigame: an overlay with a 4 x 4 board on which swipes slide the tiles, equal tiles
// merge into one of double value, and a 4096 tile wins. It keeps the best score in its own local store
// and, at its end, asks the screen below for the coin flight of game 1.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/screen.h"
#include "runtime/geometry.h"
#include "runtime/scheduler.h"

class Tile;

namespace tvx {
class Container;
class Stage;
}  // namespace tvx

class TileMergeGame : public Screen {
public:
    static constexpr int verticalTileNum = 4;
    static constexpr int horizontalTileNum = 4;
    static constexpr double gameAreaStartX = 2, gameAreaStartY = 192;
    static constexpr double tileWidth = 143, tileHeight = 200;
    static constexpr double tileHorizontalGap = 44, tileVerticalGap = 28;
    static constexpr int targetNumber = 12;  // the frame of 4096
    static constexpr int textSpeed = 10;     // points the shown score gains per display frame
    static constexpr int digitCount = 6;
    static constexpr const char* kTopScoreStore = "4096TopScore_v1";
    static constexpr const char* kTopScoreKey = "topScore";

    using Grid = std::array<std::array<int, horizontalTileNum>, verticalTileNum>;
    enum class Move { Left, Right, Up, Down };

    TileMergeGame(const tvx::SymbolDef* def, tvx::Library* lib);
    ~TileMergeGame() override;
    std::string screenClass() const override { return "TileMergeGame"; }

    // Called by the picker once the game is on the screen: an empty board with two new tiles, the score
    // at 0 and the stored best score shown.
    void startGame();

    // A move, if one may be taken now; true when any tile slid or merged (a new tile follows 0.3 s later).
    bool takeMove(Move move);
    // A swipe as the stage reports it: the horizontal move first, the vertical one only if the
    // horizontal one moved nothing.
    void swipe(int offsetX, int offsetY);

    // Takes the game off the screen at once; no coin flight ("home").
    void close();

    // For tests and automation only: replaces the board with tiles of the given frames (0 for empty),
    // cancelling the slides, pops and pending new tile of a move under way, and opens input. Refused
    // (false) once the game is over.
    bool placeTiles(const Grid& frames);

    // Centre of the cell in row r, column c, in game coordinates.
    static tvx::Point tileCentre(int r, int c);

    std::array<std::array<std::shared_ptr<Tile>, horizontalTileNum>, verticalTileNum> levelInfo;
    std::vector<std::shared_ptr<Tile>> removeTileArray;
    bool canMove = true;
    bool gameOver = false;
    int totalScore() const;
    int displayScore() const;

    // The best score kept across runs: 0 when none is stored (or the store cannot be read).
    static int storedTopScore();

    void describeFields(nlohmann::json& out) const override;

    // Binds "TileMergeGame" and "Tile", puts the game behind the picker's tile 1 and adds the automation
    // command "tiles" ({"cmd":"tiles","grid":[[1,1,0,0],...]}: tile frames per cell, 0 for empty), which
    // places tiles on the tile game open on the current screen.
    static void registerGame(tvx::Library& library);

private:
    struct Score;

    void clearBoard();
    void resetScore();
    std::shared_ptr<Tile> makeTile(int r, int c, int frame);
    void slide(const std::shared_ptr<Tile>& tile, bool across, double distance, double seconds,
               std::shared_ptr<Tile> mergeInto);
    void mergeDone(const std::shared_ptr<Tile>& receiver);
    void pop(const std::shared_ptr<Tile>& tile);
    void addTile();
    bool anyEqualNeighbours() const;
    void openInput();
    void addScore(int points);
    static void countStep(std::shared_ptr<Score> s, std::weak_ptr<tvx::DisplayObject> game);
    void showNumber(const std::array<tvx::Clip*, digitCount>& digits, int value) const;
    void showTopScore(int top) const;
    void won();
    void lost();
    void scheduleEnd();
    void keep(tvx::Handle h);
    void restoreSwipeThreshold();

    tvx::Container* tileLayer_ = nullptr;
    tvx::Clip* outWin_ = nullptr;
    tvx::Clip* outLoss_ = nullptr;
    tvx::Clip* hint_ = nullptr;  // a hand showing a swipe, until the first move that moves
    std::array<tvx::Clip*, digitCount> scoreDigits_{};
    std::array<tvx::Clip*, digitCount> bestDigits_{};
    bool listening_ = false;  // swipes are heard
    bool ended_ = false;      // won or lost: the end step is on its way
    bool closed_ = false;
    std::shared_ptr<Score> score_;
    std::vector<tvx::Handle> moveWork_;  // slides, pops and the pending new tile
    std::weak_ptr<tvx::Stage> stage_;
    double swipeThreshold_ = 0;  // what this game set on the stage
    double previousSwipeThreshold_ = 0;
};
