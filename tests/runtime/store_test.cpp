// Local stores: values survive a save and reopen, names cannot leave the data folder, a failed save leaves the
// old file whole, a save of what the disk holds does nothing, and damaged files are kept aside while the store
// goes on from the copy of its last save, or else starts empty.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "runtime/store.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, StoreValue>;
using store_detail::Step;

// s.json.corrupt-YYYYmmddTHHMMSS, then -N when that name was taken.
bool isKeptName(const std::string& name) {
    // Matches kept files of the store named s only. "s.json.corrupt-20240101T000000" leaves 15
    // characters after the prefix and passes; with "-2" appended it passes through the suffix test
    // below.
    const std::string prefix = "s.json.corrupt-";
    if (name.rfind(prefix, 0) != 0) return false;
    std::string rest = name.substr(prefix.size());
    // The explicit empty check matters because all_of is true for an empty range; without it a
    // name ending in a bare "-" would pass.
    auto digits = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The length test has to come first: rest[8] and substr(9, 6) are only valid once there are at
    // least 9 characters, and 8 date digits, the T and 6 time digits make 15.
    if (rest.size() < 15 || !digits(rest.substr(0, 8)) || rest[8] != 'T' || !digits(rest.substr(9, 6))) return false;
    return rest.size() == 15 || (rest[15] == '-' && digits(rest.substr(16)));
}

// Gives each test its own temporary root, with the data folder one level below it, so a test can
// also look at what appears beside the data folder.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovanix-store-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so the pattern must be writable and
        // root may only be taken from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        root = pattern;
        // Named but not created: making the folder is left to Store::open or to write(), and some
        // tests depend on it being absent at the start.
        dir = root + "/data";
    }
    void TearDown() override {
        // The hook is global and a failed ASSERT leaves a test before its own reset, so clearing
        // it here stops an injected fault from reaching the next test.
        store_detail::faultHook = nullptr;
        fs::remove_all(root);
    }

    // For opens that must succeed. Tests that expect a refusal call Store::open directly, since
    // here a failed open already counts as a test failure.
    Store open(const std::string& name = "s", std::string* warning = nullptr) {
        std::string error;
        auto s = Store::open(dir, name, warning, &error);
        EXPECT_TRUE(s.has_value()) << error;
        return std::move(s).value();  // throws, and so fails the test, when the open failed
    }
    // A file that cannot be opened reads as an empty string, so a test that cares about the
    // difference has to check existence as well. Binary mode keeps the comparison exact to the
    // byte.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before a test opens the store on it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Everything in the data folder except the store file itself and its copy.
    std::vector<std::string> others(const std::string& name = "s") const {
        std::vector<std::string> found;
        // The iterator throws when the data folder does not exist, so this may only be called once
        // something has created it.
        for (auto& e : fs::directory_iterator(dir)) {
            const std::string file = e.path().filename().string();
            if (file != name + ".json" && file != name + ".json.backup") found.push_back(file);
        }
        // Directory order is unspecified; sorting lets callers compare the result with a fixed
        // list.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Values that are easy to lose in a text format: the smallest and largest doubles, a fraction
    // with no exact binary form, escapes, two-byte and four-byte UTF-8, empty text, an empty array
    // and an empty key. Text is spelled as std::string because a bare literal can convert to bool.
    static Values sample() {
        return {{"zero", 0.0},
                {"tenth", 0.1},
                {"tiny", 5e-324},
                {"huge", std::numeric_limits<double>::max()},
                {"negative", -12345.678},
                {"yes", true},
                {"no", false},
                {"empty text", std::string()},
                {"text", std::string("tab\t \"quoted\" \\ new\nline \xc3\xa9 \xf0\x9f\x8d\xb0")},
                {"no numbers", std::vector<double>{}},
                {"numbers", std::vector<double>{1, -2.5, 1e300, 0.3}},
                {"", std::string("empty key")}};
    }
    std::string root, dir;
};

