#include "screens/minigame_registry.h"

#include <array>
#include <stdexcept>

#include "runtime/library.h"
#include "runtime/runtime.h"

namespace minigames {

namespace {

using Table = std::array<MinigameEntry, kLast + 1>;  // index 0 unused

// The games behind the picker's tiles, before any game registers itself. A game joins either with a line
// here or, as the games do, with minigames::replace when its classes are bound, for example
//     minigames::replace(1, minigameOf<TileMergeGame>("TileMergeGame", &TileMergeGame::startGame));  // started by the picker
//     minigames::replace(2, minigameOf<MemoryGame>("MemoryGame"));               // starts by itself
// Until a tile has a game, pressing it still pays its launch coins and closes the picker.
Table builtIn() {
    Table t;
    return t;
}

Table& table() {
    static Table t = builtIn();
    return t;
}

}  // namespace

const MinigameEntry* find(int k) {
    if (k < kFirst || k > kLast) return nullptr;
    const MinigameEntry& e = table()[k];
    return e.create ? &e : nullptr;
}

MinigameEntry replace(int k, MinigameEntry entry) {
    if (k < kFirst || k > kLast) throw std::out_of_range("no minigame tile " + std::to_string(k));
    MinigameEntry old = std::move(table()[k]);
    table()[k] = std::move(entry);
    return old;
}

namespace detail {

std::shared_ptr<tvx::Clip> build(const std::string& symbol) { return tvx::Runtime::get().library.create(symbol); }

void wrongClass(const std::string& symbol) {
    throw tvx::LayoutError("layout: symbol \"" + symbol + "\" does not build the minigame class registered for it");
}

}  // namespace detail

}  // namespace minigames
