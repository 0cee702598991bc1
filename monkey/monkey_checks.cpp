/*
 * Holds the game's progress, screens and save file to a set of rules after each display frame.
 * afterFrame takes a Snapshot from the screen host and passes it to the checks in turn; the first
 * to return text ends the pass, and that text says what is wrong. Two snapshots carry over between
 * frames: last_, the latest that passed, and saved_, the latest accepted from the file.
 * sessionStarting has to be called before each new session, so that its first frame is judged as a
 * load from saved_ and not as an ordinary change.
 */
#include "monkey/monkey_checks.h"

#include <cmath>
#include <sstream>

#include "app/screen_host.h"
#include "core/progress.h"
#include "core/screen.h"
#include "runtime/store.h"

namespace {

using Snapshot = MonkeyChecks::Snapshot;

// The file is read back at least this often even when the host's progress stays put, so a save that
// rewrites it wrongly (or a second writer) is seen within a second of game time.
constexpr long kReadEvery = 30;

Snapshot snapshotOf(const ScreenHost& host) {
    return {host.totalMoney, host.score, host.unlockedLevelsArray, host.unlockArray};
}

// Seventeen significant digits tell any two different doubles apart, so a message about a mismatch
// cannot show the same number twice; 250 still prints as 250.
std::string number(double d) {
    std::ostringstream s;
    s.precision(17);
    s << d;
    return s.str();
}

// Lists the indexes whose flag is not 0, with the value where it is not 1: flags 1, 0, 0.5 give 0
// and 2=0.5.
std::string openOnes(const std::vector<double>& flags) {
    std::string out;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i] != 0) out += " " + std::to_string(i) + (flags[i] == 1 ? "" : "=" + number(flags[i]));
    return out.empty() ? " none" : out;
}

// The flag lists keep the length and the 0/1 values they start with; returns what is wrong, or "".
std::string badFlags(const char* what, const std::vector<double>& flags, size_t length) {
    if (flags.size() != length)
        return std::string(what) + " list has " + std::to_string(flags.size()) + " entries, not " +
               std::to_string(length);
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i] != 0 && flags[i] != 1)
            return std::string(what) + " flag " + std::to_string(i) + " is " + number(flags[i]);
    return "";
}

}  // namespace

std::string describe(const Snapshot& p) {
    return "coins " + number(p.coins) + ", score " + number(p.score) + ", recipes open" + openOnes(p.levels) +
           ", items open" + openOnes(p.items);
}

MonkeyChecks::MonkeyChecks(std::string dataDir) : dataDir_(std::move(dataDir)) {}

void MonkeyChecks::sessionStarting() {
    // Stays true through the splash, since afterFrame returns before clearing it while there is no
    // host. An unreadable file is not reported from here: broken is dropped, and checkStore reads
    // the file again on the first frame with a host.
    starting_ = true;
    std::string broken;
    // A folder from an earlier run may already hold progress: that is what the first host must load.
    if (auto disk = stored(&broken)) saved_ = std::move(disk);
}

std::optional<std::string> MonkeyChecks::afterFrame() {
    const ScreenHost* host = ScreenHost::singleton;
    if (!host) return std::nullopt;  // the splash: no progress loaded yet
    Snapshot now = snapshotOf(*host);
    bool firstFrame = starting_;
    starting_ = false;
    if (firstFrame) {
        if (auto bad = checkLoaded(now)) return bad;
    } else if (auto bad = checkProgress(now)) {
        return bad;
    }
    if (auto bad = checkScreens(*host)) return bad;
    // The first frame of a session is left out: last_ then still belongs to the session before,
    // and checkLoaded has compared the progress by its own rules.
    bool changed = !firstFrame && last_ && now != *last_;
    if (auto bad = checkStore(now, changed, firstFrame)) return bad;
    // Moved last, once the checks are done with now; a frame that fails leaves last_ as it was.
    last_ = std::move(now);
    return std::nullopt;
}

std::optional<std::string> MonkeyChecks::checkLoaded(const Snapshot& now) const {
    // last_ outlives a restart, so this also finds a flag that was open in the session before and
    // has closed.
    if (auto bad = checkProgress(now)) return bad;
    if (!saved_) return std::nullopt;
    const Snapshot& s = *saved_;
    // A stored 0 reads as absent, so a player who spent every coin starts again from the first launch's total.
    const ::Progress fresh;
    double coins = s.coins != 0 ? s.coins : fresh.totalMoney, score = s.score != 0 ? s.score : fresh.score;
    auto fault = [&](const std::string& what) {
        return "store: the game started again with " + describe(now) + " where the store held " + describe(s) + " (" +
               what + ")";
    };
    if (now.coins != coins) return fault("coins differ");
    if (now.score != score) return fault("score differs");
    if (now.items != s.items) return fault("item flags differ");
    // Recipes may only have opened since: one more for every day since the first launch.
    if (now.levels.size() != s.levels.size()) return fault("recipe flags differ");
    for (size_t i = 0; i < s.levels.size(); ++i)
        if (now.levels[i] < s.levels[i]) return fault("recipe flag " + std::to_string(i) + " closed");
    return std::nullopt;
}

