// Local key-value stores: one JSON file per store in the data folder, saved only when asked (flush).
// Saving never leaves a half-written file; loading never trusts the file, and keeps a damaged one aside.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

using StoreValue = std::variant<double, bool, std::string, std::vector<double>>;

class Store {
public:
    using Value = StoreValue;

    // Opens the store `name` from <dataDir>/<name>.json, creating the folder if needed. A missing file is an empty
    // store. A damaged file is moved aside to <name>.json.corrupt-<UTC time> and the store starts empty; *warning
    // says so (and is cleared otherwise). Fails (nullopt, reason in *error) for a name that could reach outside the
    // folder, when the folder cannot be made, when the process is short of descriptors or memory to read the file
    // (which is then left alone), or when a damaged file cannot be moved aside: starting empty then would overwrite
    // it at the next flush. A store is not shared between threads; two stores of one name overwrite each other.
    static std::optional<Store> open(const std::string& dataDir, const std::string& name,
                                     std::string* warning = nullptr, std::string* error = nullptr);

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

    // Writes the store out: afterwards the file holds either the old or the new content, never a mix. On failure
    // returns false with the failed step, the path and the system's reason in *error.
    bool flush(std::string* error = nullptr) const;

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }

private:
    Store(std::string dir, std::string name, std::string path)
        : dir_(std::move(dir)), name_(std::move(name)), path_(std::move(path)) {}
    std::string dir_, name_, path_;
    std::map<std::string, Value> values_;
};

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
bool writeAtomically(const std::string& dir, const std::string& file, const std::string& bytes, std::string* error);
// Makes the folder's entries (a rename, a new file) survive a power loss.
bool syncFolder(const std::string& dir, std::string* error);
// Leftover temporary files of a save that was cut short start with this.
std::string tempPrefix(const std::string& file);

}  // namespace store_detail
}  // namespace tvx
