// The threads that rasterise art beside the frame thread: tasks wait in two queues, the art a frame is
// missing now before the art of screens still to come, and the frame thread never waits for them unless
// it asks to (a screenshot must show finished art).
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tvx {

class RasterWorkers {
public:
    explicit RasterWorkers(unsigned threads);
    // Tasks not started yet are dropped; running ones finish first.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    void push(std::function<void()> task, bool urgent);
    // Until every task pushed so far has run.
    void waitIdle();
    unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

private:
    void work();

    std::mutex mu_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> urgent_, later_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tvx
