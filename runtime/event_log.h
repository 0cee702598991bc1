// What the game did that a tester wants to see: sounds played, analytics sent, addresses opened and
// debug lines, each with the game time. Automation drains it; debug lines also go to standard error.
#pragma once
#include <string>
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
    void record(std::string kind, nlohmann::json data, double time);
    std::vector<Entry> drain();
    bool keep = true;  // off in a plain window run with no automation: nothing would read it

private:
    std::vector<Entry> entries_;
};

}  // namespace tvx
