/*
 * Runs queued tasks either on worker threads or, when there are none, on the thread that calls
 * runFor or waitIdle. Both paths draw from the same two queues through take, and mu_ guards the
 * queues, running_ and stopping_. It is released while a task runs, so a task may itself push
 * more.
 */
#include "runtime/sdl/raster_workers.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/threads.h"

namespace tvx {

// An empty threads_ is what later tells waitIdle and runFor to run tasks themselves.
RasterWorkers::RasterWorkers(unsigned threads) {
    if (!threadsAvailable()) return;
    for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { work(); });
}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Set under the lock, so a worker about to sleep cannot miss it; the join must follow the
        // wake-up.
        stopping_ = true;
        urgent_.clear();
        later_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void RasterWorkers::Queue::push(std::function<void()> task) {
    if (size_ == ring_.size()) {
        std::vector<std::function<void()>> grown(std::max<size_t>(64, ring_.size() * 2));
        // Unrolls the ring so the oldest task lands at 0: with 64 slots and head_ at 10, the task
        // in slot 6 moves to 60.
        for (size_t i = 0; i < size_; ++i) grown[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_.swap(grown);
        head_ = 0;
    }
    ring_[(head_ + size_) % ring_.size()] = std::move(task);
    ++size_;
}

// The queue must not be empty; take and clear check first.
std::function<void()> RasterWorkers::Queue::pop() {
    std::function<void()> task = std::move(ring_[head_]);
    // A moved-from function may still hold something, so the slot is emptied explicitly.
    ring_[head_] = nullptr;
    head_ = (head_ + 1) % ring_.size();
    --size_;
    return task;
}

void RasterWorkers::Queue::clear() {
    while (!empty()) pop();
}

void RasterWorkers::push(std::function<void()> task, bool urgent) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        (urgent ? urgent_ : later_).push(std::move(task));
    }
    wake_.notify_one();
}

bool RasterWorkers::take(std::function<void()>& task) {
    if (urgent_.empty() && later_.empty()) return false;
    task = (urgent_.empty() ? later_ : urgent_).pop();
    return true;
}

void RasterWorkers::waitIdle() {
    if (threads_.empty()) {
        // Nothing may wait for a thread that does not exist: everything queued runs now.
        while (runFor(std::chrono::microseconds::max()) > 0) {
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mu_);
    // Empty queues are not enough: a task already taken may still be running.
    idle_.wait(lock, [this] { return urgent_.empty() && later_.empty() && running_ == 0; });
}

size_t RasterWorkers::runFor(std::chrono::microseconds budget) {
    if (!threads_.empty()) return 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    size_t ran = 0;
    std::unique_lock<std::mutex> lock(mu_);
    std::function<void()> task;
    while (take(task)) {
        lock.unlock();
        task();
        task = nullptr;  // its captures go before the next task is taken
        ++ran;
        // Checked after the task, so even a zero budget runs one.
        if (std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start) >= budget) break;
        lock.lock();
    }
    return ran;
}

void RasterWorkers::work() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !urgent_.empty() || !later_.empty(); });
        if (stopping_) break;
        std::function<void()> task;
        take(task);
        // Counted under the same lock that took the task, so waitIdle never sees it as neither
        // queued nor running.
        ++running_;
        lock.unlock();
        task();
        lock.lock();
        --running_;
        if (running_ == 0 && urgent_.empty() && later_.empty()) idle_.notify_all();
    }
    lock.unlock();
    // SDL keeps an error message per thread (a picture that did not rasterise sets one) and frees it
    // only for threads of its own making.
    SDL_TLSCleanup();
}

}  // namespace tvx
