// What becomes of saved progress when its file is damaged or the disk refuses it: the last good save comes back
// from its copy (with the figures over every cut and 1000 random changes), nothing is read or written that the
// game already holds, and a real change is on disk at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/screen_host.h"
#include "core/progress.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using json = nlohmann::json;
namespace fs = std::filesystem;
using Values = std::map<std::string, tvx::StoreValue>;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

int keptCopies(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().rfind("unlockedArray.json.corrupt-", 0) == 0;
    return n;
}

// Progress as a played game saves it: some coins, a bought recipe and two bought items.
Values played(double coins) {
    std::vector<double> levels = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> items(83, 0);
    items[5] = items[40] = 1;
    return {{"firstTimeEnter", 492000.25},
            {"totalMoney", coins},
            {"score", 0.0},
            {"unlockedLevelsArray", levels},
            {"unlockArray", items}};
}

TEST(ProgressRecovery, ADamagedFileBringsBackTheLastSaveAndIsKeptAside) {
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
    };
    // One value changed, the rest of the file as the game wrote it.
    auto changed = [](const char* key, int index, double value) {
        return [=](std::string s) {
            json j = json::parse(s);
            (index < 0 ? j[key] : j[key][index]) = value;
            return j.dump() + "\n";
        };
    };
    const Case cases[] = {
        {"a flag of 0.1", changed("unlockArray", 5, 0.1)},
        {"more coins than were saved", changed("totalMoney", -1, 95)},
        {"a bought recipe locked again", changed("unlockedLevelsArray", 3, 0)},
        {"not JSON any more", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"emptied", [](std::string) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        game.start();
        game.skipSplash();
        ScreenHost* host = game.screenHost();
        host->uploadCookies();
        host->totalMoney = 75;
        host->unlockedLevelsArray[3] = 1;
        host->unlockArray[5] = 1;
        host->saveCookies();
        const std::string good = readBytes(game.storePath());
        game.stop();

        const std::string bad = c.damage(good);
        ASSERT_NE(bad, good);
        writeBytes(game.storePath(), bad);
        game.start();
        game.skipSplash();
        host = game.screenHost();
        EXPECT_EQ(host->totalMoney, 75);
        EXPECT_EQ(host->unlockedLevelsArray[3], 1);
        EXPECT_EQ(host->unlockArray[5], 1);
        EXPECT_EQ(keptCopies(game.dataDir()), 1);
        EXPECT_TRUE(game.debugMentions("restored from its copy"));
        EXPECT_EQ(readBytes(game.storePath()), good) << "the store file holds the last save again";
    }
}

TEST(ProgressRecovery, WithoutACopyAValueItCannotTrustIsLeftOutButTheFileIsStillKept) {
    Game game;
    std::vector<double> items(83, 0);
    items[7] = 0.1;
    const std::string file = json({{"firstTimeEnter", 492000.25}, {"totalMoney", 60}, {"unlockArray", items}}).dump();
    writeBytes(game.storePath(), file);
    game.start();
    game.skipSplash();
    EXPECT_EQ(game.screenHost()->totalMoney, 60);
    EXPECT_EQ(game.screenHost()->unlockArray, std::vector<double>(83, 0));
    EXPECT_TRUE(game.debugMentions("\"unlockArray\" ignored"));
    ASSERT_EQ(keptCopies(game.dataDir()), 1);
    for (const auto& e : fs::directory_iterator(game.dataDir()))
        if (e.path().filename().string().rfind("unlockedArray.json.corrupt-", 0) == 0) {
            EXPECT_EQ(readBytes(e.path()), file);
        }
}

// The figures of the reliability section: the store file of a played game, with the copy of its last save
// beside it, cut at every byte and changed at random (1 to 3 bytes, 1000 times). What the game then loads is the
// last save, the one before it, or at least not a silent change.
TEST(ProgressRecovery, EveryCutAndRandomChangeLoadsALastOrPreviousSaveAndNoneIsSilent) {
    // In memory where the machine has it: every damaged file kept aside syncs the folder, which on a disk costs
    // more than the rest of the trial.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("tovanix-recovery-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        auto store = tvx::Store::open(dir.string(), Progress::kStoreName, nullptr, nullptr, Progress::storedProblem);
        ASSERT_TRUE(store);
        for (auto& [k, v] : played(35)) store->set(k, v);
        ASSERT_TRUE(store->flush());
        for (auto& [k, v] : played(75)) store->set(k, v);
        ASSERT_TRUE(store->flush());
    }
    const fs::path file = dir / "unlockedArray.json", copy = dir / "unlockedArray.json.backup";
    const std::string last = readBytes(file), copyBytes = readBytes(copy);
    const Values lastValues = played(75), previousValues = played(35);

    int trials = 0, restored = 0, silent = 0, warned = 0;
    auto trial = [&](const std::string& bytes) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(copy, copyBytes);
        writeBytes(file, bytes);
        std::string warning, error;
        auto store = tvx::Store::open(dir.string(), Progress::kStoreName, &warning, &error, Progress::storedProblem);
        ++trials;
        ASSERT_TRUE(store) << error;
        const bool aSave = store->values() == lastValues || store->values() == previousValues;
        restored += aSave;
        silent += !aSave && warning.empty();
        warned += !warning.empty();
    };
    int cuts = 0;
    for (size_t cut = 0; cut < last.size(); ++cut, ++cuts) trial(last.substr(0, cut));
    std::mt19937 rng(515151);
    for (int n = 0; n < 1000; ++n) {
        std::string bytes = last;
        for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) {
            char& b = bytes[rng() % bytes.size()];
            b = static_cast<char>(b ^ (1 + rng() % 255));
        }
        trial(bytes);
    }
    fs::remove_all(dir);
    std::printf("[ figures  ] %d cuts and 1000 random changes: %d restored to the last or previous save (%.1f %%), "
                "%d silent changes, %d reported\n",
                cuts, restored, 100.0 * restored / trials, silent, warned);
    EXPECT_EQ(silent, 0);
    EXPECT_GE(restored * 100, trials * 99);
}

TEST(ProgressRecovery, AStationVisitReadsAndWritesNothingAndARealChangeIsOnDiskAtOnce) {
    Game game;
    game.start();
    game.skipSplash();
    ScreenHost* host = game.screenHost();
    host->switchTo(3);  // the level map reloads progress, and the first reload saves it
    game.advanceFrames(1);
    tvx::DiskWork& disk = tvx::diskWork();
    const long reads = disk.reads, writes = disk.writes, syncs = disk.fileSyncs, folderSyncs = disk.folderSyncs;
    for (int frame : {11, 4, 5, 3}) {  // the counter, the fridge, the dough, back to the map
        host->switchTo(frame);
        game.advanceFrames(2);
    }
    EXPECT_EQ(disk.reads - reads, 0);
    EXPECT_EQ(disk.writes - writes, 0);
    EXPECT_EQ(disk.fileSyncs - syncs, 0);
    EXPECT_EQ(disk.folderSyncs - folderSyncs, 0);

    host->totalMoney += 5;
    host->saveCookies();
    EXPECT_EQ((*game.storeJson())["totalMoney"], 25);
    EXPECT_EQ(disk.fileSyncs - syncs, 2) << "the save and its copy, each synced";
    EXPECT_EQ(disk.folderSyncs - folderSyncs, 2);
}

}  // namespace