TEST_F(StoreTest, ValuesSurviveFlushAndReopen) {
    // Starts non-empty so that the check after the open proves the warning is cleared, not merely
    // left untouched.
    std::string warning = "stale";
    Store s = open("s", &warning);
    EXPECT_EQ(warning, "") << "a missing file is simply an empty store";
    EXPECT_TRUE(s.values().empty());
    EXPECT_FALSE(fs::exists(s.path())) << "opening alone writes nothing";
    for (auto& [k, v] : sample()) ASSERT_TRUE(s.set(k, v)) << k;
    // Set and erased before the first flush, so the key must not reach the file at all.
    ASSERT_TRUE(s.set("dropped", 1.0));
    s.erase("dropped");
    std::string error;
    ASSERT_TRUE(s.flush(&error)) << error;
    EXPECT_EQ(s.path(), dir + "/s.json");

    // The second store is opened while the first is still alive, so its values can only be right
    // if flush really put them on disk.
    Store again = open("s", &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(again.values(), sample());
    EXPECT_EQ(again.get("dropped"), std::nullopt);
    EXPECT_EQ(again.get("missing"), std::nullopt);
    EXPECT_EQ(again.getAs<double>("tenth"), 0.1);
    EXPECT_EQ(again.getAs<bool>("tenth"), std::nullopt) << "the wrong type reads as absent";
    EXPECT_TRUE(others().empty()) << "no temporary file is left behind";
}

// Numbers must be finite, and text and keys must be valid UTF-8: \xff never occurs in it, \xc3
// needs a following byte, and \x28 cannot be that byte. A refused set must leave the store
// unchanged, so the flush at the end still succeeds.
TEST_F(StoreTest, RefusesValuesTheFileCouldNotGiveBack) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::string key;
        StoreValue value;
    } cases[] = {
        {"nan", std::nan("")},
        {"inf", inf},
        {"-inf", -inf},
        {"array", std::vector<double>{1, inf}},
        {"text", std::string("bad \xff byte")},
        {"text", std::string("cut \xc3")},
        {"key \xc3\x28", 1.0},
    };
    Store s = open();
    for (auto& c : cases) {
        EXPECT_FALSE(s.set(c.key, c.value)) << c.key;
    }
    EXPECT_TRUE(s.values().empty());
    std::string error;
    EXPECT_TRUE(s.flush(&error)) << error;
}

TEST_F(StoreTest, NamesCannotReachOutsideTheDataFolder) {
    // The explicit length of 3 keeps the NUL inside the name; built from the literal alone, the
    // string would stop at "a" and be an acceptable name.
    const std::string refused[] = {
        "", "/", "a/b", "../up", "..", "a\\b", ".hidden", "x\n", "a..b", std::string("a\0b", 3), std::string(101, 'a')};
    for (auto& name : refused) {
        std::string error;
        EXPECT_FALSE(Store::open(dir, name, nullptr, &error).has_value()) << name;
        EXPECT_NE(error.find("store name"), std::string::npos) << error;
    }
    // Counts entries in root, not dir: even the data folder must not exist yet, which requires the
    // name to be checked before any folder is made.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 0)
        << "nothing was created anywhere";

    for (std::string name : {"unlockedArray", "4096TopScore_v1", "a.b", "caf\xc3\xa9"}) {
        Store s = open(name);
        // Nothing was set, yet a file must appear: an empty store with no file behind it does not
        // count as already saved.
        ASSERT_TRUE(s.flush());
        EXPECT_TRUE(fs::is_regular_file(dir + "/" + name + ".json")) << name;
    }
}

TEST_F(StoreTest, DataFolderIsCreatedOrItsFailureReported) {
    std::string error;
    // Three levels are missing here, so the parents have to be created along with the last folder.
    auto deep = Store::open(root + "/a/b/c", "s", nullptr, &error);
    ASSERT_TRUE(deep) << error;
    ASSERT_TRUE(deep->flush(&error)) << error;
    EXPECT_TRUE(fs::exists(root + "/a/b/c/s.json"));

    // A regular file now stands where the folder should be, so creating the folder cannot succeed.
    write(root + "/blocker", "x");
    EXPECT_FALSE(Store::open(root + "/blocker", "s", nullptr, &error));
    EXPECT_NE(error.find("data folder"), std::string::npos) << error;
    EXPECT_FALSE(Store::open("", "s", nullptr, &error));
}

