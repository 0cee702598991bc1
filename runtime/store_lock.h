// One game per data folder: two copies saving into one folder would each overwrite the other's progress with
// their own. The lock is the system's advisory lock on <dataDir>/tovanix.lock, so it goes with the process,
// however that ends; it is held by the process, so the game started again inside one process (the monkey's
// restarts, the tests' reopen) keeps it.
#pragma once
#include <string>

namespace tvx {

enum class FolderLock {
    Held,         // this process holds the folder now (taken here or earlier)
    Busy,         // another process holds it
    Unavailable,  // no lock could be made (no folder, a read-only one); saving will report its own failure
};

// Takes the lock on `dataDir` for the rest of the process; `why` says what went wrong for Busy and Unavailable.
FolderLock lockDataFolder(const std::string& dataDir, std::string* why = nullptr);

// The lock file's name inside the data folder.
inline constexpr const char* kLockFileName = "tovanix.lock";

}  // namespace tvx
