// The worker pools where the process has no threads (TOVANIX_THREADS=0 here, a browser build without
// them): raster tasks wait in their queues until the frame thread runs them, urgent ones first, at least
// one a call and no more once the budget is spent; waiting for them runs them all. The shared parallel
// loop covers every index on either path. The inline cases run in the suite's no-threads entry.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/sdl/raster_workers.h"
#include "runtime/threads.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;

TEST(InlineWorkers, RasterTasksRunOnTheFrameThreadUrgentFirstWithinTheBudget) {
    if (threadsAvailable()) GTEST_SKIP() << "runs with TOVANIX_THREADS=0";
    RasterWorkers workers(4);
    EXPECT_EQ(workers.threads(), 0u);
    std::vector<std::string> ran;
    auto task = [&](const char* name, std::chrono::milliseconds takes = 0ms) {
        return [&ran, name, takes] {
            std::this_thread::sleep_for(takes);
            ran.push_back(name);
        };
    };
    const auto frameThread = std::this_thread::get_id();
    workers.push(task("later 1"), false);
    workers.push(task("urgent 1", 3ms), true);
    workers.push(task("later 2"), false);
    workers.push(task("urgent 2", 3ms), true);
    EXPECT_TRUE(ran.empty()) << "pushing runs nothing";

    EXPECT_EQ(workers.runFor(0us), 1u) << "one task even without budget, or the art would never come";
    EXPECT_EQ(workers.runFor(1ms), 1u) << "a task that takes longer than the budget ends the call";
    EXPECT_EQ(ran, (std::vector<std::string>{"urgent 1", "urgent 2"}));
    EXPECT_EQ(workers.runFor(10s), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"urgent 1", "urgent 2", "later 1", "later 2"}));
    EXPECT_EQ(workers.runFor(10s), 0u) << "nothing queued";

    std::thread::id ranOn;
    for (int i = 0; i < 3; ++i)
        workers.push(
            [&] {
                ranOn = std::this_thread::get_id();
                ran.push_back("waited");
            },
            false);
    workers.waitIdle();
    EXPECT_EQ(ran.size(), 7u) << "waiting runs everything queued";
    EXPECT_EQ(ranOn, frameThread);
}

TEST(InlineWorkers, QueuedRasterTasksAreDroppedWithTheWorkers) {
    int ran = 0;
    {
        RasterWorkers workers(1);
        if (workers.threads() > 0) GTEST_SKIP() << "runs with TOVANIX_THREADS=0";
        workers.push([&] { ++ran; }, true);
    }
    EXPECT_EQ(ran, 0);
}

TEST(InlineWorkers, ParallelForRunsEveryIndexOnceOnEitherPath) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{1000}}) {
        std::vector<std::atomic<int>> hits(count);
        std::atomic<bool> elsewhere{false};
        const auto caller = std::this_thread::get_id();
        parallelFor(count, [&](size_t i) {
            ++hits[i];
            if (std::this_thread::get_id() != caller) elsewhere = true;
        });
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(hits[i].load(), 1) << i << " of " << count;
        if (!threadsAvailable()) {
            EXPECT_FALSE(elsewhere) << "no thread is started without threads";
        }
    }
    EXPECT_EQ(workerCount(8) == 1, !threadsAvailable() || std::thread::hardware_concurrency() <= 1);
}

// The loops share their helper threads: loops started from several threads at once, and a loop inside a
// loop's job, each run all their own indices and return.
TEST(InlineWorkers, LoopsAtOnceAndWithinEachOtherEachRunTheirOwnIndices) {
    constexpr size_t kOuter = 16, kInner = 200;
    std::vector<std::atomic<int>> hits(kOuter * kInner);
    auto nested = [&](size_t base) {
        parallelFor(kOuter / 4, [&](size_t o) {
            parallelFor(kInner, [&](size_t i) { ++hits[(base + o) * kInner + i]; });
        });
    };
    std::vector<std::thread> callers;
    for (size_t c = 0; c < 4; ++c) callers.emplace_back([&, c] { nested(c * (kOuter / 4)); });
    for (auto& t : callers) t.join();
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].load(), 1) << i;
}

}  // namespace
}  // namespace tvx