TEST_F(StoreTest, AcceptsEveryWayJsonCanSpellTheFourTypes) {
    const struct {
        std::string file;
        Values expected;
    } cases[] = {
        {"{}", {}},
        {" \n{ \"a\" : [ ] }\r\n\t", {{"a", std::vector<double>{}}}},
        {R"({"i":-7,"u":18446744073709551615,"e":1E2,"z":-0})",
         {{"i", -7.0}, {"u", 18446744073709551615.0}, {"e", 100.0}, {"z", -0.0}}},
        {R"({"big":123456789012345678901234567890})", {{"big", 1.2345678901234568e29}}},
        {R"({"t":"\u00e9\ud83c\udf70","b":true})", {{"t", std::string("\xc3\xa9\xf0\x9f\x8d\xb0")}, {"b", true}}},
    };
    for (auto& c : cases) {
        write(dir + "/s.json", c.file);
        std::string warning;
        Store s = open("s", &warning);
        EXPECT_EQ(warning, "") << c.file;
        EXPECT_EQ(s.values(), c.expected) << c.file;
        EXPECT_TRUE(others().empty()) << c.file;
    }
}

TEST_F(StoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Covers broken syntax, a root that is not an object, types a store cannot hold, numbers that
    // overflow a double, a duplicate key and bad text. The last entry passes its length, 9, so
    // that the raw NUL inside the quotes is part of the file.
    const std::string damaged[] = {
        "",
        " \n",
        "{",
        "{\"a\":1",
        "{\"a\":1} trailing",
        "[1,2]",
        "\"just text\"",
        "3",
        "null",
        "{\"a\":null}",
        "{\"a\":{}}",
        "{\"a\":[1,\"x\"]}",
        "{\"a\":[[1]]}",
        "{\"a\":[true]}",
        "{\"a\":1e999}",
        "{\"a\":[-1e999]}",
        "{\"a\":NaN}",
        "{\"a\":1,\"a\":2}",
        "{\"a\":\"\xff\"}",
        std::string("{\"a\":\"\0\"}", 9),
    };
    for (auto& bytes : damaged) {
        // Clears the previous case's kept file and copy. With no copy beside the damaged file
        // there is nothing to fall back on, which is why an empty store is expected.
        fs::remove_all(dir);
        write(dir + "/s.json", bytes);
        std::string warning;
        Store s = open("s", &warning);
        EXPECT_TRUE(s.values().empty()) << bytes;
        auto kept = others();
        ASSERT_EQ(kept.size(), 1u) << bytes;
        EXPECT_TRUE(isKeptName(kept[0])) << kept[0];
        EXPECT_EQ(read(dir + "/" + kept[0]), bytes) << "kept byte for byte";
        EXPECT_NE(warning.find("kept as " + dir + "/" + kept[0]), std::string::npos) << warning;
        EXPECT_FALSE(fs::exists(dir + "/s.json"));

        // The damaged file has been moved away, so this save creates a new s.json under the free
        // name.
        ASSERT_TRUE(s.set("fresh", true));
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(read(dir + "/" + kept[0]), bytes) << "a save never touches the kept copy";
    }
}

TEST_F(StoreTest, UnreadableEntriesAreKeptAsideToo) {
    // The unary plus turns each lambda into a plain function pointer; the braced list needs both
    // elements to have the same type.
    for (auto make : {+[](const std::string& p) { fs::create_directory(p); },
                      +[](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        make(dir + "/s.json");
        std::string warning;
        Store s = open("s", &warning);  // a FIFO must not block here
        EXPECT_NE(warning.find("kept as"), std::string::npos) << warning;
        EXPECT_TRUE(s.values().empty());
        EXPECT_EQ(others().size(), 1u);
        // Also shows that the directory or FIFO no longer occupies the name, since the save has to
        // put a file there.
        EXPECT_TRUE(s.flush());
    }
}

TEST_F(StoreTest, GoodFileIsLeftAloneWhenTheProcessIsOutOfDescriptors) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own runtime needs descriptors while the limit is this tight and reports faults of
    // its own making; the normal build runs this case.
    GTEST_SKIP() << "not meaningful under the sanitizers";
#endif
    write(dir + "/s.json", "{\"k\":1}");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup returns the lowest free descriptor, which the next open would get once it is closed
    // again. With 0, 1 and 2 in use it returns 3, and a limit of 3 allows only 0 to 2.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // back.
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);  // the next open() fails with EMFILE
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::string error;
    auto s = Store::open(dir, "s", nullptr, &error);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    // Being unable to open the file says nothing about its content, so the open must fail instead
    // of treating the file as damaged. The limit is restored before these checks because others()
    // and the second open need descriptors themselves.
    EXPECT_FALSE(s.has_value());
    EXPECT_NE(error.find(std::strerror(EMFILE)), std::string::npos) << error;
    EXPECT_TRUE(others().empty()) << "nothing was kept aside";
    EXPECT_EQ(open().values(), (Values{{"k", 1.0}}));
}

