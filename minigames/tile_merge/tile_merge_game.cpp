/*
 * Builds the tile-merge screen, starts a run on it, feeds swipes to the moves and takes the screen
 * off again. The constructor looks up the clips and sets the stage's swipe threshold; startGame
 * then empties the board and adds two tiles. From there a swipe goes to takeMove, and input stays
 * closed until openInput lets the next one in. A win or a loss shows its picture and schedules the
 * coin flight and the close. An automation command can replace the board while a run is open.
 */
#include "minigames/tile_merge/tile_merge_game.h"

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "minigames/tile_merge/tile.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "screens/minigame_registry.h"
#include "sound/sound_registry.h"

namespace {

using json = nlohmann::json;

constexpr const char* kTileSymbol = "MgTilesTile";
constexpr int kGameNumber = 1;   // its coin flight and its tile in the picker
constexpr double kEndDelay = 2;  // from the win or loss overlay to the end step
// A drag this long on the 1280-pixel design height is a swipe: short enough for small hands.
constexpr double kSwipeDesignPixels = 40;

// Does nothing when there is no host or no screen that takes rewards, so the end step may call it
// at any time.
void askCoinFlight() {
    RewardHooks* r = GameHost::singleton ? GameHost::singleton->rewardScreen() : nullptr;
    if (r) r->doMinigameAnim(kGameNumber);
}

json refuse(const std::string& why) { return {{"ok", false}, {"error", why}}; }

}  // namespace

TileMergeGame::TileMergeGame(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    gotoAndStop(2);
    const tvx::SymbolDef* tile = lib ? lib->symbol(kTileSymbol) : nullptr;
    // Checked here so that a wrong layout fails when the game is built, not at the first makeTile,
    // which needs the created clip to be a Tile.
    if (!tile || tile->className != "Tile")
        throw tvx::LayoutError(std::string("layout: symbol \"") + kTileSymbol +
                               "\" must exist with the class \"Tile\" (the tiles of TileMergeGame)");

    outWin_ = &childClip("OUTw");
    outLoss_ = &childClip("OUTi");
    hint_ = &childClip("swipeHint");
    for (tvx::Clip* out : {outWin_, outLoss_}) {
        out->visible = false;
        // The end pictures play once and stay.
        out->addFrameScript(out->totalFrames(), [out] { out->stop(); });
    }
    child("quitPop").visible = false;
    // Index 0 is the most significant digit, as showNumber fills the array from its last entry
    // backwards. Frame 1 shows a 0, because a digit n sits on frame n + 1.
    for (int i = 0; i < digitCount; ++i) {
        std::string digit = "/digit_" + std::to_string(i + 1);
        scoreDigits_[i] = &childClip("scoreDisplayer" + digit);
        bestDigits_[i] = &childClip("bestScoreDisplayer" + digit);
        scoreDigits_[i]->gotoAndStop(1);
        bestDigits_[i]->gotoAndStop(1);
    }

    child("home").addEventListener(tvx::EventType::MouseDown, [this](tvx::Event&) { close(); });
    wireMusicButton();

    // Tiles lie on the board, under the hint, the end pictures and the buttons; they never take the
    // pointer, so a swipe that starts on one still reaches the game.
    auto layer = tvx::Container::create();
    layer->name = "tiles";
    layer->mouseChildren = false;
    tileLayer_ = layer.get();
    addChildAt(layer, getChildIndex(&child("board")) + 1);

    // Swipes over the game are its own: the screen below never sees them.
    addEventListener(tvx::EventType::Swipe, [this](tvx::Event& e) {
        // Stopped even while input is closed, so a swipe made during a move is swallowed instead
        // of reaching the screen below.
        e.stopPropagation();
        if (listening_) swipe(e.offsetX, e.offsetY);
    });
    listening_ = true;

    tvx::Runtime& rt = tvx::Runtime::get();
    stage_ = rt.stage;
    previousSwipeThreshold_ = rt.stage->swipeThreshold;
    // Scales the distance to the real stage: at a stage height of 960 it is 40 * 960 / 1280 = 30.
    swipeThreshold_ = kSwipeDesignPixels * rt.stage->stageHeight / 1280.0;
    rt.stage->swipeThreshold = swipeThreshold_;

    // totalScore and displayScore read through score_ without a check, so it has to exist before
    // startGame runs.
    resetScore();
}

