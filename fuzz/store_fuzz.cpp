// Fuzz target for the store loader: any bytes in a store file either load or are kept aside whole, never crash,
// and whatever loads saves and loads back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/store.h"

namespace {

namespace fs = std::filesystem;

// A RAM-backed folder when there is one: every open that keeps a file aside, and every save, syncs to disk.
// Never freed, so that the exit handler which removes the folder can still read its name.
const std::string& folder() {
    static const std::string* dir = [] {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tovanix-store-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(*dir); });
        return new std::string(pattern);
    }();
    return *dir;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir + "/f.json", std::ios::binary | std::ios::trunc) << bytes;

    std::string warning, error;
    auto store = tvx::Store::open(dir, "f", &warning, &error);
    check(store.has_value());  // only a bad name or an unusable folder can fail an open
    if (warning.empty()) {
        check(read(store->path()) == bytes);
        check(store->flush(&error));
        auto again = tvx::Store::open(dir, "f", &warning, &error);
        check(again && warning.empty() && again->values() == store->values());
    } else {
        check(store->values().empty() && !fs::exists(store->path()));
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir)) {
            check(read(e.path()) == bytes);
            ++kept;
        }
        check(kept == 1);
    }
    for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    return 0;
}
