// Which overlay game each tile of the minigame picker ("mg_1" .. "mg_4") launches. The picker knows the
// games only through this table; a game joins with minigames::replace when its classes are bound.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/screen.h"

struct MinigameEntry {
    // Builds the overlay; it is then added as the launching screen's topmost child.
    std::function<std::shared_ptr<Screen>()> create;
    // Runs once the overlay is on the screen; empty for the games that start by themselves.
    std::function<void(Screen&)> start;
};

// An entry for a game drawn by the layout's symbol `symbol`, whose bound class is T, optionally started
// by `start` once it is on the screen. A symbol that builds something other than a T is a layout fault.
template <class T>
MinigameEntry minigameOf(std::string symbol, void (T::*start)() = nullptr);

namespace minigames {

constexpr int kFirst = 1, kLast = 4;

// The entry of game k (1..4), or nullptr when none is registered for k.
const MinigameEntry* find(int k);
// Puts `entry` in place of game k's (tests, and games registered late); returns the one it replaced.
// k outside 1..4 is refused with std::out_of_range.
MinigameEntry replace(int k, MinigameEntry entry);

}  // namespace minigames

// ---- implementation of the template ----

namespace minigames::detail {
std::shared_ptr<tvx::Clip> build(const std::string& symbol);
[[noreturn]] void wrongClass(const std::string& symbol);
}  // namespace minigames::detail

template <class T>
MinigameEntry minigameOf(std::string symbol, void (T::*start)()) {
    MinigameEntry e;
    e.create = [symbol] {
        auto game = std::dynamic_pointer_cast<T>(minigames::detail::build(symbol));
        if (!game) minigames::detail::wrongClass(symbol);
        return std::static_pointer_cast<Screen>(game);
    };
    if (start)
        e.start = [start](Screen& s) {
            if (auto* game = dynamic_cast<T*>(&s)) (game->*start)();
        };
    return e;
}