TileMergeGame::~TileMergeGame() { restoreSwipeThreshold(); }

void TileMergeGame::restoreSwipeThreshold() {
    // Only this game's own setting is put back: a later overlay may have set its own since.
    if (auto stage = stage_.lock(); stage && stage->swipeThreshold == swipeThreshold_)
        stage->swipeThreshold = previousSwipeThreshold_;
}

// Cell (0, 0) has its centre at x = 44 + 71.5 + 2 = 117.5 and y = 28 + 100 + 192 = 320.
// Neighbouring centres lie 187 apart across and 228 down, the same cell steps takeMove slides by,
// so a slid tile ends exactly on a centre.
tvx::Point TileMergeGame::tileCentre(int r, int c) {
    return {tileHorizontalGap * (c + 1) + tileWidth / 2 + gameAreaStartX + c * tileWidth,
            tileVerticalGap * (r + 1) + tileHeight / 2 + gameAreaStartY + r * tileHeight};
}

void TileMergeGame::startGame() {
    clearBoard();
    // Makes a new score object instead of zeroing the old one: a count-up still running for an
    // earlier run sees the difference and no longer draws on the digits.
    resetScore();
    gameOver = false;
    showNumber(scoreDigits_, 0);
    showTopScore(storedTopScore());
    hint_->visible = true;
    hint_->gotoAndPlay(1);
    // Two tiles cannot fill the 16 cells, so neither call can end in a loss, and each one opens
    // input.
    addTile();
    addTile();
}

// With offsets (30, -50) Right is tried first. If nothing moves, takeMove has already reopened
// input, which is what lets Up be tried within the same swipe.
void TileMergeGame::swipe(int offsetX, int offsetY) {
    bool moved = false;
    if (offsetX) moved = takeMove(offsetX > 0 ? Move::Right : Move::Left);
    if (!moved && offsetY) takeMove(offsetY > 0 ? Move::Down : Move::Up);
}

// canMove gates takeMove and listening_ gates the swipe handler; takeMove closes both, so they
// must be opened together.
void TileMergeGame::openInput() {
    canMove = true;
    listening_ = true;
}

void TileMergeGame::keep(tvx::Handle h) { moveWork_.push_back(std::move(h)); }

void TileMergeGame::clearBoard() {
    // Cancelled before the tiles go: a slide finishing later would still merge and score, and a
    // pending addTile would put a tile on the new board.
    for (tvx::Handle& h : moveWork_) h.cancel();
    moveWork_.clear();
    for (auto& row : levelInfo)
        for (auto& cell : row) cell.reset();
    removeTileArray.clear();
    while (tileLayer_->numChildren()) tileLayer_->removeChildAt(0);
}

bool TileMergeGame::placeTiles(const Grid& frames) {
    if (gameOver) return false;
    // The whole grid is checked before anything is cleared, so a refused one leaves the board and
    // the move under way untouched.
    for (const auto& row : frames)
        for (int f : row)
            if (f < 0 || f > targetNumber) return false;
    clearBoard();
    // Tiles are placed without a pop and without a test for the end, so a placed frame 12 does not
    // win by itself. The score stays as it was.
    for (int r = 0; r < verticalTileNum; ++r)
        for (int c = 0; c < horizontalTileNum; ++c)
            if (frames[r][c]) makeTile(r, c, frames[r][c]);
    openInput();
    return true;
}

void TileMergeGame::close() {
    if (closed_) return;
    closed_ = true;
    restoreSwipeThreshold();
    // Leaving the parent may release the last owner; this reference keeps the object alive until
    // the function returns.
    auto keepAlive = weak_from_this().lock();
    leave();
    removeFromParent();
}

// ---- the end --------------------------------------------------------------------------------------