// Three opens in a row usually fall within one second and so want the same timestamped name. Each
// file has different bytes, so an overwritten one would be missing from the set of contents.
TEST_F(StoreTest, KeptCopiesNeverReplaceEachOther) {
    std::set<std::string> seen;
    for (std::string bytes : {"{1", "{2", "{3"}) {
        write(dir + "/s.json", bytes);
        std::string warning;
        open("s", &warning);
        EXPECT_FALSE(warning.empty());
        seen.insert(bytes);
    }
    std::set<std::string> kept;
    for (auto& name : others()) kept.insert(read(dir + "/" + name));
    EXPECT_EQ(kept, seen);
}

TEST_F(StoreTest, FileCutAtAnyByteIsKeptAside) {
    Store s = open();
    for (auto& [k, v] : sample()) s.set(k, v);
    ASSERT_TRUE(s.flush());
    const std::string full = read(s.path());
    // Separates the two outcomes. For {"k":1} plus a newline the brace is at index 6: a cut at 6
    // drops it and is damage, while a cut at 7 keeps the whole object and loses only the newline.
    const std::size_t lastBrace = full.rfind('}');
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        // Also removes the copy made by the flush above; otherwise the cut file would be restored
        // from it instead of leaving an empty store.
        fs::remove_all(dir);
        const std::string head = full.substr(0, cut);
        write(dir + "/s.json", head);
        std::string warning;
        Store cutStore = open("s", &warning);
        if (cut > lastBrace) {  // only the final newline is gone
            EXPECT_EQ(cutStore.values(), sample());
            continue;
        }
        EXPECT_TRUE(cutStore.values().empty()) << cut;
        auto kept = others();
        ASSERT_EQ(kept.size(), 1u) << cut;
        EXPECT_EQ(read(dir + "/" + kept[0]), head) << cut;
        EXPECT_FALSE(warning.empty()) << cut;
    }
}

TEST_F(StoreTest, RandomByteChangesNeverCrashOrLoseTheFile) {
    Store s = open();
    for (auto& [k, v] : sample()) s.set(k, v);
    ASSERT_TRUE(s.flush());
    const std::string original = read(s.path());
    // The fixed seed makes every run try the same changes, so a failing trial number can be
    // reproduced.
    std::mt19937 rng(20240611);
    int keptAside = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        std::string bytes = original;
        // One to three changes per trial, at positions that may coincide.
        for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) {
            char& b = bytes[rng() % bytes.size()];
            // The XOR mask is between 1 and 255, never 0, so each step really changes the byte it
            // picks.
            b = static_cast<char>(b ^ (1 + rng() % 255));
        }
        fs::remove_all(dir);
        write(dir + "/s.json", bytes);
        std::string warning, error;
        std::optional<Store> loaded;
        ASSERT_NO_THROW(loaded = Store::open(dir, "s", &warning, &error)) << trial;
        ASSERT_TRUE(loaded) << error;
        auto kept = others();
        // A change may leave valid content, and then the file must stay exactly as it was.
        // Otherwise it must be kept aside whole; no outcome in between is accepted.
        if (warning.empty()) {  // still a valid store: a changed digit, say
            EXPECT_TRUE(kept.empty()) << trial;
            EXPECT_EQ(read(loaded->path()), bytes) << trial;
            continue;
        }
        ++keptAside;
        EXPECT_TRUE(loaded->values().empty()) << trial;
        ASSERT_EQ(kept.size(), 1u) << trial;
        EXPECT_EQ(read(dir + "/" + kept[0]), bytes) << trial;
    }
    // Guards the test itself: if no trial counted as damage, the branch above would have checked
    // nothing.
    EXPECT_GT(keptAside, 0);
}

// The step to fail and how: set by each test case, read by the seam.
Step g_failStep;
int g_failErrno;
// An errno of 0 lets a step go ahead. The chosen step fails whenever it is reached until the hook
// is removed, so both globals have to be set before the hook is installed.
store_detail::Fault failChosenStep(Step step) { return {step == g_failStep ? g_failErrno : 0, 0}; }

