// The data folder's lock: held again by its own process under any name of the folder, refused to another
// process until the holder is gone, and no lock (but no refusal either) where no lock file can be made.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "runtime/store_lock.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

class StoreLock : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovanix-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // What another process is told for `dir`, asked while this one holds what it holds.
    static FolderLock fromAnotherProcess(const std::string& dir) {
        pid_t pid = ::fork();
        if (pid == 0) ::_exit(static_cast<int>(lockDataFolder(dir)));
        int status = 0;
        ::waitpid(pid, &status, 0);
        return static_cast<FolderLock>(WEXITSTATUS(status));
    }

    fs::path root;
};

TEST_F(StoreLock, TheHoldingProcessTakesItAgainUnderAnyNameAndOthersAreRefused) {
    const std::string dir = (root / "data").string();
    EXPECT_EQ(fromAnotherProcess(dir), FolderLock::Held) << "free before anyone takes it";
    ASSERT_EQ(lockDataFolder(dir), FolderLock::Held);
    EXPECT_TRUE(fs::exists(root / "data" / kLockFileName)) << "a new folder is made and locked";
    fs::create_directory_symlink(root / "data", root / "link");
    for (const std::string& again : {dir, dir + "/", dir + "/./", (root / "link").string()}) {
        SCOPED_TRACE(again);
        EXPECT_EQ(lockDataFolder(again), FolderLock::Held);  // a restart inside this process
        std::string why;
        pid_t pid = ::fork();
        if (pid == 0) ::_exit(lockDataFolder(again, &why) == FolderLock::Busy && !why.empty() ? 0 : 1);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "another process is refused, with a reason";
    }
    EXPECT_EQ(fromAnotherProcess((root / "elsewhere").string()), FolderLock::Held);
}

TEST_F(StoreLock, WithoutAFolderToLockInTheGameIsNotStopped) {
    std::ofstream(root / "file") << "x";
    std::string why;
    EXPECT_EQ(lockDataFolder((root / "file").string(), &why), FolderLock::Unavailable);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(lockDataFolder(""), FolderLock::Unavailable);
}

}  // namespace
}  // namespace tvx
