// The moves of the tile-merge board: the walk over the tiles, the slides and merges, the pops and the
// new tile after each move that changed the board.
#include <utility>
#include <vector>

#include "minigames/tile_merge/tile.h"
#include "minigames/tile_merge/tile_merge_game.h"
#include "runtime/easing.h"
#include "runtime/library.h"
#include "runtime/runtime.h"

namespace {

constexpr double kSecondsPerCell = 0.1;
constexpr double kNewTileDelay = 0.3;
constexpr double kPopScale = 0.8, kPopSeconds = 0.3;

// Lines to visit along one axis of a move: from the edge the tiles move toward, leaving out that edge's
// own line, which has nowhere to go. Along the other axis, all of them.
std::vector<int> linesToVisit(int direction, int count) {
    std::vector<int> out;
    if (direction < 0)
        for (int i = 1; i < count; ++i) out.push_back(i);
    else if (direction > 0)
        for (int i = count - 2; i >= 0; --i) out.push_back(i);
    else
        for (int i = 0; i < count; ++i) out.push_back(i);
    return out;
}

}  // namespace

std::shared_ptr<Tile> TileMergeGame::makeTile(int r, int c, int frame) {
    auto tile = std::dynamic_pointer_cast<Tile>(tvx::Runtime::get().library.create("MgTilesTile"));
    if (!tile) throw tvx::LayoutError("layout: symbol \"MgTilesTile\" does not build a Tile");
    tile->gotoAndStop(frame);
    tvx::Point at = tileCentre(r, c);
    tile->x = at.x;
    tile->y = at.y;
    tileLayer_->addChild(tile);
    levelInfo[r][c] = tile;
    return tile;
}

bool TileMergeGame::takeMove(Move move) {
    if (gameOver || !canMove) return false;
    canMove = false;
    listening_ = false;
    std::erase_if(moveWork_, [](const tvx::Handle& h) { return !h.active(); });

    int dr = move == Move::Up ? -1 : move == Move::Down ? 1 : 0;
    int dc = move == Move::Left ? -1 : move == Move::Right ? 1 : 0;
    bool across = dc != 0;
    double sign = across ? dc : dr;
    double cell = across ? tileWidth + tileHorizontalGap : tileHeight + tileVerticalGap;
    double tileSize = across ? tileWidth : tileHeight;
    auto inside = [](int r, int c) { return r >= 0 && r < verticalTileNum && c >= 0 && c < horizontalTileNum; };

    bool moved = false;
    // Frames are compared as they stand now: a tile promoted in this move changes only when its merge
    // completes, and a tile taking a merge is not available, so no tile takes part in two.
    for (int r : linesToVisit(dr, verticalTileNum)) {
        for (int c : linesToVisit(dc, horizontalTileNum)) {
            std::shared_ptr<Tile> tile = levelInfo[r][c];
            if (!tile) continue;
            int d = 0, br = r + dr, bc = c + dc;
            while (inside(br, bc) && !levelInfo[br][bc]) {
                ++d;
                br += dr;
                bc += dc;
            }
            std::shared_ptr<Tile> blocker = inside(br, bc) ? levelInfo[br][bc] : nullptr;
            double seconds = kSecondsPerCell * (d > 0 ? d : 1);
            if (blocker && blocker->currentFrame() == tile->currentFrame() && blocker->isAvailable()) {
                // Stops one gap short of the blocker's centre, sliding under it.
                levelInfo[r][c].reset();
                removeTileArray.push_back(tile);
                blocker->available = false;
                tileLayer_->setChildIndex(tile.get(), 0);
                slide(tile, across, sign * (d * cell + tileSize), seconds, blocker);
                moved = true;
            } else if (d > 0) {
                levelInfo[r][c].reset();
                levelInfo[r + d * dr][c + d * dc] = tile;
                slide(tile, across, sign * d * cell, seconds, nullptr);
                moved = true;
            }
        }
    }

    if (moved) {
        hint_->visible = false;
        hint_->stop();
        keep(scope().delay(kNewTileDelay, [this] { addTile(); }));
    } else {
        openInput();
    }
    return moved;
}

void TileMergeGame::slide(const std::shared_ptr<Tile>& tile, bool across, double distance, double seconds,
                          std::shared_ptr<Tile> mergeInto) {
    tvx::PropTarget to{across ? tvx::Prop::X : tvx::Prop::Y, (across ? tile->x : tile->y) + distance};
    std::function<void()> done;
    if (mergeInto) done = [this, receiver = std::move(mergeInto)] { mergeDone(receiver); };
    keep(scope().tween(tile, {to}, seconds, tvx::Ease::QuartIn, std::move(done)));
}

void TileMergeGame::mergeDone(const std::shared_ptr<Tile>& receiver) {
    receiver->gotoAndStop(receiver->currentFrame() + 1);
    pop(receiver);
    receiver->available = true;
    // No move after the one that makes 4096, even before its pop has finished.
    if (receiver->currentFrame() == targetNumber) gameOver = true;
    addScore(receiver->value());
    // The first merge to finish also takes away the merging tiles still on their way.
    for (auto& gone : removeTileArray) gone->removeFromParent();
    removeTileArray.clear();
}

void TileMergeGame::pop(const std::shared_ptr<Tile>& tile) {
    tile->popping.cancel();
    tile->scaleX = tile->scaleY = kPopScale;
    // The tile keeps the pop's handle, and a handle keeps its tween's steps: steps that owned the tile
    // would keep the two alive through each other long after the game is gone. They only look it up.
    std::weak_ptr<Tile> weak = tile;
    tile->popping = scope().tweenFn(
        kPopSeconds, tvx::Ease::BounceOut,
        [weak](double k) {
            if (auto t = weak.lock()) t->scaleX = t->scaleY = kPopScale + (1 - kPopScale) * k;
        },
        [this, weak] {
            auto t = weak.lock();
            if (!t) return;
            t->available = true;
            if (t->currentFrame() == targetNumber) won();
        });
    keep(tile->popping);
}

void TileMergeGame::addTile() {
    std::vector<std::pair<int, int>> empty;
    for (int r = 0; r < verticalTileNum; ++r)
        for (int c = 0; c < horizontalTileNum; ++c)
            if (!levelInfo[r][c]) empty.emplace_back(r, c);
    if (!empty.empty()) {
        auto [r, c] = empty[tvx::Runtime::get().random.between(0, static_cast<int>(empty.size()) - 1)];
        pop(makeTile(r, c, 1));
    }
    // Won during the move that led here: input stays closed and a full board is no loss.
    if (gameOver) return;
    if (empty.size() <= 1 && !anyEqualNeighbours()) {
        lost();
        return;
    }
    openInput();
}

bool TileMergeGame::anyEqualNeighbours() const {
    for (int r = 0; r < verticalTileNum; ++r)
        for (int c = 0; c < horizontalTileNum; ++c) {
            const auto& t = levelInfo[r][c];
            if (!t) continue;
            const auto& right = c + 1 < horizontalTileNum ? levelInfo[r][c + 1] : nullptr;
            const auto& below = r + 1 < verticalTileNum ? levelInfo[r + 1][c] : nullptr;
            if ((right && right->currentFrame() == t->currentFrame()) ||
                (below && below->currentFrame() == t->currentFrame()))
                return true;
        }
    return false;
}
