// The player's progress in the local store "unlockedArray": what a first launch writes, the day-based
// unlock, what survives a restart, and stored values that cannot be trusted.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/screen_host.h"
#include "core/progress.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using json = nlohmann::json;
namespace fs = std::filesystem;

// Recipe k sits at index k, so recipe 1 is the only one open at the start. Slots 0, 10 and 11
// belong to no recipe from 1 to 9.
const std::vector<double> kInitialLevels = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Recipes 1..9 that are unlocked.
std::vector<int> unlockedRecipes(const std::vector<double>& levels) {
    // Only an exact 1 counts as unlocked. at() throws on an array shorter than ten entries, so a
    // wrongly sized one fails the test instead of being read past its end.
    std::vector<int> out;
    for (int k = 1; k <= 9; ++k)
        if (levels.at(k) == 1) out.push_back(k);
    return out;
}

// Writes a store file as the game's store would, before the game starts.
void writeStore(const Game& game, const std::map<std::string, tvx::StoreValue>& values) {
    // Opened without Progress::storedProblem, so that values the game would refuse can be planted
    // too. A failed ASSERT here leaves only this helper; the calling test runs on.
    auto store = tvx::Store::open(game.dataDir().string(), Progress::kStoreName);
    ASSERT_TRUE(store);
    for (const auto& [k, v] : values) ASSERT_TRUE(store->set(k, v)) << k;
    ASSERT_TRUE(store->flush());
}

// The wall clock in the game's unit, also before a game runs.
double hoursNow() {
    using namespace std::chrono;
    // A floating-point duration keeps the fraction: 90 minutes come out as 1.5.
    return duration<double, std::ratio<3600>>(system_clock::now().time_since_epoch()).count();
}

// A field's starting value, as the state reports it.
json initialValue(const std::string& key) {
    // Taken from a fresh Progress, so the expectations follow its defaults. A key that is not
    // listed below makes at() throw.
    Progress fresh;
    json all = {{"totalMoney", fresh.totalMoney},
                {"score", fresh.score},
                {"unlockArray", fresh.unlockArray},
                {"unlockedLevelsArray", fresh.unlockedLevelsArray}};
    return all.at(key);
}