TEST_F(StoreTest, EachFailedSaveStepLeavesAWholeFileAndIsReported) {
    const struct {
        Step step;
        // Whether a complete save exists beforehand; without one, a failure before the rename must
        // leave an empty store.
        bool hadOld;
        bool newOnDisk;  // the rename happened before the failure
    } cases[] = {
        {Step::CreateTemp, true, false}, {Step::Write, true, false},       {Step::SyncFile, true, false},
        {Step::Close, true, false},      {Step::Rename, true, false},      {Step::OpenFolder, true, true},
        {Step::SyncFolder, true, true},  {Step::CreateTemp, false, false}, {Step::Write, false, false},
        {Step::Rename, false, false},
    };
    const Values oldValues{{"k", 1.0}, {"text", std::string("old")}};
    // Drops "text", changes "k" and adds "list", so a mixture of the old and new saves equals
    // neither.
    const Values newValues{{"k", 2.0}, {"list", std::vector<double>(500, 7.0)}};
    for (auto& c : cases) {
        const std::string label = std::string(store_detail::stepName(c.step)) + (c.hadOld ? "" : " (first save)");
        fs::remove_all(dir);
        Store s = open();
        if (c.hadOld) {
            for (auto& [k, v] : oldValues) s.set(k, v);
            ASSERT_TRUE(s.flush());
        }
        // Reopened so that the failing save starts from what was read from disk, as after a
        // restart.
        s = open();
        s.erase("text");
        for (auto& [k, v] : newValues) s.set(k, v);

        g_failStep = c.step;
        g_failErrno = EIO;
        store_detail::faultHook = failChosenStep;
        std::string error;
        EXPECT_FALSE(s.flush(&error)) << label;
        // Cleared before the checks, because the retry further down has to run without faults.
        store_detail::faultHook = nullptr;
        // rfind with position 0 is a prefix test: the message must begin with the name of the step
        // that failed.
        EXPECT_EQ(error.rfind(store_detail::stepName(c.step), 0), 0u) << error;
        EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
        EXPECT_TRUE(others().empty()) << label << ": the temporary file was removed";

        std::string warning;
        Store after = open("s", &warning);
        EXPECT_EQ(warning, "") << label;
        const Values none;
        // Three outcomes: the new values once the rename has happened, the old ones if it has not,
        // and nothing if there was no earlier save. With a failed SyncFolder, flush reports
        // failure although the new file can already be read.
        EXPECT_EQ(after.values(), c.newOnDisk ? newValues : c.hadOld ? oldValues : none) << label;

        // The same store object is flushed again without setting anything, so the failure must not
        // have dropped its unsaved values.
        ASSERT_TRUE(s.flush(&error)) << error << ": the store is still usable after a failure";
        EXPECT_EQ(open().values(), newValues) << label;
    }
}

TEST_F(StoreTest, ASaveOfWhatTheDiskHoldsWritesNothingAndAFailedOneIsTriedAgain) {
    DiskWork& disk = diskWork();
    // The counters keep running, so each check compares a difference with the total noted just
    // before.
    auto work = [&] { return disk.writes + disk.fileSyncs + disk.folderSyncs; };
    Store s = open();
    s.set("k", 1.0);
    long before = work();
    ASSERT_TRUE(s.flush());
    // The copy and the file each cost three counted operations, which makes 6.
    EXPECT_EQ(disk.fileSyncs + disk.folderSyncs + disk.writes - before, 6) << "copy and file: open, sync, folder sync";
    before = work();
    ASSERT_TRUE(s.flush());
    // Setting an equal value must not force a write: what counts is the content, not whether set
    // was called.
    s.set("k", 1.0);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(work(), before) << "the same content again";
    Store again = open();
    before = work();
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(work(), before) << "what was read at open is on disk already";

    again.set("k", 2.0);
    g_failStep = Step::Rename;
    g_failErrno = ENOSPC;
    store_detail::faultHook = failChosenStep;
    EXPECT_FALSE(again.flush());
    store_detail::faultHook = nullptr;
    // Taken after the failed flush, so only the retry is counted. Had the failure been remembered
    // as saved, the retry would be skipped as unchanged and the value 2.0 would never reach the
    // disk.
    before = work();
    ASSERT_TRUE(again.flush()) << "the failed content is written at the next flush";
    EXPECT_GT(work(), before);
    EXPECT_EQ(open().values(), (Values{{"k", 2.0}}));
}