std::optional<std::string> MonkeyChecks::checkProgress(const Snapshot& now) const {
    // The finite test is needed for infinity, which equals its own floor and would pass as whole;
    // 12.5 fails against 12.
    if (!std::isfinite(now.coins) || now.coins != std::floor(now.coins))
        return "coins: the total is " + number(now.coins) + ", not a whole number";
    if (now.coins < 0) return "coins: the total is " + number(now.coins) + ", below zero";
    const ::Progress fresh;
    std::string bad = badFlags("recipe", now.levels, fresh.unlockedLevelsArray.size());
    if (bad.empty()) bad = badFlags("item", now.items, fresh.unlockArray.size());
    if (!bad.empty()) return "unlock: the " + bad;
    if (!last_) return std::nullopt;
    // Gives the index of the first flag that went from 1 to 0, or -1. Stopping at the shorter list
    // keeps both reads in range.
    auto closed = [](const std::vector<double>& before, const std::vector<double>& after) -> int {
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] == 1 && after[i] == 0) return static_cast<int>(i);
        return -1;
    };
    if (int i = closed(last_->levels, now.levels); i >= 0)
        return "unlock: recipe flag " + std::to_string(i) + " went from 1 to 0";
    if (int i = closed(last_->items, now.items); i >= 0)
        return "unlock: item flag " + std::to_string(i) + " (lock_" + std::to_string(i) + ") went from 1 to 0";
    return std::nullopt;
}

std::optional<std::string> MonkeyChecks::checkScreens(const ScreenHost& host) const {
    int frame = host.currentFrame();
    if (frame < 1 || frame > 16) return "host: on frame " + std::to_string(frame) + ", outside the table's 1 to 16";
    // The current screen is the host's lowest child; a screen anywhere above it was never taken off.
    for (int i = 1; i < host.numChildren(); ++i)
        if (auto* s = dynamic_cast<const Screen*>(host.getChildAt(i)))
            return "host: a second screen (" + s->screenClass() + ") above the current one on frame " +
                   std::to_string(frame);
    const Screen* screen = host.currentScreen();
    if (!screen) return std::nullopt;
    std::string games;
    int count = 0;
    for (const auto& child : screen->children())
        if (auto* game = dynamic_cast<const Screen*>(child.get())) {
            games += (count++ ? ", " : "") + game->screenClass();
        }
    if (count > 1)
        return "minigames: " + std::to_string(count) + " overlays on " + screen->screenClass() + " (" + games + ")";
    return std::nullopt;
}

// Opens a store of its own on the folder, so it sees what the file holds and not what the game has
// in memory. There are three outcomes: a Snapshot; nothing with broken left empty, when none of
// the progress keys is there; and nothing with broken set, when the file cannot be used.
std::optional<Snapshot> MonkeyChecks::stored(std::string* broken) const {
    std::string warning, error;
    auto store = tvx::Store::open(dataDir_, ::Progress::kStoreName, &warning, &error);
    if (!store) {
        *broken = "the file cannot be opened: " + error;
        return std::nullopt;
    }
    if (!warning.empty()) {
        *broken = "the file does not load: " + warning;
        return std::nullopt;
    }
    auto coins = store->getAs<double>("totalMoney");
    auto score = store->getAs<double>("score");
    auto levels = store->getAs<std::vector<double>>("unlockedLevelsArray");
    auto items = store->getAs<std::vector<double>>("unlockArray");
    int present = 0;
    // Counted by presence, apart from the typed reads above: a key of the wrong kind is present
    // yet gives no value, so it ends in an error and is not taken for a first launch.
    for (const char* key : {"totalMoney", "score", "unlockedLevelsArray", "unlockArray"})
        present += store->get(key) ? 1 : 0;
    if (present == 0) return std::nullopt;
    if (!coins || !score || !levels || !items) {
        *broken = "the file holds " + std::to_string(present) + " of the 4 progress keys, or one of the wrong kind";
        return std::nullopt;
    }
    return Snapshot{*coins, *score, std::move(*levels), std::move(*items)};
}

std::optional<std::string> MonkeyChecks::checkStore(const Snapshot& now, bool changed, bool firstFrame) {
    // A change or a session's first frame is read at once; otherwise 29 frames pass and the 30th
    // reads. The counter returns to 0 on each read, so a change also puts off the next routine
    // one.
    if (!changed && !firstFrame && ++framesSinceRead_ < kReadEvery) return std::nullopt;
    framesSinceRead_ = 0;
    std::string broken;
    std::optional<Snapshot> disk = stored(&broken);
    if (!broken.empty()) return "store: " + broken + "; the game holds " + describe(now);
    if (!disk) {
        // A first launch saves nothing until something changes.
        if (!saved_ && !changed) return std::nullopt;
        // saved_ tells the two cases apart: if the file held progress before, it has vanished; if
        // not, this change was the first and was not written.
        return saved_ ? "store: the progress keys vanished from the file; the game holds " + describe(now)
                      : "store: the progress changed to " + describe(now) + " but the file holds none: not saved";
    }
    if (*disk != now) {
        std::string why = changed ? "the change was not saved at once" : "the file no longer matches the game";
        return "store: the game holds " + describe(now) + " but the file loads " + describe(*disk) + ": " + why;
    }
    saved_ = std::move(disk);
    return std::nullopt;
}
