// The score of the tile-merge game: its count-up on the six-digit display and the best score kept in
// the game's own local store. The count-up runs on the application's scope, one step per display frame,
// so a game closed while it counts still gets its score counted and kept.
#include <algorithm>
#include <optional>
#include <string>

#include "core/platform.h"
#include "minigames/tile_merge/tile_merge_game.h"
#include "runtime/runtime.h"
#include "runtime/store.h"

struct TileMergeGame::Score {
    int total = 0;
    int shown = 0;
    bool counting = false;
};

namespace {

constexpr int kLargestShown = 999999;   // six digits
constexpr double kLargestStored = 1e9;  // anything above is a damaged store, read as this

std::optional<tvx::Store> openTopScoreStore() {
    std::string error;
    auto store = tvx::Store::open(Platform::get().dataDir, TileMergeGame::kTopScoreStore, nullptr, &error);
    if (!store) tvx::Runtime::get().debug("tile game: best score store not opened: " + error);
    return store;
}

int topScoreIn(const tvx::Store& store) {
    auto v = store.getAs<double>(TileMergeGame::kTopScoreKey);
    if (!v || !(*v > 0)) return 0;
    return static_cast<int>(std::min(*v, kLargestStored));
}

// Keeps `score` as the best one when none is kept yet or it beats the kept one; returns the best.
// The store is read afresh each time: a count-up of an earlier game may have finished since.
int offerTopScore(int score) {
    auto store = openTopScoreStore();
    if (!store) return score;
    int top = topScoreIn(*store);
    if (top != 0 && score <= top) return top;
    store->set(TileMergeGame::kTopScoreKey, static_cast<double>(score));
    std::string error;
    if (!store->flush(&error)) tvx::Runtime::get().debug("tile game: best score not saved: " + error);
    return score;
}

}  // namespace

void TileMergeGame::resetScore() { score_ = std::make_shared<Score>(); }

int TileMergeGame::totalScore() const { return score_->total; }

int TileMergeGame::displayScore() const { return score_->shown; }

int TileMergeGame::storedTopScore() {
    auto store = openTopScoreStore();
    return store ? topScoreIn(*store) : 0;
}

void TileMergeGame::showNumber(const std::array<tvx::Clip*, digitCount>& digits, int value) const {
    value = std::clamp(value, 0, kLargestShown);
    for (int i = digitCount - 1; i >= 0; --i) {
        digits[i]->gotoAndStop(value % 10 + 1);
        value /= 10;
    }
}

void TileMergeGame::showTopScore(int top) const { showNumber(bestDigits_, top); }

void TileMergeGame::countStep(std::shared_ptr<Score> s, std::weak_ptr<tvx::DisplayObject> weak) {
    s->shown = std::min(s->shown + textSpeed, s->total);
    bool done = s->shown >= s->total;
    auto game = std::dynamic_pointer_cast<TileMergeGame>(weak.lock());
    // A new run of the same game counts its own score: an older count-up only keeps its best score.
    if (game && game->score_ != s) game.reset();
    if (game) game->showNumber(game->scoreDigits_, s->shown);
    if (!done) {
        // A call with no delay made while delayed calls run waits for the next display frame.
        tvx::Runtime::get().appScope.delay(0, [s, weak] { countStep(s, weak); });
        return;
    }
    s->counting = false;
    int top = offerTopScore(s->total);
    if (game) game->showTopScore(top);
}

void TileMergeGame::addScore(int points) {
    score_->total += points;
    if (score_->counting) return;
    score_->counting = true;
    // Each step holds the score it counts, never the game, which may be gone before the count ends.
    tvx::Runtime::get().appScope.delay(0, [s = score_, weak = weak_from_this()] { countStep(s, weak); });
}