// Recipe k opens once more than 24 * (k - 1) hours have passed: recipe 3 is still shut at 48.0 and
// open at 48.5, and recipe 9 needs more than 192.
TEST(DayUnlock, ARecipeNeedsMoreThanItsWholeDays) {
    struct Case {
        double elapsed;
        std::vector<int> unlocked;
    };
    // The negative time stands for a clock set back. The million hours show that the unlocking
    // ends at recipe 9 however long the player was away.
    const Case cases[] = {
        {-500, {1}},
        {0, {1}},
        {24.0, {1}},
        {24.000001, {1, 2}},
        {48.0, {1, 2}},
        {48.5, {1, 2, 3}},
        {192.0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {192.01, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1e6, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        // unlockByDays changes the array in place, so each case needs its own copy.
        auto levels = kInitialLevels;
        Progress::unlockByDays(levels, c.elapsed);
        EXPECT_EQ(unlockedRecipes(levels), c.unlocked) << "after " << c.elapsed << " hours";
        EXPECT_EQ(levels[0], 0);
        EXPECT_EQ(levels[10], 0);
        EXPECT_EQ(levels[11], 0);
    }
    // Nothing is locked again, whatever the time says.
    std::vector<double> bought = {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    // Recipe 7 was bought ahead of its day. It must stay, and the gap from 2 to 6 must not be
    // filled.
    Progress::unlockByDays(bought, -48);
    EXPECT_EQ(unlockedRecipes(bought), (std::vector<int>{1, 7}));
}

TEST(Progress, FirstLaunchNotesOnlyTheTimeAndTheNextReloadSavesTheProgress) {
    Game game;
    game.start();
    game.skipSplash();
    auto stored = game.storeJson();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u) << stored->dump();
    double first = (*stored)["firstTimeEnter"].get<double>();
    // 0.01 hours is 36 seconds, room enough for a slow start.
    EXPECT_NEAR(first, hoursNow(), 0.01);
    EXPECT_NE(first, std::floor(first));  // hours with their fraction
    ScreenHost* host = game.screenHost();
    EXPECT_EQ(host->totalMoney, 20);
    EXPECT_EQ(host->unlockedLevelsArray, kInitialLevels);
    // The launch that notes the time leaves this field unset; the reload below fills it from the
    // store.
    EXPECT_FALSE(host->enterTime);

    // This call both reads the stored values into the fields and saves the progress, which is why
    // the file can be checked straight after it. The first launch time must come through
    // unchanged.
    host->uploadCookies();  // as the level map does when it opens
    stored = game.storeJson();
    EXPECT_EQ((*stored)["firstTimeEnter"].get<double>(), first);
    EXPECT_EQ((*stored)["totalMoney"], 20);
    EXPECT_EQ((*stored)["score"], 0);
    EXPECT_EQ((*stored)["unlockedLevelsArray"].get<std::vector<double>>(), kInitialLevels);
    EXPECT_EQ((*stored)["unlockArray"].get<std::vector<double>>(), std::vector<double>(83, 0));
    EXPECT_EQ(host->enterTime, first);
}

TEST(Progress, RecipesUnlockDayByDayAcrossRestarts) {
    struct Case {
        double laterHours;
        std::vector<int> unlocked;
    };
    // The day limits are approached by a minute rather than exactly, since real time also passes
    // while the test runs.
    const Case cases[] = {
        {24.0 - 1.0 / 60, {1}},  // a minute short of a day
        {24.0 + 1.0 / 60, {1, 2}},
        {200, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.laterHours);
        Game game;
        game.start();
        game.skipSplash();
        // Moved only after the first start has stored its time, so the offset counts as elapsed
        // time at the second start.
        game.setClockOffsetHours(c.laterHours);
        game.reopen();
        game.skipSplash();
        EXPECT_EQ(unlockedRecipes(game.screenHost()->unlockedLevelsArray), c.unlocked);
        // Saved at once, not at the next purchase.
        auto stored = game.storeJson();
        EXPECT_EQ(unlockedRecipes((*stored)["unlockedLevelsArray"].get<std::vector<double>>()), c.unlocked);
        EXPECT_EQ(game.state()["unlockedLevelsArray"], json(game.screenHost()->unlockedLevelsArray));
    }
}

TEST(Progress, AClockSetBackwardsUnlocksNothingAndKeepsWhatWasUnlocked) {
    Game game;
    game.start();
    game.skipSplash();
    // By days alone recipe 4 would need more than 72 hours, so after the restart it can only have
    // come from the store.
    game.screenHost()->unlockedLevelsArray[4] = 1;  // bought
    game.screenHost()->saveCookies();
    game.setClockOffsetHours(-72);
    game.reopen();
    game.skipSplash();
    EXPECT_EQ(unlockedRecipes(game.screenHost()->unlockedLevelsArray), (std::vector<int>{1, 4}));
}

TEST(Progress, CoinsSurviveARestartExceptAnEmptyPurseWhichStartsAgainAtTwenty) {
    for (double coins : {35.0, 0.0}) {
        SCOPED_TRACE(coins);
        Game game;
        game.start();
        game.skipSplash();
        game.screenHost()->uploadCookies();
        game.screenHost()->totalMoney = coins;
        game.screenHost()->saveCookies();
        // Zero coins are saved as zero. The change to 20 happens when the game loads them, so a
        // player who has just spent everything still sees an empty purse until the restart.
        EXPECT_EQ((*game.storeJson())["totalMoney"], coins);
        game.reopen();
        game.skipSplash();
        EXPECT_EQ(game.screenHost()->totalMoney, coins == 0 ? 20 : coins);
        EXPECT_EQ(game.state()["totalMoney"], coins == 0 ? 20 : coins);
    }
}

TEST(Progress, StoredValuesOfTheWrongShapeAreLeftOutWithADebugLine) {
    std::vector<double> someItems(83, 0);
    someItems[12] = 1;
    std::vector<double> recipes = kInitialLevels;
    recipes[3] = 1;
    struct Case {
        const char* key;
        tvx::StoreValue value;
        bool trusted;
    };
    // To be taken, an array needs its exact length (83 items, 12 recipes) and only zeros and ones,
    // and coins must be a whole number, not negative and not absurdly large. A boolean does not
    // pass for a number.
    const Case cases[] = {
        // What the game itself writes is taken as it is.
        {"totalMoney", 75.0, true},
        {"unlockArray", someItems, true},
        {"unlockedLevelsArray", recipes, true},
        {"score", 3.0, true},
        // Anything else is not.
        {"unlockArray", std::vector<double>(5, 1), false},
        {"unlockArray", std::vector<double>(84, 0), false},
        {"unlockArray", std::vector<double>(83, 2), false},
        {"unlockedLevelsArray", std::vector<double>(12, 0.5), false},
        {"unlockedLevelsArray", std::string("all"), false},
        {"totalMoney", std::string("lots"), false},
        {"totalMoney", 12.5, false},
        {"totalMoney", -3.0, false},
        {"totalMoney", 1e300, false},
        {"totalMoney", true, false},
        {"score", std::vector<double>{1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.trusted ? " (trusted)" : " (refused)"));
        Game game;
        // A launch time one hour back makes this a returning player, yet is too short to open
        // recipe 2, which would spoil the comparison of unlockedLevelsArray.
        writeStore(game, {{"firstTimeEnter", hoursNow() - 1}, {c.key, c.value}});
        game.start();
        game.skipSplash();
        json field = game.state()[c.key];
        json expected = initialValue(c.key);
        // The visit assigns whichever type the variant holds. For a refused value the field's
        // starting value stays as the expectation.
        if (c.trusted) std::visit([&](const auto& v) { expected = v; }, c.value);
        EXPECT_EQ(field, expected);
        // Comparing with the flag checks both directions: a refused value is reported, and a
        // trusted one causes no such line.
        EXPECT_EQ(game.debugMentions(std::string("\"") + c.key + "\" ignored"), !c.trusted);
        // The reload saves at once, so the refused value is replaced by the field's.
        EXPECT_EQ((*game.storeJson())[c.key], field);
    }
}

TEST(Progress, AFirstLaunchTimeThatIsNotATimeCountsAsAFirstLaunch) {
    for (tvx::StoreValue bad : {tvx::StoreValue(std::string("yesterday")), tvx::StoreValue(-5.0)}) {
        Game game;
        writeStore(game, {{"firstTimeEnter", bad}, {"totalMoney", 50.0}});
        game.start();
        game.skipSplash();
        EXPECT_TRUE(game.debugMentions("\"firstTimeEnter\" ignored"));
        auto stored = *game.storeJson();
        EXPECT_NEAR(stored["firstTimeEnter"].get<double>(), hoursNow(), 0.01);
        EXPECT_FALSE(game.screenHost()->enterTime);
        // Only the bad time is dropped; the coins stored beside it still load.
        EXPECT_EQ(game.screenHost()->totalMoney, 50);
    }
}

TEST(Progress, ADamagedStoreIsKeptAsideAndTheGameStartsAfresh) {
    Game game;
    // Cut off inside an array. The 999 coins are still legible, but nothing may be picked out of a
    // file that does not parse, and there is no backup copy here to restore from.
    const std::string junk = "{\"totalMoney\": 999, \"unlockArray\": [1, 1";
    std::ofstream(game.storePath()) << junk;
    game.start();
    game.skipSplash();
    EXPECT_EQ(game.state()["hostFrame"], 2);
    EXPECT_EQ(game.screenHost()->totalMoney, 20);
    EXPECT_EQ(game.screenHost()->unlockedLevelsArray, kInitialLevels);
    EXPECT_EQ(game.storeJson()->size(), 1u);  // a first launch again
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(game.dataDir())) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        if (name.rfind("unlockedArray.json.corrupt-", 0) != 0) continue;
        ++kept;
        std::ifstream in(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
    }
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(game.debugMentions("unlockedArray"));
}

TEST(Progress, AStoreThatCannotBeWrittenCostsTheSaveButNotTheGame) {
    struct Hook {
        Hook() {
            tvx::store_detail::faultHook = [](tvx::store_detail::Step s) {
                tvx::store_detail::Fault f;
                // Only the rename fails; the other steps get a default Fault. The new file
                // therefore never takes the store's name, and storeJson() finds nothing at the
                // end.
                if (s == tvx::store_detail::Step::Rename) f.error = EIO;
                return f;
            };
        }
        // The hook is global and would break the saves of later tests if it stayed set.
        ~Hook() { tvx::store_detail::faultHook = nullptr; }
    } hook;
    // Declared after the hook, so the game is destroyed first and the fault lasts for its whole
    // life, from the first launch's write on.
    Game game;
    game.start();
    game.skipSplash();
    EXPECT_EQ(game.state()["screen"], "TitleScreen");
    EXPECT_TRUE(game.debugMentions("cannot be written"));
    game.screenHost()->totalMoney = 60;
    game.screenHost()->saveCookies();
    // The failed save must not roll the coins back in memory.
    EXPECT_EQ(game.screenHost()->totalMoney, 60);
    EXPECT_FALSE(game.storeJson());
}

TEST(Progress, TheOrderInProgressIsNotKeptAcrossARestart) {
    Game game;
    game.start();
    game.skipSplash();
    ScreenHost* host = game.screenHost();
    // Each value set here differs from the starting value expected after the restart, for example
    // form 5 against 1 and fruit 1 against 3, so one carried over would show.
    host->formSelected = 5;
    host->currentPhase = 2;
    host->customersServed = 2;
    host->fruitSelected = 1;
    host->currentChar = 3;
    host->askedBodyForm = {0, 2, 3, 4, 5, 6, 7};
    host->bodyForm = {0, 2, 2, 2, 2, 2, 2};
    host->saveCookies();
    game.reopen();
    game.skipSplash();
    json st = game.state();
    EXPECT_EQ(st["formSelected"], 1);
    EXPECT_EQ(st["currentPhase"], 1);
    EXPECT_EQ(st["customersServed"], 0);
    EXPECT_EQ(st["fruitSelected"], 3);
    EXPECT_EQ(st["currentChar"], 0);
    EXPECT_EQ(st["askedBodyForm"], json({0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(st["bodyForm"], json({0, 1, 9, 9, 8, 9, 9}));
    // Not changed above; this only pins the table a fresh start reports.
    EXPECT_EQ(st["winArray"], json({0, 90, 150, 240, 360, 450, 540, 600, 720, 810}));
}

}  // namespace
