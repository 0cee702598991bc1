// The threads that rasterise art beside the frame thread: tasks wait in two queues, the art a frame is
// missing now before the art of screens still to come, and the frame thread never waits for them unless
// it asks to (a screenshot must show finished art). Without threads (threads.h) the same queues are run
// on the frame thread, a little each frame by runFor(), and all at once by waitIdle().
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tvx {

class RasterWorkers {
public:
    // Starts that many threads (at least one), or none when the process has no threads.
    explicit RasterWorkers(unsigned threads);
    // Tasks not started yet are dropped; running ones finish first.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    void push(std::function<void()> task, bool urgent);
    // Until every task pushed so far has run (without threads: runs them here).
    void waitIdle();
    // Without threads: runs queued tasks here, urgent ones first, at least one and then more until the
    // budget is spent; returns how many ran. With threads it does nothing and returns 0.
    size_t runFor(std::chrono::microseconds budget);
    // 0 when tasks run on the frame thread.
    unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

private:
    // First in, first out, in a ring that keeps its room: a steady stream of tasks takes no heap memory once
    // the ring has grown (a deque takes and gives back a block every few tasks).
    class Queue {
    public:
        bool empty() const { return size_ == 0; }
        void push(std::function<void()> task);
        std::function<void()> pop();
        void clear();

    private:
        std::vector<std::function<void()>> ring_;
        size_t head_ = 0, size_ = 0;
    };

    void work();
    // Takes the next task, urgent first; false when both queues are empty. Called with mu_ held.
    bool take(std::function<void()>& task);

    std::mutex mu_;
    std::condition_variable wake_, idle_;
    Queue urgent_, later_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tvx
