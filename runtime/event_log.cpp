/*
 * Collects entries until drain hands them over in the order recorded and empties the list. Sounds
 * are kept as numbers into a table of names and become JSON only when drained. The table outlives
 * a drain, so a number keeps its meaning.
 */
#include "runtime/event_log.h"

namespace tvx {

void EventLog::makeRoom() {
    // Erasing and clearing keep the capacity, so this reserves once and later pushes do not
    // reallocate.
    if (entries_.capacity() < kMostKept) entries_.reserve(kMostKept);
    // A game left running under automation with nobody draining must not grow without end.
    if (entries_.size() >= kMostKept) entries_.erase(entries_.begin(), entries_.begin() + kMostKept / 2);
}

void EventLog::record(std::string kind, nlohmann::json data, double time) {
    if (!keep) return;
    makeRoom();
    entries_.push_back({std::move(kind), std::move(data), time, -1});
}

void EventLog::recordSound(std::string_view name, double t) {
    if (!keep) return;
    makeRoom();
    entries_.push_back({std::string(), nullptr, t, soundNumber(name)});
}

int EventLog::soundNumber(std::string_view name) {
    auto it = soundNumbers_.find(name);
    if (it == soundNumbers_.end()) {
        // The size is read before the name is appended, which makes it the index that name gets.
        it = soundNumbers_.emplace(std::string(name), static_cast<int>(soundNames_.size())).first;
        soundNames_.emplace_back(name);
    }
    return it->second;
}

std::vector<EventLog::Entry> EventLog::drain() {
    std::vector<Entry> out;
    out.reserve(entries_.size());
    for (Kept& e : entries_) {
        if (e.sound >= 0)
            out.push_back(
                {"sounds", {{"name", soundNames_[static_cast<std::size_t>(e.sound)]}, {"t", e.time}}, e.time});
        else out.push_back({std::move(e.kind), std::move(e.data), e.time});
    }
    entries_.clear();  // keeps its room for the next entries
    return out;
}

}  // namespace tvx
