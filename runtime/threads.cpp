#include "runtime/threads.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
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

void parallelFor(size_t count, const std::function<void(size_t)>& job, unsigned most) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < count;) job(i);
    };
    unsigned n = workerCount(most);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < n && t < count; ++t) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
}

}  // namespace tvx
