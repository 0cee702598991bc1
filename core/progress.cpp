#include "core/progress.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/platform.h"
#include "runtime/runtime.h"

// What a reload trusts. The store is a file on the player's device and may hold anything: a value of the
// wrong type or shape (a flag list of the wrong length, a text where a number belongs, a coin total that
// is not a whole count) makes the store fall back on its copy of the last good save; where there is none,
// the value is left out as if absent, with a debug line, so one bad key never spreads into the fields. A
// stored 0 is also treated as absent, silently: that is how a player who spent every coin finds the
// starting 20 again after a restart.

namespace {

using Values = std::map<std::string, tvx::StoreValue>;

void debug(const std::string& line) { tvx::Runtime::get().debug("progress: " + line); }

// Coins are counted in whole steps; past 2^53 a double no longer holds every whole number.
constexpr double kMaxWhole = 9007199254740991.0;
constexpr size_t kLevels = 12, kItems = 83;

const char* typeName(const tvx::StoreValue& v) {
    switch (v.index()) {
        case 0: return "a number";
        case 1: return "a true/false value";
        case 2: return "a text";
        default: return "a list";
    }
}

const tvx::StoreValue* find(const Values& values, const char* key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// A number worth copying into a field: absent and 0 give nothing; `valid` says what else is refused, and
// *why says why.
template <class Valid>
std::optional<double> truthyNumber(const Values& values, const char* key, const char* expected, Valid valid,
                                   std::string* why) {
    const tvx::StoreValue* v = find(values, key);
    if (!v) return std::nullopt;
    const double* d = std::get_if<double>(v);
    if (!d) {
        *why = std::string("stored \"") + key + "\" ignored: " + typeName(*v) + " where " + expected + " belongs";
        return std::nullopt;
    }
    if (*d == 0) return std::nullopt;
    if (!valid(*d)) {
        *why = std::string("stored \"") + key + "\" ignored: " + nlohmann::json(*d).dump() + " is not " + expected;
        return std::nullopt;
    }
    return *d;
}

// A list of 0/1 flags of the expected length; any other value is refused whole.
std::optional<std::vector<double>> flagList(const Values& values, const char* key, size_t length, std::string* why) {
    const tvx::StoreValue* v = find(values, key);
    if (!v) return std::nullopt;
    const auto* list = std::get_if<std::vector<double>>(v);
    std::string expected = "a list of " + std::to_string(length) + " flags (0 or 1)";
    if (!list) {
        *why = std::string("stored \"") + key + "\" ignored: " + typeName(*v) + " where " + expected + " belongs";
        return std::nullopt;
    }
    if (list->size() != length) {
        *why = std::string("stored \"") + key + "\" ignored: " + std::to_string(list->size()) + " entries where " +
               expected + " belongs";
        return std::nullopt;
    }
    for (double f : *list)
        if (f != 0 && f != 1) {
            *why = std::string("stored \"") + key + "\" ignored: holds " + nlohmann::json(f).dump() + ", not " +
                   expected;
            return std::nullopt;
        }
    return *list;
}

bool anyNumber(double) { return true; }
bool wholeCount(double d) { return d >= 0 && d <= kMaxWhole && std::floor(d) == d; }
bool anHour(double d) { return d > 0; }

// The stored fields, each checked; every refusal goes to `refused`.
struct Stored {
    std::optional<double> score, totalMoney, firstTimeEnter;
    std::optional<std::vector<double>> unlockArray, unlockedLevelsArray;

    Stored(const Values& v, const std::function<void(const std::string&)>& refused) {
        std::string why;
        auto note = [&] {
            if (!why.empty()) refused(why);
            why.clear();
        };
        score = truthyNumber(v, "score", "a number", anyNumber, &why), note();
        unlockArray = flagList(v, "unlockArray", kItems, &why), note();
        unlockedLevelsArray = flagList(v, "unlockedLevelsArray", kLevels, &why), note();
        totalMoney = truthyNumber(v, "totalMoney", "a whole number of coins, 0 or more", wholeCount, &why), note();
        firstTimeEnter = truthyNumber(v, "firstTimeEnter", "an hour count after 1970", anHour, &why), note();
    }
};

}  // namespace

std::string Progress::storedProblem(const Values& values) {
    std::string first;
    Stored(values, [&](const std::string& why) {
        if (first.empty()) first = why;
    });
    return first;
}

tvx::Store* Progress::openStore() {
    if (store_) return &*store_;
    std::string warning, error;
    store_ = tvx::Store::open(Platform::get().dataDir, kStoreName, &warning, &error, &Progress::storedProblem);
    if (!warning.empty()) debug(warning);
    if (!store_) debug("the store cannot be opened, progress is not kept: " + error);
    return store_ ? &*store_ : nullptr;
}

void Progress::noteSave(bool ok) {
    if (saveFailing_ == !ok) return;
    saveFailing_ = !ok;
    saveStateChanged();
}

void Progress::flushStore(const tvx::Store& store) {
    std::string error;
    bool ok = store.flush(&error);
    if (!ok) debug("the store cannot be written, progress is not kept: " + error);
    noteSave(ok);
}

void Progress::unlockByDays(std::vector<double>& levels, double elapsedHours) {
    for (int k = 1; k <= 8; ++k)
        if (elapsedHours > 24.0 * k && static_cast<size_t>(k + 1) < levels.size()) levels[k + 1] = 1;
}

void Progress::uploadCookies() {
    tvx::Store* store = openStore();
    if (!store) {
        unsaved_ = true;
        return noteSave(false);
    }

    Stored stored(store->values(), debug);
    if (stored.score) score = *stored.score;
    if (stored.unlockArray) unlockArray = std::move(*stored.unlockArray);
    if (stored.unlockedLevelsArray) unlockedLevelsArray = std::move(*stored.unlockedLevelsArray);
    if (stored.totalMoney) totalMoney = *stored.totalMoney;

    double now = tvx::Runtime::get().device.wallClockHours();
    if (!stored.firstTimeEnter) {
        // The first launch only notes the time; the day rule starts counting from the next reload. Played
        // without a store so far (no data folder to write in), the coins on screen are saved with it.
        if (!store->set("firstTimeEnter", now)) debug("the time of the first launch cannot be stored");
        if (unsaved_) return saveCookies();
        flushStore(*store);
        return;
    }
    enterTime = *stored.firstTimeEnter;
    unlockByDays(unlockedLevelsArray, now - *enterTime);
    saveCookies();
}

void Progress::saveCookies() {
    tvx::Store* store = openStore();
    if (!store) {
        unsaved_ = true;
        return noteSave(false);
    }
    unsaved_ = false;
    // Values the store refuses (not finite) cannot come from whole-step arithmetic on finite fields.
    bool ok = store->set("score", score);
    ok = store->set("unlockArray", unlockArray) && ok;
    ok = store->set("unlockedLevelsArray", unlockedLevelsArray) && ok;
    ok = store->set("totalMoney", totalMoney) && ok;
    if (!ok) debug("a progress value cannot be stored; the store keeps its last good value for it");
    flushStore(*store);
}
