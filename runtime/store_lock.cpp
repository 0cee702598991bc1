#include "runtime/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace tvx {
namespace {

struct HeldLock {
    pid_t owner;  // a forked child inherits this list but is not the holder
    dev_t dev;
    ino_t ino;
    int fd;  // kept open to the end of the process: closing it would let the lock go
};

std::mutex& heldMutex() {
    static std::mutex m;
    return m;
}
std::vector<HeldLock>& held() {
    static std::vector<HeldLock> locks;
    return locks;
}

}  // namespace

FolderLock lockDataFolder(const std::string& dataDir, std::string* why) {
    auto unavailable = [&](const std::string& reason) {
        if (why) *why = reason;
        return FolderLock::Unavailable;
    };
    if (dataDir.empty()) return unavailable("no data folder");
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);  // a first start on a new folder locks it too
    const std::string path = dataDir + "/" + kLockFileName;
    // O_CLOEXEC: a browser started for a link must not carry the lock on past the game.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return unavailable("cannot open " + path + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return unavailable("cannot examine " + path + ": " + std::strerror(err));
    }

    std::lock_guard<std::mutex> guard(heldMutex());
    // The same file reached again, under whatever name: flock() on a second descriptor would refuse this very
    // process, so the first one answers.
    for (const HeldLock& h : held())
        if (h.owner == ::getpid() && h.dev == st.st_dev && h.ino == st.st_ino) {
            ::close(fd);
            return FolderLock::Held;
        }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (why) *why = "another copy of the game is using the data folder " + dataDir;
            return FolderLock::Busy;
        }
        return unavailable("cannot lock " + path + ": " + std::strerror(err));
    }
    held().push_back({::getpid(), st.st_dev, st.st_ino, fd});
    return FolderLock::Held;
}

}  // namespace tvx
