// The player's progress: coins and unlock flags, kept in the local store "unlockedArray" and saved
// after every change; recipes also unlock by themselves, one more for each day since the first launch.
#pragma once
#include <map>
#include <optional>
#include <string>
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

    // Takes the fields from the store (read from disk once, then the copy held here) and applies the day-based
    // unlock.
    void uploadCookies();
    // Writes the four progress keys and flushes the store (which writes nothing when nothing changed).
    void saveCookies();

    // Recipe k + 1 unlocks once more than 24 * k hours have passed (k = 1..8); nothing is ever locked
    // again, and a negative time (a clock set backwards) unlocks nothing.
    static void unlockByDays(std::vector<double>& levels, double elapsedHours);

    // The progress store of the platform's data folder, read on the first call and held from then on; nullptr
    // (and a debug line) while it cannot be opened, so that the next call tries again. A damaged file has been
    // kept aside by then, and the last good save restored from its copy where there is one, which also gets a
    // debug line.
    tvx::Store* openStore();
    // Writes the store out; a failure is a debug line, and the game goes on with its fields.
    void flushStore(const tvx::Store& store);

    // True from a save that failed (or found no store to save in) until one succeeds: the game's progress is
    // not on disk, and the coin counters show a sign for the grown-ups.
    bool saveFailing() const { return saveFailing_; }

    // Why the game would not trust these stored values as its own, or "" when it would.
    static std::string storedProblem(const std::map<std::string, tvx::StoreValue>& values);

protected:
    // Called when saveFailing() changes, for whoever shows it.
    virtual void saveStateChanged() {}

private:
    void noteSave(bool ok);
    std::optional<tvx::Store> store_;
    bool saveFailing_ = false;
    bool unsaved_ = false;  // the fields changed while no store could be opened
};
