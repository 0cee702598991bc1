// Crash-safe replacement of a store file: a fresh temporary file beside it, written in full and synced, then renamed
// over the old one, then the folder synced so that the rename itself survives a power loss.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/store.h"

namespace tvx::store_detail {

Fault (*faultHook)(Step) = nullptr;

const char* stepName(Step step) {
    switch (step) {
        case Step::CreateTemp: return "create temporary file";
        case Step::Write: return "write";
        case Step::SyncFile: return "sync file";
        case Step::Close: return "close";
        case Step::Rename: return "rename";
        case Step::OpenFolder: return "open folder";
        case Step::SyncFolder: return "sync folder";
    }
    return "unknown step";
}

std::string tempPrefix(const std::string& file) { return "." + file + ".tmp-"; }

namespace {

// True, with errno set, when the test seam makes this step fail.
bool injected(Step step, Fault* seen = nullptr) {
    if (!faultHook) return false;
    Fault f = faultHook(step);
    if (seen) *seen = f;
    if (f.error == 0) return false;
    errno = f.error;
    return true;
}

bool fail(std::string* error, Step step, const std::string& path, int err) {
    if (error) *error = std::string(stepName(step)) + " " + path + ": " + std::strerror(err);
    return false;
}

// O_EXCL so that an old file of that name (a leftover, or anything placed there) is never written through.
int createTemp(const std::string& dir, const std::string& file, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = dir + "/" + tempPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        if (injected(Step::CreateTemp)) return -1;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ++diskWork().writes;
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t n = bytes.size() - done;
        Fault f;
        ssize_t w = -1;
        if (!injected(Step::Write, &f)) {
            if (f.shortWrite) n = std::min(n, f.shortWrite);
            w = ::write(fd, bytes.data() + done, n);
        }
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) {  // a regular file only does this when it cannot grow; retrying would spin
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

bool syncFolder(const std::string& dir, std::string* error) {
    int fd = injected(Step::OpenFolder) ? -1 : ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(error, Step::OpenFolder, dir, errno);
    ++diskWork().folderSyncs;
    bool bad = injected(Step::SyncFolder) || ::fsync(fd) != 0;
    int err = errno;
    ::close(fd);
    return bad ? fail(error, Step::SyncFolder, dir, err) : true;
}

bool writeAtomically(const std::string& dir, const std::string& file, const std::string& bytes, std::string* error,
                     bool* replaced) {
    if (replaced) *replaced = false;
    std::string temp;
    int fd = createTemp(dir, file, temp);
    if (fd < 0) return fail(error, Step::CreateTemp, temp, errno);

    // Until the rename the old file is untouched, so any failure only has to drop the temporary file.
    auto abandon = [&](Step step, int err, bool closeFd) {
        if (closeFd) ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, step, temp, err);
    };
    if (!writeAll(fd, bytes)) return abandon(Step::Write, errno, true);
    ++diskWork().fileSyncs;
    if (injected(Step::SyncFile) || ::fsync(fd) != 0) return abandon(Step::SyncFile, errno, true);
    // The descriptor is released whatever close() answers, so it is never closed twice.
    bool closeBad = injected(Step::Close);
    int closeErr = errno;
    if (::close(fd) != 0 && !closeBad) {
        closeBad = true;
        closeErr = errno;
    }
    if (closeBad) return abandon(Step::Close, closeErr, false);

    const std::string target = dir + "/" + file;
    if (injected(Step::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) {
        return abandon(Step::Rename, errno, false);
    }
    // From here the new content is in place; a failed folder sync only means it might not survive a power loss.
    if (replaced) *replaced = true;
    return syncFolder(dir, error);
}

namespace {

// FNV-1a over 64 bits: the copy guards against a disk's or a hand's damage, not against forgery.
std::string checksum(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

constexpr const char* kBackupHeader = "tovanix-store-backup fnv1a64 ";
constexpr std::size_t kSumLength = 16;

}  // namespace

std::string fileChecksum(const std::optional<std::string>& bytes) { return bytes ? checksum(*bytes) : "none"; }

std::string backupBytes(const std::string& storeBytes, const std::string& replacedSum) {
    return kBackupHeader + checksum(storeBytes) + " " + replacedSum + "\n" + storeBytes;
}

std::optional<Backup> fromBackup(const std::string& backup) {
    const std::string header = kBackupHeader;
    if (backup.compare(0, header.size(), header) != 0) return std::nullopt;
    const std::size_t eol = backup.find('\n');
    if (eol == std::string::npos) return std::nullopt;
    // "<checksum> <checksum or none>"
    const std::string sums = backup.substr(header.size(), eol - header.size());
    if (sums.size() < kSumLength + 2 || sums[kSumLength] != ' ') return std::nullopt;
    Backup b;
    b.bytes = backup.substr(eol + 1);
    b.replacedSum = sums.substr(kSumLength + 1);
    if (sums.compare(0, kSumLength, checksum(b.bytes)) != 0) return std::nullopt;
    if (b.replacedSum != "none" && b.replacedSum.size() != kSumLength) return std::nullopt;
    return b;
}

}  // namespace tvx::store_detail

namespace tvx {

DiskWork& diskWork() {
    static DiskWork work;
    return work;
}

}  // namespace tvx
