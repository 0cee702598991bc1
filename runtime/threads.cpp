#include "runtime/threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tvx {

bool threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    static const bool available = [] {
        const char* v = std::getenv("TOVANIX_THREADS");
        return !(v && std::strcmp(v, "0") == 0);
    }();
    return available;
#endif
}

unsigned workerCount(unsigned most) {
    if (!threadsAvailable()) return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, most));
}

namespace {

// One parallel loop's shared state. A helper that starts after every index is taken finds nothing to do
// and touches nothing of the caller's; the caller returns once every index has run, not once every helper
// has passed by, so the state is shared with helpers that are late.
struct Loop {
    const std::function<void(size_t)>* job = nullptr;
    size_t count = 0;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex mu;
    std::condition_variable finished;

    void work() {
        for (size_t i; (i = next++) < count;) {
            (*job)(i);
            if (++done == count) {
                std::lock_guard<std::mutex> lock(mu);
                finished.notify_all();
            }
        }
    }
};

// The loops' helper threads, started at the first loop and kept: start-up runs several loops one after
// the other, and starting and ending a thread each time costs system calls that every other thread of the
// process feels (each ending thread gives its stack back, which interrupts every core running this process).
class Helpers {
public:
    explicit Helpers(unsigned threads) {
        for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { run(); });
    }
    ~Helpers() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    unsigned threads() const { return static_cast<unsigned>(threads_.size()); }
    void lend(const std::shared_ptr<Loop>& loop, unsigned helpers) {
        {
            std::lock_guard<std::mutex> lock(mu_);
            for (unsigned h = 0; h < helpers; ++h) queue_.push_back(loop);
        }
        if (helpers == 1) wake_.notify_one();
        else wake_.notify_all();
    }

private:
    void run() {
        for (;;) {
            std::shared_ptr<Loop> loop;
            {
                std::unique_lock<std::mutex> lock(mu_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_ && queue_.empty()) return;
                loop = std::move(queue_.front());
                queue_.pop_front();
            }
            loop->work();
        }
    }

    std::mutex mu_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Loop>> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

Helpers& helpers() {
    static Helpers pool(workerCount(8) - 1);
    return pool;
}

}  // namespace

void parallelFor(size_t count, const std::function<void(size_t)>& job, unsigned most) {
    unsigned n = static_cast<unsigned>(std::min<size_t>(workerCount(most), count));
    if (n <= 1) {
        for (size_t i = 0; i < count; ++i) job(i);
        return;
    }
    auto loop = std::make_shared<Loop>();
    loop->job = &job;
    loop->count = count;
    Helpers& pool = helpers();
    pool.lend(loop, std::min(n - 1, pool.threads()));
    loop->work();
    std::unique_lock<std::mutex> lock(loop->mu);
    loop->finished.wait(lock, [&] { return loop->done.load() == count; });
}

}  // namespace tvx
