#include "runtime/sdl/raster_workers.h"

#include <SDL.h>

#include <algorithm>

namespace tvx {

RasterWorkers::RasterWorkers(unsigned threads) {
    for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { work(); });
}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        stopping_ = true;
        urgent_.clear();
        later_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void RasterWorkers::push(std::function<void()> task, bool urgent) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        (urgent ? urgent_ : later_).push_back(std::move(task));
    }
    wake_.notify_one();
}

void RasterWorkers::waitIdle() {
    std::unique_lock<std::mutex> lock(mu_);
    idle_.wait(lock, [this] { return urgent_.empty() && later_.empty() && running_ == 0; });
}

void RasterWorkers::work() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !urgent_.empty() || !later_.empty(); });
        if (stopping_) break;
        auto& queue = urgent_.empty() ? later_ : urgent_;
        std::function<void()> task = std::move(queue.front());
        queue.pop_front();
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
