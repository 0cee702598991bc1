#include "runtime/event_log.h"

namespace tvx {

void EventLog::record(std::string kind, nlohmann::json data, double time) {
    if (!keep) return;
    // A game left running under automation with nobody draining must not grow without end.
    if (entries_.size() >= 100000) entries_.erase(entries_.begin(), entries_.begin() + 50000);
    entries_.push_back({std::move(kind), std::move(data), time});
}

std::vector<EventLog::Entry> EventLog::drain() {
    std::vector<Entry> out;
    out.swap(entries_);
    return out;
}

}  // namespace tvx
