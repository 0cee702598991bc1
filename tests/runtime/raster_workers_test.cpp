// The raster threads: art a frame misses now is taken first and runs on every thread, while art still to
// come runs only a few tasks at a time, each holding its raster's memory until it is taken in.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "runtime/sdl/raster_workers.h"
#include "runtime/threads.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;

TEST(RasterWorkers, LaterTasksRunAFewAtATimeWhileUrgentOnesUseEveryThread) {
    if (!threadsAvailable()) GTEST_SKIP() << "needs threads";
    RasterWorkers workers(6, 2);
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> laterNow{0}, laterMost{0}, laterDone{0}, urgentDone{0};
    for (int i = 0; i < 8; ++i)
        workers.push(
            [&] {
                int n = ++laterNow;
                int seen = laterMost.load();
                while (n > seen && !laterMost.compare_exchange_weak(seen, n)) {
                }
                std::unique_lock<std::mutex> lock(m);
                cv.wait(lock, [&] { return release; });
                --laterNow;
                ++laterDone;
            },
            false);
    // Two later tasks hold two threads; four urgent ones find the other four free.
    for (int i = 0; i < 4; ++i) workers.push([&] { ++urgentDone; }, true);
    for (int i = 0; i < 2000 && urgentDone < 4; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(urgentDone.load(), 4) << "urgent art does not wait behind what is coming";
    EXPECT_EQ(laterMost.load(), 2);
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    workers.waitIdle();
    EXPECT_EQ(laterDone.load(), 8) << "every later task ran";
    EXPECT_LE(laterMost.load(), 2);
}

}  // namespace
}  // namespace tvx
