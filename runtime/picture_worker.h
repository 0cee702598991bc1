// Decodes downloaded pictures on a thread of its own, one after the other, so that a big picture never
// holds up a frame; each result is handed back on the game thread by deliver(), which the web's poll calls.
// Without threads (threads.h) deliver() decodes one queued picture itself before handing results back.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/scheduler.h"
#include "runtime/sdl/image_decode.h"

namespace tvx {

struct DecodedPicture {
    bool ok = false;
    DecodedImage image;
    std::string error;  // "too large", "corrupt picture", ... when not ok
};
using PictureDone = std::function<void(DecodedPicture)>;

class PictureWorker {
public:
    PictureWorker() = default;
    // Waits for a decode under way (its result is dropped); queued ones never start.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Queues bytes for decoding within limits. done runs from a later deliver() unless the handle is
    // cancelled or owner (when given) has died by then.
    Handle decode(std::string bytes, const PictureLimits& limits, std::shared_ptr<ScopeToken> owner, PictureDone done);
    // Runs done for every finished decode. Game thread only; takes no heap memory when nothing finished.
    // Without threads it first decodes the oldest queued picture, unless that came since the last call.
    void deliver();
    // Decodes queued, under way or finished and not yet delivered.
    size_t pending() const;

private:
    struct Job {
        std::string bytes;
        PictureLimits limits;
        std::shared_ptr<bool> cancelled;
        std::shared_ptr<ScopeToken> owner;
        PictureDone done;
        DecodedPicture result;
        uint64_t queuedBefore = 0;  // without threads: decoded once this many deliver() calls have ended
    };
    void run();
    static void decodeJob(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queued_, finished_;
    size_t underWay_ = 0;
    bool stop_ = false;
    uint64_t deliveries_ = 0;  // deliver() calls ended
    std::thread thread_;       // started with the first decode
};

}  // namespace tvx