// Fails the rename of the store file itself, after its copy is in place: a crash between the two writes.
store_detail::Fault failSecondRename(Step step) {
    // The count lives on between tests. Each flush under this hook renames twice, copy first and
    // file second, so it is even again afterwards; an odd number of renames would make the next
    // use fail the copy instead.
    static int renames = 0;
    // The && keeps steps other than Rename from advancing the count.
    return {step == Step::Rename && ++renames % 2 == 0 ? EIO : 0, 0};
}

TEST_F(StoreTest, ASaveCutShortBetweenItsCopyAndItsFileIsNoDamage) {
    for (bool firstSave : {true, false}) {
        SCOPED_TRACE(firstSave ? "first save" : "later save");
        fs::remove_all(dir);
        Store s = open();
        if (!firstSave) {
            s.set("k", 1.0);
            ASSERT_TRUE(s.flush());
        }
        s.set("k", 2.0);
        store_detail::faultHook = failSecondRename;
        EXPECT_FALSE(s.flush());
        store_detail::faultHook = nullptr;
        std::string warning;
        Store after = open("s", &warning);
        EXPECT_EQ(warning, "");
        // The copy already holds 2.0 in both cases, but that save was never reported as done, so
        // the file's state wins. After a first save there is only a copy and no file, and that
        // must be read as an unfinished save, not as a lost file.
        EXPECT_EQ(after.values(), (firstSave ? Values{} : Values{{"k", 1.0}})) << "the save the file holds";
        EXPECT_TRUE(others().empty());
    }
}

TEST_F(StoreTest, TheCopyStandsInForADamagedFileButNeverOverAGoodOne) {
    Store s = open();
    s.set("k", 1.0);
    ASSERT_TRUE(s.flush());
    s.set("k", 2.0);
    s.set("text", std::string("second"));
    ASSERT_TRUE(s.flush());
    const Values last{{"k", 2.0}, {"text", std::string("second")}};
    // Both are saved as raw bytes so each case can start from the same intact pair and damage one
    // half of it.
    const std::string file = read(dir + "/s.json"), copy = read(dir + "/s.json.backup");
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool fromCopy;      // the copy's save comes back, and the file is kept aside
        const char* noted;  // what the warning names ("" for none)
    };
    // The first case is still valid JSON with the right types, so parsing alone cannot catch it.
    // The others cover a file or copy that is cut or gone, and a copy whose end was altered.
    const Case cases[] = {
        {"the file changed in a value", [&] { write(dir + "/s.json", "{\"k\":3.0,\"text\":\"second\"}\n"); }, true,
         "not a save"},
        {"the file cut short", [&] { write(dir + "/s.json", file.substr(0, 9)); }, true, "not valid JSON"},
        {"the file deleted", [&] { fs::remove(dir + "/s.json"); }, true, "missing"},
        {"the copy changed", [&] { write(dir + "/s.json.backup", copy.substr(0, copy.size() - 3) + "9}\n"); }, false,
         "checksum"},
        {"the copy cut short", [&] { write(dir + "/s.json.backup", copy.substr(0, 30)); }, false, "checksum"},
        {"the copy deleted", [&] { fs::remove(dir + "/s.json.backup"); }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        write(dir + "/s.json", file);
        write(dir + "/s.json.backup", copy);
        // Runs only after both files are restored, since each damage function rewrites or removes
        // one of them.
        c.damage();
        std::string warning;
        Store loaded = open("s", &warning);
        EXPECT_EQ(loaded.values(), last);
        EXPECT_NE(warning.find(c.noted), std::string::npos) << warning;
        // Needed beside the search above, because finding an empty string succeeds in any warning;
        // this line is what demands silence when only the copy was deleted.
        EXPECT_EQ(warning.empty(), std::string(c.noted).empty()) << warning;
        // A deleted file comes back from the copy as well, but leaves nothing to keep aside.
        const bool keptAside = c.fromCopy && std::string(c.what) != "the file deleted";
        EXPECT_EQ(others().size(), keptAside ? 1u : 0u);
        // The next save puts both back in step.
        loaded.set("k", 4.0);
        ASSERT_TRUE(loaded.flush());
        // Declared empty and checked after the reopen: a stale half left by the save would show up
        // as a warning here.
        std::string later;
        EXPECT_EQ(open("s", &later).getAs<double>("k"), 4.0);
        EXPECT_EQ(later, "");
    }
}