void TileMergeGame::won() {
    if (ended_) return;  // two 4096 tiles made in one move end the game once
    ended_ = true;
    gameOver = true;
    outWin_->visible = true;
    outWin_->gotoAndPlay(1);
    scheduleEnd();
}

void TileMergeGame::lost() {
    if (ended_) return;
    ended_ = true;
    // Blocks takeMove and placeTiles from here on. Input is already closed, since addTile reports
    // the loss instead of calling openInput.
    gameOver = true;
    outLoss_->visible = true;
    outLoss_->gotoAndPlay(1);
    scheduleEnd();
}

void TileMergeGame::scheduleEnd() {
    // On the application's scope: a game closed with "home" while this is pending still gets its coin
    // flight, and then has nothing left to take off.
    std::weak_ptr<tvx::DisplayObject> weak = weak_from_this();
    tvx::Runtime::get().appScope.delay(kEndDelay, [weak] {
        askCoinFlight();
        // A game closed with "home" but still held somewhere gets a second close, which returns at
        // once.
        if (auto game = std::dynamic_pointer_cast<TileMergeGame>(weak.lock())) game->close();
    });
}

// ---- automation -----------------------------------------------------------------------------------

void TileMergeGame::describeFields(json& out) const {
    Screen::describeFields(out);
    json grid = json::array();
    for (const auto& row : levelInfo) {
        json cells = json::array();
        // Writes frames, not values (3 stands for an 8), in the shape the "tiles" command accepts,
        // so a reported grid can be placed again. A tile sliding into a merge has already left its
        // cell and is not listed.
        for (const auto& tile : row) cells.push_back(tile ? tile->currentFrame() : 0);
        grid.push_back(cells);
    }
    out["levelInfo"] = grid;
    out["totalScore"] = totalScore();
    out["displayScore"] = displayScore();
    out["canMove"] = canMove;
    out["gameOver"] = gameOver;
    out["removeTileArray"] = removeTileArray.size();
    out["winShown"] = outWin_->visible;
    out["lossShown"] = outLoss_->visible;
}

void TileMergeGame::registerGame(tvx::Library& library) {
    library.bindClass<TileMergeGame>("TileMergeGame");
    library.bindClass<Tile>("Tile");
    minigames::replace(kGameNumber, minigameOf<TileMergeGame>("TileMergeGame", &TileMergeGame::startGame));

    // Without a runtime there is no command table to add to; the classes and the picker tile are
    // registered all the same.
    if (!tvx::Runtime::exists()) return;
    tvx::Runtime::get().commands["tiles"] = [](const json& request) -> json {
        for (const auto& [key, value] : request.items()) {
            (void)value;
            if (key != "cmd" && key != "grid") return refuse("'tiles' takes only 'grid', not '" + key + "'");
        }
        // The cast gives null both for an empty overlay and for one holding another screen.
        auto* game = dynamic_cast<TileMergeGame*>(tvx::Runtime::get().root("overlay"));
        if (!game) return refuse("no tile game is open on the current screen");
        const json* grid = request.contains("grid") ? &request["grid"] : nullptr;
        const char* shape = "'grid' must be 4 rows of 4 tile frames, each a whole number from 0 (empty) to 12";
        if (!grid || !grid->is_array() || grid->size() != verticalTileNum) return refuse(shape);
        Grid frames{};
        for (int r = 0; r < verticalTileNum; ++r) {
            const json& row = (*grid)[r];
            if (!row.is_array() || row.size() != horizontalTileNum) return refuse(shape);
            for (int c = 0; c < horizontalTileNum; ++c) {
                const json& f = row[c];
                // Compared as long long before narrowing: 4294967297 would typically become 1 as
                // an int and pass for a valid frame.
                if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > targetNumber)
                    return refuse(shape);
                frames[r][c] = f.get<int>();
            }
        }
        // The frames have passed the same range check above, so a refusal here can only mean that
        // the game is over.
        if (!game->placeTiles(frames)) return refuse("the tile game is over");
        json fields = json::object();
        game->describeFields(fields);
        return {{"ok", true}, {"levelInfo", fields["levelInfo"]}};
    };
}
