#include "runtime/picture_worker.h"

#include "runtime/threads.h"

namespace tvx {

PictureWorker::~PictureWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

Handle PictureWorker::decode(std::string bytes, const PictureLimits& limits, std::shared_ptr<ScopeToken> owner,
                             PictureDone done) {
    auto job = std::make_unique<Job>();
    job->bytes = std::move(bytes);
    job->limits = limits;
    job->cancelled = std::make_shared<bool>(false);
    job->owner = std::move(owner);
    job->done = std::move(done);
    Handle h(job->cancelled);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job->queuedBefore = deliveries_ + 1;
        queued_.push_back(std::move(job));
        if (!thread_.joinable() && threadsAvailable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return h;
}

void PictureWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
        if (stop_) return;
        std::unique_ptr<Job> job = std::move(queued_.front());
        queued_.pop_front();
        ++underWay_;
        lock.unlock();
        // The job's flags belong to the game thread: a cancelled job is decoded all the same and dropped
        // when delivered.
        decodeJob(*job);
        lock.lock();
        --underWay_;
        if (!stop_) finished_.push_back(std::move(job));
    }
}

void PictureWorker::decodeJob(Job& job) {
    DecodedPicture& r = job.result;
    r.ok = decodeImage(reinterpret_cast<const uint8_t*>(job.bytes.data()), job.bytes.size(), r.image, r.error,
                       job.limits);
    job.bytes = {};
}

void PictureWorker::deliver() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Without a thread the decodes run here, one a call and never in the first call after it was queued:
    // the frame that hands over the bytes has had work enough, and pictures arriving together spread over
    // frames. Here on the game thread a job already dropped need not be decoded at all.
    if (!thread_.joinable() && !queued_.empty() && queued_.front()->queuedBefore <= deliveries_) {
        std::unique_ptr<Job> job = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        if (!*job->cancelled && !(job->owner && !job->owner->alive)) decodeJob(*job);
        lock.lock();
        finished_.push_back(std::move(job));
    }
    // Only what finished before this pass; a callback may queue another decode.
    for (size_t n = finished_.size(); n > 0 && !finished_.empty(); --n) {
        std::unique_ptr<Job> job = std::move(finished_.front());
        finished_.pop_front();
        lock.unlock();
        bool drop = *job->cancelled || (job->owner && !job->owner->alive);
        *job->cancelled = true;  // delivered or dropped: its handle reports inactive from now on
        if (!drop && job->done) {
            PictureDone done = std::move(job->done);
            done(std::move(job->result));
        }
        job.reset();  // its captures go outside the lock: their destructors may queue decodes
        lock.lock();
    }
    ++deliveries_;
}

size_t PictureWorker::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.size() + underWay_ + finished_.size();
}

}  // namespace tvx
