// Whether this process may start worker threads, and the one parallel loop the loaders share. A browser
// build made without threads has none (starting one throws there), and TOVANIX_THREADS=0 takes them away
// natively too, so that the single-threaded path runs in the native suite: every pool then works inline.
#pragma once
#include <cstddef>
#include <functional>

namespace tvx {

// False in a browser build without threads, or when TOVANIX_THREADS=0 (read once, at the first call).
bool threadsAvailable();

// How many threads a pool of at most `most` may use, this one included: 1 without threads.
unsigned workerCount(unsigned most);

// Runs job(0) .. job(count - 1) on up to `most` threads (this one included), or one after the other on
// this thread when there are no others. Returns when all have run; jobs must not throw.
void parallelFor(size_t count, const std::function<void(size_t)>& job, unsigned most = 8);

}  // namespace tvx
