// What the game did that a tester wants to see: sounds played, analytics sent, addresses opened and
// debug lines, each with the game time. Automation drains it; debug lines also go to standard error.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tvx {

class EventLog {
public:
    struct Entry {
        std::string kind;  // "sounds", "analytics", "urls", "debug"
        nlohmann::json data;
        double time;
    };
    // At most this many entries wait for a drain; past it the older half is dropped.
    static constexpr std::size_t kMostKept = 100000;

    void record(std::string kind, nlohmann::json data, double time);
    // A sound started: drained as {"sounds", {"name", "t"}, t}. Looping sounds restart every few frames,
    // so this takes no heap memory once a name has been seen: the entry holds the name's number and the
    // room for kMostKept entries is taken at the first record.
    void recordSound(std::string_view name, double t);
    // Numbers a sound's name ahead (as the sound is registered): its first start then takes none either.
    void knowSound(std::string_view name) { soundNumber(name); }
    std::vector<Entry> drain();
    bool keep = true;  // off in a plain window run with no automation: nothing would read it

private:
    struct Kept {
        std::string kind;  // empty for a sound
        nlohmann::json data;
        double time;
        int sound;  // index into soundNames_, or -1
    };
    void makeRoom();
    int soundNumber(std::string_view name);
    std::vector<Kept> entries_;
    std::vector<std::string> soundNames_;
    std::map<std::string, int, std::less<>> soundNumbers_;
};

}  // namespace tvx
