// Local key-value stores: one JSON file per store in the data folder, saved only when asked (flush), with a
// self-checking copy of the last good save beside it. Saving never leaves a half-written file; loading never
// trusts the file, keeps a damaged one aside and falls back on the copy.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

using StoreValue = std::variant<double, bool, std::string, std::vector<double>>;

// What a store's owner refuses in a file that is valid JSON: the reason, or "" when it trusts the values.
using StoreCheck = std::function<std::string(const std::map<std::string, StoreValue>&)>;

class Store {
public:
    using Value = StoreValue;

    // Opens the store `name` from <dataDir>/<name>.json, creating the folder if needed. A missing file is an empty
    // store. The file is trusted when a save of this store wrote it: it equals the copy in <name>.json.backup
    // (whose own checksum holds) or the file that copy was about to replace (a save cut short between the two
    // writes), or there is no sound copy; and `check`, when given, finds nothing wrong. Otherwise (not valid JSON, unreadable, different from the copy, refused by `check`) it is moved aside
    // to <name>.json.corrupt-<UTC time> and the store loads the copy when the copy is sound and passes `check`;
    // without one the store starts empty, except that a file only `check` refused keeps its values, for the owner
    // to take what it trusts of them. *warning says what happened (and is cleared otherwise). A missing file with a
    // sound copy is restored from the copy too.
    // Fails (nullopt, reason in *error) for a name that could reach outside the folder, when the folder cannot be
    // made, when the process is short of descriptors or memory to read the file (which is then left alone), or when
    // a damaged file cannot be moved aside: starting empty then would overwrite it at the next flush. A store is not
    // shared between threads; two stores of one name overwrite each other.
    static std::optional<Store> open(const std::string& dataDir, const std::string& name,
                                     std::string* warning = nullptr, std::string* error = nullptr,
                                     const StoreCheck& check = nullptr);

    std::optional<Value> get(const std::string& key) const;
    template <class T>
    std::optional<T> getAs(const std::string& key) const {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }
    // False, and nothing changes, for a value the file could not give back as it was: a number that is not finite,
    // or a key or text that is not valid UTF-8.
    bool set(const std::string& key, Value value);
    void erase(const std::string& key);
    const std::map<std::string, Value>& values() const { return values_; }

    // Writes the store out: afterwards the file holds either the old or the new content, never a mix, and the
    // copy (written first) the new one. Content equal to what this store last read or wrote is not written again (nothing touches
    // the disk). On failure returns false with the failed step, the path and the system's reason in *error; the
    // next flush tries again.
    bool flush(std::string* error = nullptr) const;

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    std::string backupPath() const { return path_ + ".backup"; }

private:
    Store(std::string dir, std::string name, std::string path)
        : dir_(std::move(dir)), name_(std::move(name)), path_(std::move(path)) {}
    bool load(const StoreCheck& check, std::string* warning, std::string* error);
    std::string dir_, name_, path_;
    std::map<std::string, Value> values_;
    // The bytes both the file and its copy hold, when this store knows them (read at open or written since).
    mutable std::optional<std::string> onDisk_;
    // store_detail::fileChecksum of what the file holds now, for the next copy to name.
    mutable std::string fileSum_ = "none";
};

// What the game has asked of the disk since the start, counted where it asks: for tests that hold it to doing
// no needless work on the frame thread.
struct DiskWork {
    std::atomic<long> reads{0};        // files opened to be read (stores)
    std::atomic<long> writes{0};       // files opened to be written (stores' temporary files, logs)
    std::atomic<long> fileSyncs{0};    // fsync of a file
    std::atomic<long> folderSyncs{0};  // fsync of a folder
};
DiskWork& diskWork();

namespace store_detail {

// The system calls of a save, in order.
enum class Step { CreateTemp, Write, SyncFile, Close, Rename, OpenFolder, SyncFolder };
const char* stepName(Step step);

// Test seam, null in the game: asked before each system call of a save. A nonzero `error` makes that call fail
// with that errno; for Step::Write a nonzero `shortWrite` makes the call write at most that many bytes.
struct Fault {
    int error = 0;
    std::size_t shortWrite = 0;
};
extern Fault (*faultHook)(Step step);

// Replaces <dir>/<file> with `bytes` through a fresh temporary file in the same folder; see Store::flush.
// *replaced says whether the new content took the old one's place (it may have, and the call still fail: the
// folder's sync comes after).
bool writeAtomically(const std::string& dir, const std::string& file, const std::string& bytes, std::string* error,
                     bool* replaced = nullptr);
// The copy of a save is written just before the save replaces the store file. Its first line names its own
// checksum and that of the file it was about to replace ("none" for no file); the rest is the save's bytes. So a
// store file that matches neither the copy nor the file the copy replaced was changed by something else.
struct Backup {
    std::string bytes;        // the save, as the store file holds it once written
    std::string replacedSum;  // fileChecksum() of the file it replaces
};
std::string backupBytes(const std::string& storeBytes, const std::string& replacedSum);
// The copy read back, or nullopt when it is not whole.
std::optional<Backup> fromBackup(const std::string& backup);
// The checksum of a store file's bytes, or "none" for no file.
std::string fileChecksum(const std::optional<std::string>& bytes);
// Makes the folder's entries (a rename, a new file) survive a power loss.
bool syncFolder(const std::string& dir, std::string* error);
// Leftover temporary files of a save that was cut short start with this.
std::string tempPrefix(const std::string& file);

}  // namespace store_detail
}  // namespace tvx