TEST_F(StoreTest, WhatTheOwnerRefusesFallsBackOnTheCopyOrElseKeepsTheFileAsideWithItsValues) {
    // The owner's check returns an empty string to accept the values, or the reason for refusing
    // them, which must then appear in the warning.
    const StoreCheck noTenths = [](const Values& v) {
        auto k = v.find("k");
        // std::get throws if k is not a number; the stores in this test only ever put doubles
        // there.
        return k != v.end() && std::get<double>(k->second) == 0.1 ? "holds a tenth" : "";
    };
    auto openChecked = [&](std::string* warning) {
        auto s = Store::open(dir, "s", warning, nullptr, noTenths);
        EXPECT_TRUE(s);
        return std::move(s).value();
    };
    // A file the store wrote, a save before the one its copy holds (the last save was cut short).
    Store s = open();
    s.set("k", 0.1);
    ASSERT_TRUE(s.flush());
    // The hook lets the copy be replaced but not the file, so the file keeps 0.1, which the check
    // refuses, while the copy holds 1.0, which it accepts.
    s.set("k", 1.0);
    store_detail::faultHook = failSecondRename;
    EXPECT_FALSE(s.flush());
    store_detail::faultHook = nullptr;
    std::string warning;
    EXPECT_EQ(openChecked(&warning).values(), (Values{{"k", 1.0}}));
    EXPECT_NE(warning.find("holds a tenth"), std::string::npos) << warning;
    EXPECT_EQ(others().size(), 1u);

    // Written so by the store itself, the copy holds the same: nothing better to go back to.
    fs::remove_all(dir);
    // With a complete save both the file and the copy hold 0.1, so the check refuses them alike.
    Store odd = open();
    odd.set("k", 0.1);
    ASSERT_TRUE(odd.flush());
    EXPECT_EQ(openChecked(&warning).values(), (Values{{"k", 0.1}})) << "for the owner to take what it trusts";
    EXPECT_NE(warning.find("only what can be trusted"), std::string::npos) << warning;
    // Unlike a damaged file, this one is duplicated: the same bytes exist under the kept name and
    // as s.json.
    ASSERT_EQ(others().size(), 1u);
    EXPECT_EQ(read(dir + "/" + others()[0]), "{\"k\":0.1}\n");
    EXPECT_TRUE(fs::exists(dir + "/s.json")) << "still in place until the next save replaces it";
}

store_detail::Fault interruptedAndShort(Step step) {
    static int calls = 0;
    // Returns before counting, so the other steps neither fail nor disturb the alternation between
    // the two kinds of write.
    if (step != Step::Write) return {};
    // Odd calls report EINTR and even calls a short write, so a single flush has to retry after an
    // interruption and also carry on from a partly written buffer, many times over.
    return ++calls % 2 ? store_detail::Fault{EINTR, 0} : store_detail::Fault{0, 7};
}

TEST_F(StoreTest, InterruptedAndShortWritesStillWriteEverything) {
    Store s = open();
    std::vector<double> many(2000);
    // Most thirds need many digits, which makes the file long enough to take a great many short
    // writes.
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i) / 3;
    s.set("many", many);
    store_detail::faultHook = interruptedAndShort;
    std::string error;
    ASSERT_TRUE(s.flush(&error)) << error;
    store_detail::faultHook = nullptr;
    // Compared with the values still in memory, so a piece lost or written twice would show up as
    // a difference or as damage.
    EXPECT_EQ(open().values(), s.values());
}

TEST_F(StoreTest, LeftoversOfAnInterruptedSaveAreRemovedOnOpen) {
    // Named like a temporary file of store s. The next two lines add another store's temporary
    // file and an earlier kept file, neither of which opening s may touch.
    write(dir + "/.s.json.tmp-4242-0", "{\"half");
    write(dir + "/.other.json.tmp-1-0", "{");
    write(dir + "/s.json.corrupt-20240101T000000", "{");
    std::string warning;
    // The returned store is dropped at once; the cleanup has to happen in the open itself.
    open("s", &warning);
    EXPECT_EQ(warning, "");
    // The list is in the order others() sorts into, with "." before "s".
    EXPECT_EQ(others(), (std::vector<std::string>{".other.json.tmp-1-0", "s.json.corrupt-20240101T000000"}));
}

}  // namespace
}  // namespace tvx
