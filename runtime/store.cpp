// Opening, reading and checking store files, and the in-memory side of a store.
#include "runtime/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

namespace tvx {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Far above anything the game keeps; a larger file is not one of ours and is not read into memory.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Leaves room in a file name for ".json", the corrupt-file suffix and the temporary-file affixes.
constexpr std::size_t kMaxNameBytes = 100;

// For messages: untrusted text shown escaped, and cut short.
std::string shown(const std::string& s) {
    std::string cut = s.size() > 60 ? s.substr(0, 60) + "..." : s;
    return json(cut).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The name becomes a file name inside the data folder, so nothing in it may lead elsewhere or be hidden among the
// temporary files (which start with a dot).
const char* nameProblem(const std::string& name) {
    if (name.empty()) return "is empty";
    if (name.size() > kMaxNameBytes) return "is too long";
    if (name.find_first_of("/\\") != std::string::npos) return "contains a path separator";
    if (name.find("..") != std::string::npos) return "contains \"..\"";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "contains a control character";
    if (name[0] == '.') return "starts with a dot";
    return nullptr;
}

bool validUtf8(const std::string& s) {
    try {
        (void)json(s).dump();  // the writer's own check, so anything accepted here can be written
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

bool storable(const StoreValue& v) {
    if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d);
    if (auto* s = std::get_if<std::string>(&v)) return validUtf8(*s);
    if (auto* a = std::get_if<std::vector<double>>(&v)) {
        for (double d : *a)
            if (!std::isfinite(d)) return false;
    }
    return true;
}

// Builds the values straight from the parser's events and stops at the first thing this store never writes.
// A value of any other type (null, object, array holding anything but numbers), a number that is not finite, or
// a key given twice marks the whole file as damaged rather than dropping that key: the writer never makes such a
// file, so one that has them was altered, and half-trusting it could hand the game a plausible but wrong state.
// The file itself is kept aside whole, so nothing in it is lost.
class Reader : public nlohmann::json_sax<json> {
public:
    std::map<std::string, StoreValue> values;
    std::string problem;

    bool null() override { return unsupported(); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t& v) override { return scalar(std::move(v)); }
    bool binary(binary_t&) override { return unsupported(); }
    bool start_object(std::size_t) override {
        if (depth_ != 0) return unsupported();
        depth_ = 1;
        return true;
    }
    bool key(string_t& k) override {
        if (values.count(k)) return reject("has the key " + shown(k) + " twice");
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ != 1) return unsupported();
        depth_ = 2;
        array_.clear();
        return true;
    }
    bool end_array() override {
        depth_ = 1;
        values[key_] = std::move(array_);
        array_ = {};
        return true;
    }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        return reject("is not valid JSON (byte " + std::to_string(at) + ")");
    }

private:
    int depth_ = 0;  // 0 outside the top object, 1 in it, 2 in an array value
    std::string key_;
    std::vector<double> array_;

    bool reject(std::string why) {
        if (problem.empty()) problem = std::move(why);
        return false;
    }
    bool unsupported() {
        if (depth_ == 0) return reject("is not a JSON object");
        return reject("holds a value of an unsupported type under " + shown(key_));
    }
    bool scalar(StoreValue v) {
        if (depth_ != 1) return unsupported();
        values[key_] = std::move(v);
        return true;
    }
    bool number(double d) {
        if (!std::isfinite(d)) return reject("holds a number out of range under " + shown(key_));
        if (depth_ == 2) {
            array_.push_back(d);
            return true;
        }
        return scalar(d);
    }
};

// Failed: the file itself is at fault. Unavailable: this process is short of something, and the file says nothing.
enum class ReadResult { Missing, Read, Failed, Unavailable };

ReadResult readFile(const std::string& path, std::string& bytes, std::string& problem) {
    // O_NONBLOCK: a FIFO put in the file's place must not hang the game; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) ++diskWork().reads;
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        problem = std::string("cannot be opened: ") + std::strerror(errno);
        bool ours = errno == EMFILE || errno == ENFILE || errno == ENOMEM || errno == EINTR;
        return ours ? ReadResult::Unavailable : ReadResult::Failed;
    }
    struct stat st {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot be examined: ") + std::strerror(errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
        result = ReadResult::Failed;
    } else {
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = std::string("cannot be read: ") + std::strerror(errno);
                result = ReadResult::Failed;
                break;
            }
            if (n == 0) break;
            bytes.append(buf, static_cast<std::size_t>(n));
            if (bytes.size() > kMaxFileBytes) {
                problem = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
                result = ReadResult::Failed;
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

bool decode(const std::string& bytes, std::map<std::string, StoreValue>& values, std::string& problem) {
    Reader reader;
    bool ok = false;
    try {
        ok = json::sax_parse(bytes, &reader);
    } catch (const std::exception& e) {  // the handler reports errors itself; this is only a backstop
        reader.problem = std::string("could not be parsed: ") + e.what();
    }
    if (!ok) {
        problem = reader.problem.empty() ? "is not valid JSON" : reader.problem;
        return false;
    }
    values = std::move(reader.values);
    return true;
}

// rename() that fails with EEXIST instead of replacing an existing target.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // A file system without the no-replace form: a check just before, which only another process keeping the same
    // store aside in the same second could race.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// Renames the damaged file to <file>.corrupt-<UTC time>[-n], never over an earlier one. With `keepInPlace` the
// file also stays where it is (a second name for it, where the file system allows one): its values are still
// in use, and the next save replaces only that name.
bool moveAside(const std::string& dir, const std::string& from, std::string& kept, std::string& error,
               bool keepInPlace = false) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    char stamp[32] = "unknown-time";
    if (::gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    const std::string base = from + ".corrupt-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        kept = n == 0 ? base : base + "-" + std::to_string(n);
        if (keepInPlace && ::link(from.c_str(), kept.c_str()) == 0) {
            store_detail::syncFolder(dir, nullptr);
            return true;
        }
        if (keepInPlace && errno != EEXIST && errno != EPERM && errno != ENOTSUP && errno != EXDEV) {
            error = "cannot keep a copy of it as " + kept + ": " + std::strerror(errno);
            return false;
        }
        if (keepInPlace && errno == EEXIST) continue;
        if (renameNoReplace(from, kept) == 0) {
            store_detail::syncFolder(dir, nullptr);  // best effort: the move itself is done
            return true;
        }
        if (errno != EEXIST) {
            error = "cannot move it aside to " + kept + ": " + std::strerror(errno);
            return false;
        }
    }
    error = "cannot move it aside: too many kept copies named " + base;
    return false;
}

// A save cut short by a crash leaves its temporary file; nothing will ever finish it.
void removeLeftovers(const std::string& dir, const std::string& file) {
    const std::string prefix = store_detail::tempPrefix(file);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

std::optional<Store> Store::open(const std::string& dataDir, const std::string& name, std::string* warning,
                                 std::string* error, const StoreCheck& check) {
    if (warning) warning->clear();
    auto failWith = [&](std::string why) -> std::optional<Store> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (const char* problem = nameProblem(name)) return failWith("store name " + shown(name) + " " + problem);
    if (dataDir.empty()) return failWith("store " + shown(name) + ": no data folder given");

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        return failWith("cannot create the data folder " + dataDir + ": " +
                        (ec ? ec.message() : std::string("a file of that name is in the way")));
    }

    const std::string file = name + ".json";
    Store store(dataDir, name, dataDir + "/" + file);
    removeLeftovers(dataDir, file);
    removeLeftovers(dataDir, file + ".backup");
    if (!store.load(check, warning, error)) return std::nullopt;
    return store;
}

bool Store::load(const StoreCheck& check, std::string* warning, std::string* error) {
    const std::string label = "store " + shown(name_) + ": ";
    auto failWith = [&](std::string why) {
        if (error) *error = label + std::move(why);
        return false;
    };
    auto warn = [&](const std::string& why) {
        if (warning) *warning = label + why;
    };

    // The copy first: whether the file can be trusted depends on it.
    std::string copyRaw, copyProblem;
    std::optional<store_detail::Backup> copy;  // when its checksum holds
    std::map<std::string, StoreValue> copyValues;
    bool copyGood = false;  // sound, and its values pass the owner's check
    switch (readFile(backupPath(), copyRaw, copyProblem)) {
        case ReadResult::Missing: break;
        case ReadResult::Unavailable: return failWith(backupPath() + " " + copyProblem);
        case ReadResult::Failed: break;
        case ReadResult::Read:
            copy = store_detail::fromBackup(copyRaw);
            if (!copy) copyProblem = "does not match its checksum";
            else if (!decode(copy->bytes, copyValues, copyProblem)) copy.reset();
            else if (check) copyProblem = check(copyValues);
            copyGood = copy && copyProblem.empty();
            break;
    }
    const std::string copyNote = copyProblem.empty() ? "" : " (its copy " + backupPath() + " " + copyProblem + ")";

    std::string bytes, problem;
    std::map<std::string, StoreValue> fileValues;
    bool onlyRefused = false;  // valid JSON that only the owner's check refused
    switch (readFile(path_, bytes, problem)) {
        case ReadResult::Missing:
            // A copy that replaced no file: the first save was cut short before its file was written.
            if (copyGood && copy->replacedSum != "none") {
                values_ = std::move(copyValues);
                warn(path_ + " is missing; the last good save was restored from its copy");
            } else if (!copyProblem.empty()) {
                warn(path_ + " is missing" + copyNote + "; the store starts empty");
            }
            return true;
        case ReadResult::Unavailable:  // keeping a good file aside would lose the player's state for nothing
            return failWith(path_ + " " + problem);
        case ReadResult::Failed: break;
        case ReadResult::Read: {
            if (!decode(bytes, fileValues, problem)) break;
            const std::string sum = store_detail::fileChecksum(bytes);
            const bool saved = copy && (copy->bytes == bytes || copy->replacedSum == sum);
            if (copyGood && !saved) {
                problem = "is not a save the game made (it matches neither its copy nor the file before that)";
                break;
            }
            if (check) problem = check(fileValues);
            if (problem.empty()) {
                values_ = std::move(fileValues);
                fileSum_ = sum;
                if (copy && copy->bytes == bytes) onDisk_ = bytes;
                if (!copyProblem.empty()) warn(path_ + " was loaded; its copy " + backupPath() + " " + copyProblem);
                return true;
            }
            onlyRefused = true;
            break;
        }
    }

    // The damaged file: kept, and the store goes on from the copy, from what the owner may still take of the file,
    // or from nothing.
    const bool fromFile = onlyRefused && !copyGood;
    std::string kept, moveError;
    if (!moveAside(dir_, path_, kept, moveError, fromFile))
        return failWith(path_ + " " + problem + ", and " + moveError);
    if (copyGood) {
        values_ = std::move(copyValues);
        warn(path_ + " " + problem + "; it was kept as " + kept + " and the last good save was restored from its copy");
    } else if (fromFile) {
        values_ = std::move(fileValues);
        fileSum_ = store_detail::fileChecksum(bytes);
        if (copy && copy->bytes == bytes) onDisk_ = bytes;
        warn(path_ + " " + problem + copyNote + "; it was kept as " + kept +
             " and only what can be trusted of it is used");
    } else {
        values_.clear();
        warn(path_ + " " + problem + copyNote + "; it was kept as " + kept + " and the store starts empty");
    }
    return true;
}

std::optional<StoreValue> Store::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Store::set(const std::string& key, Value value) {
    if (!validUtf8(key) || !storable(value)) return false;
    values_[key] = std::move(value);
    return true;
}

void Store::erase(const std::string& key) { values_.erase(key); }

bool Store::flush(std::string* error) const {
    std::string bytes;
    try {
        json doc = json::object();
        for (const auto& entry : values_) {
            std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
        }
        bytes = doc.dump() + "\n";
    } catch (const std::exception& e) {  // set() keeps out what dump() refuses; this is only a backstop
        if (error) *error = "serialise " + path_ + ": " + e.what();
        return false;
    }
    if (bytes.size() > kMaxFileBytes) {
        // It could not be read back: refusing now keeps the last good file instead.
        if (error) *error = "serialise " + path_ + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    if (onDisk_ && *onDisk_ == bytes) return true;  // the disk holds this already: no write, no sync

    // The copy goes first, naming the file it is about to replace: a crash between the two writes then leaves a
    // file the next open recognises as a save, rather than one it must take for changed by something else.
    std::string copyError;
    bool copyReplaced = false;
    bool copyOk = store_detail::writeAtomically(dir_, name_ + ".json.backup",
                                                store_detail::backupBytes(bytes, fileSum_), &copyError, &copyReplaced);
    if (!copyReplaced) {  // the file and its copy still hold what they held
        if (error) *error = copyError;
        return false;
    }
    onDisk_.reset();
    bool replaced = false;
    bool ok = store_detail::writeAtomically(dir_, name_ + ".json", bytes, error, &replaced);
    if (replaced) fileSum_ = store_detail::fileChecksum(bytes);
    if (!ok) return false;
    if (!copyOk) {  // both are in place, but the copy's folder entry might not survive a power loss
        if (error) *error = copyError;
        return false;
    }
    onDisk_ = bytes;
    return true;
}

}  // namespace tvx
