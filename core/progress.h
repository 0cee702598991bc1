// The player's progress: coins and unlock flags, kept in the local store "unlockedArray" and saved
// after every change; recipes also unlock by themselves, one more for each day since the first launch.
#pragma once
#include <optional>
#include <vector>

#include "runtime/store.h"

class Progress {
public:
    double totalMoney = 20;
    std::vector<double> unlockedLevelsArray = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // recipes 1..9
    std::vector<double> unlockArray = std::vector<double>(83, 0);                    // "lock_N" items
    double score = 0;
    std::optional<double> enterTime;  // hours since the epoch of the first launch

    static constexpr const char* kStoreName = "unlockedArray";

    // Reloads the fields from the store and applies the day-based unlock.
    void uploadCookies();
    // Writes the four progress keys and flushes the store.
    void saveCookies();

    // Recipe k + 1 unlocks once more than 24 * k hours have passed (k = 1..8); nothing is ever locked
    // again, and a negative time (a clock set backwards) unlocks nothing.
    static void unlockByDays(std::vector<double>& levels, double elapsedHours);

    // The progress store of the platform's data folder; nothing (and a debug line) when it cannot be
    // opened. A damaged file has been kept aside by then, which also gets a debug line.
    static std::optional<tvx::Store> openStore();
    // Writes the store out; a failure is a debug line, and the game goes on with its fields.
    static void flushStore(const tvx::Store& store);
};
