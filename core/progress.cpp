#include "core/progress.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/platform.h"
#include "runtime/runtime.h"

// What a reload trusts. The store is a file on the player's device and may hold anything: a value of the
// wrong type or shape (a flag list of the wrong length, a text where a number belongs, a coin total that
// is not a whole count) is left out as if absent, with a debug line, so one bad key never spreads into
// the fields. A stored 0 is also treated as absent, silently: that is how a player who spent every coin
// finds the starting 20 again after a restart.

namespace {

void debug(const std::string& line) { tvx::Runtime::get().debug("progress: " + line); }

// Coins are counted in whole steps; past 2^53 a double no longer holds every whole number.
constexpr double kMaxWhole = 9007199254740991.0;

const char* typeName(const tvx::StoreValue& v) {
    switch (v.index()) {
        case 0: return "a number";
        case 1: return "a true/false value";
        case 2: return "a text";
        default: return "a list";
    }
}

// A number worth copying into a field: absent and 0 give nothing; `valid` says what else is refused.
template <class Valid>
std::optional<double> truthyNumber(const tvx::Store& store, const char* key, const char* expected, Valid valid) {
    auto v = store.get(key);
    if (!v) return std::nullopt;
    const double* d = std::get_if<double>(&*v);
    if (!d) {
        debug(std::string("stored \"") + key + "\" ignored: " + typeName(*v) + " where " + expected + " belongs");
        return std::nullopt;
    }
    if (*d == 0) return std::nullopt;
    if (!valid(*d)) {
        debug(std::string("stored \"") + key + "\" ignored: " + nlohmann::json(*d).dump() + " is not " + expected);
        return std::nullopt;
    }
    return *d;
}

// A list of 0/1 flags of the expected length; any other value is refused whole.
std::optional<std::vector<double>> flagList(const tvx::Store& store, const char* key, size_t length) {
    auto v = store.get(key);
    if (!v) return std::nullopt;
    const auto* list = std::get_if<std::vector<double>>(&*v);
    std::string expected = "a list of " + std::to_string(length) + " flags (0 or 1)";
    if (!list) {
        debug(std::string("stored \"") + key + "\" ignored: " + typeName(*v) + " where " + expected + " belongs");
        return std::nullopt;
    }
    if (list->size() != length) {
        debug(std::string("stored \"") + key + "\" ignored: " + std::to_string(list->size()) + " entries where " +
              expected + " belongs");
        return std::nullopt;
    }
    for (double f : *list)
        if (f != 0 && f != 1) {
            debug(std::string("stored \"") + key + "\" ignored: holds " + nlohmann::json(f).dump() + ", not " +
                  expected);
            return std::nullopt;
        }
    return *list;
}

}  // namespace

std::optional<tvx::Store> Progress::openStore() {
    std::string warning, error;
    auto store = tvx::Store::open(Platform::get().dataDir, kStoreName, &warning, &error);
    if (!warning.empty()) debug(warning);
    if (!store) debug("the store cannot be opened, progress is not kept: " + error);
    return store;
}

void Progress::flushStore(const tvx::Store& store) {
    std::string error;
    if (!store.flush(&error)) debug("the store cannot be written, progress is not kept: " + error);
}

void Progress::unlockByDays(std::vector<double>& levels, double elapsedHours) {
    for (int k = 1; k <= 8; ++k)
        if (elapsedHours > 24.0 * k && static_cast<size_t>(k + 1) < levels.size()) levels[k + 1] = 1;
}

void Progress::uploadCookies() {
    auto store = openStore();
    if (!store) return;

    auto anyNumber = [](double) { return true; };
    auto wholeCount = [](double d) { return d >= 0 && d <= kMaxWhole && std::floor(d) == d; };
    if (auto v = truthyNumber(*store, "score", "a number", anyNumber)) score = *v;
    if (auto v = flagList(*store, "unlockArray", unlockArray.size())) unlockArray = std::move(*v);
    if (auto v = flagList(*store, "unlockedLevelsArray", unlockedLevelsArray.size()))
        unlockedLevelsArray = std::move(*v);
    if (auto v = truthyNumber(*store, "totalMoney", "a whole number of coins, 0 or more", wholeCount)) totalMoney = *v;

    double now = tvx::Runtime::get().device.wallClockHours();
    auto first = truthyNumber(*store, "firstTimeEnter", "an hour count after 1970", [](double d) { return d > 0; });
    if (!first) {
        // The first launch only notes the time; the day rule starts counting from the next reload.
        if (!store->set("firstTimeEnter", now)) debug("the time of the first launch cannot be stored");
        flushStore(*store);
        return;
    }
    enterTime = *first;
    unlockByDays(unlockedLevelsArray, now - *enterTime);
    saveCookies();
}

void Progress::saveCookies() {
    auto store = openStore();
    if (!store) return;
    // Values the store refuses (not finite) cannot come from whole-step arithmetic on finite fields.
    bool ok = store->set("score", score);
    ok = store->set("unlockArray", unlockArray) && ok;
    ok = store->set("unlockedLevelsArray", unlockedLevelsArray) && ok;
    ok = store->set("totalMoney", totalMoney) && ok;
    if (!ok) debug("a progress value cannot be stored; the store keeps its last good value for it");
    flushStore(*store);
}
