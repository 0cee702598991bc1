// The log keeps sounds apart from other entries; what a drain gives back must not show it.
#include <gtest/gtest.h>

#include "runtime/event_log.h"

namespace tvx {
namespace {

using json = nlohmann::json;

// Records sounds and plain entries mixed and expects one drained list in recording order. A sound
// comes back with kind "sounds" and an object holding its name and time, so the t inside the data
// equals the entry's own time.
TEST(EventLog, SoundsDrainInOrderAmongOtherEntries) {
    EventLog log;
    log.recordSound("Loop_fry", 0.5);
    log.record("debug", "hot", 0.6);
    log.recordSound("Pop", 1.0);
    log.recordSound("Loop_fry", 1.5);
    std::vector<EventLog::Entry> got = log.drain();
    // The assert must come before the loop, which indexes arrays of four by got.size(); a fifth
    // entry would read past their end.
    ASSERT_EQ(got.size(), 4u);
    const char* kinds[] = {"sounds", "debug", "sounds", "sounds"};
    const json data[] = {{{"name", "Loop_fry"}, {"t", 0.5}}, "hot", {{"name", "Pop"}, {"t", 1.0}},
                         {{"name", "Loop_fry"}, {"t", 1.5}}};
    const double times[] = {0.5, 0.6, 1.0, 1.5};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, kinds[i]) << i;
        EXPECT_EQ(got[i].data, data[i]) << i;
        EXPECT_EQ(got[i].time, times[i]) << i;
    }
    EXPECT_TRUE(log.drain().empty());
    log.recordSound("Pop", 2.0);
    got = log.drain();
    ASSERT_EQ(got.size(), 1u) << "a drained log records again";
    EXPECT_EQ(got[0].data, (json{{"name", "Pop"}, {"t", 2.0}}));
}

TEST(EventLog, NothingIsKeptWhenKeepIsOff) {
    EventLog log;
    log.keep = false;
    log.recordSound("Pop", 1.0);
    log.record("urls", "https://example.org/", 1.0);
    EXPECT_TRUE(log.drain().empty());
}

// Undrained, the older half goes once the log is full, sounds and other entries alike.
TEST(EventLog, AFullLogDropsItsOlderHalf) {
    EventLog log;
    // Fills the log exactly to its limit. Even indices are debug entries and odd ones sounds, and
    // the time is the index, so the survivors can be told by number.
    for (size_t i = 0; i < EventLog::kMostKept; ++i) {
        double t = static_cast<double>(i);
        if (i % 2) log.recordSound("Pop", t);
        else log.record("debug", std::to_string(i), t);
    }
    // One entry past the limit triggers the drop. With a limit of 8, entries 0 to 3 would go,
    // leaving 4 to 7 and this one: 8 / 2 + 1 = 5.
    log.recordSound("Last", 1e9);
    std::vector<EventLog::Entry> got = log.drain();
    ASSERT_EQ(got.size(), EventLog::kMostKept / 2 + 1);
    EXPECT_EQ(got.front().time, static_cast<double>(EventLog::kMostKept / 2));
    EXPECT_EQ(got.front().data, std::to_string(EventLog::kMostKept / 2));
    EXPECT_EQ(got[1].data, (json{{"name", "Pop"}, {"t", static_cast<double>(EventLog::kMostKept / 2 + 1)}}));
    EXPECT_EQ(got.back().data, (json{{"name", "Last"}, {"t", 1e9}}));
}

}  // namespace
}  // namespace tvx
