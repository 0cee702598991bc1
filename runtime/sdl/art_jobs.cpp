// ArtCache's raster jobs: queued for the art a frame or a plan needs, rasterised on the workers (a big
// picture in strips joined as they come, told opaque or not), taken in between frames onto the pages;
// and the freed rasters' memory given back.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "runtime/sdl/art_cache.h"
#include "runtime/sdl/art_strips.h"
#include "runtime/sdl/raster_workers.h"
#include "runtime/symbol.h"

namespace tvx {
namespace {
// The workers: more than this gains little on big pictures (they are cut in at most 16 strips) and
// costs a stack and a malloc arena each.
constexpr unsigned kMaxWorkers = 8;
// Without threads the rasters are made on the frame thread, this long of each frame at most (and at
// least one task): a new screen's art then comes in over a few frames.
constexpr std::chrono::microseconds kInlineBudget{8000};
}  // namespace

// A queued task names its job and its part by one of these: a task is queued without a copy of the job's
// handle (which would take heap memory each time), so the job is kept, in flight or in the pool of jobs,
// until none of its tasks is waiting or running (Job::pending), and only then made again for other art.
struct ArtCache::JobTask {
    ArtCache* cache;
    Job* job;
    size_t k;
};

// A big picture is rasterised in strips, each a task of its own: each strip's rows are copied into the
// whole raster as it is made and its own pixels freed (so a picture never takes twice its size while it
// is made), and the task that ends last hands the raster on.
struct ArtCache::Job {
    struct Strip {
        int row = 0, rows = 0;
        std::string svg;
        SDL_Surface* out = nullptr;
    };
    Need need{};
    int w = 0, h = 0;
    SDL_Surface* out = nullptr;
    std::string error;
    int fitW = 0, fitH = 0;  // the raster's size, when it is cut into strips
    std::vector<Strip> strips;
    std::atomic<int> remaining{0};
    std::mutex joinMu;             // the strips' tasks: whole, broken
    SDL_Surface* whole = nullptr;  // the strips copied in so far
    bool broken = false;           // a strip failed: the picture is made whole instead
    // One flag a task (the whole, or each strip): a job asked for later and then needed now has its tasks
    // queued again as urgent, and whichever copy comes first runs.
    std::unique_ptr<std::atomic<bool>[]> taken;
    bool urgent = false;
    bool ahead = false;  // for a screen still to come (startRasterising)
    SDL_Texture* home = nullptr;  // the page it is made again for (gather), nullptr for a first raster
    bool opaque = false;          // see Region::opaque
    // Its tasks' records (see JobTask), one a task.
    std::vector<JobTask> tasks;
    size_t takenSize = 0;
    std::atomic<int> pending{0};
    ~Job() { freeSurfaces(); }
    void freeSurfaces() {
        if (out) SDL_FreeSurface(out);
        for (Strip& s : strips)
            if (s.out) SDL_FreeSurface(s.out);
        if (whole) SDL_FreeSurface(whole);
        out = whole = nullptr;
    }
    // Ready for other art, keeping the room its lists have grown to.
    void reset() {
        freeSurfaces();
        strips.clear();
        error.clear();
        need = {};
        w = h = fitW = fitH = 0;
        remaining = 0;
        broken = urgent = ahead = opaque = false;
        home = nullptr;
    }
};

bool ArtCache::heldOrMaking(const Need& n) const {
    auto it = entries_.find(n.art);
    if (it != entries_.end())
        for (const Raster& r : it->second.rasters)
            if (r.bucket == n.bucket && (r.region.tex || r.surface)) return true;
    return std::any_of(inFlight_.begin(), inFlight_.end(), [&](const auto& j) { return j->need == n; });
}

void ArtCache::collectJobs(const std::vector<Need>& needs, bool urgent, SDL_Texture* home, bool ahead) {
    if (!workers_)
        workers_ = std::make_unique<RasterWorkers>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers));
    std::vector<std::shared_ptr<Job>>& fresh = freshJobs_;
    fresh.clear();
    for (const Need& n : needs) {
        const ArtDef& art = *n.art;
        Entry& e = entries_[&art];
        if (e.failed) continue;
        // Room for the buckets it is made in, so that a raster coming in between frames takes no heap memory.
        if (e.rasters.capacity() == 0) e.rasters.reserve(4);
        bool have = false;
        for (Raster& r : e.rasters)
            if (r.bucket == n.bucket && (r.region.tex || r.surface)) {
                have = true;
                if (!urgent) r.lastUse = std::max(r.lastUse, clock_);
                if (!ahead) r.ahead = false;
            }
        auto queued = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const auto& j) { return j->need == n; });
        if (queued != inFlight_.end() && !ahead) (*queued)->ahead = false;  // the shown screen's now
        if (queued != inFlight_.end() && urgent && !(*queued)->urgent) {
            (*queued)->urgent = true;
            pushTasks(*queued, true);
        }
        if ((have && !home) || queued != inFlight_.end()) continue;
        if (!(art.width > 0) || !(art.height > 0)) {
            fail(art, e, "it has no size");
            continue;
        }
        double s = bucketScale(n.bucket);
        std::shared_ptr<Job> j = idleJob();
        j->need = n;
        j->urgent = urgent;
        j->ahead = ahead && !urgent;
        j->home = home;
        j->w = std::clamp(static_cast<int>(std::ceil(art.width * s - kBucketSlack)), 1, maxSide_);
        j->h = std::clamp(static_cast<int>(std::ceil(art.height * s - kBucketSlack)), 1, maxSide_);
        fresh.push_back(j);
        inFlight_.push_back(std::move(j));
    }
    // The largest first, so the longest job does not start last.
    std::sort(fresh.begin(), fresh.end(), [](const auto& a, const auto& b) {
        return static_cast<long>(a->w) * a->h > static_cast<long>(b->w) * b->h;
    });
    unsigned threads = workers_->threads();
    for (auto& j : fresh) {
        planStrips(*j, threads);
        size_t tasks = std::max<size_t>(1, j->strips.size());
        j->remaining = static_cast<int>(tasks);
        if (j->takenSize < tasks) {
            j->taken = std::make_unique<std::atomic<bool>[]>(tasks);
            j->takenSize = tasks;
        }
        j->tasks.resize(tasks);
        for (size_t k = 0; k < tasks; ++k) {
            j->taken[k].store(false);
            j->tasks[k] = {this, j.get(), k};
        }
        pushTasks(j, urgent);
    }
    fresh.clear();
}

std::shared_ptr<ArtCache::Job> ArtCache::idleJob() {
    for (size_t i = 0; i < jobPool_.size(); ++i)
        if (jobPool_[i]->pending.load(std::memory_order_acquire) == 0) {
            std::shared_ptr<Job> j = std::move(jobPool_[i]);
            jobPool_[i] = std::move(jobPool_.back());
            jobPool_.pop_back();
            j->reset();
            return j;
        }
    return std::make_shared<Job>();
}

void ArtCache::pushTasks(const std::shared_ptr<Job>& job, bool urgent) {
    // Queued again as urgent, a job's tasks are queued twice: whichever copy comes first runs (taken).
    job->pending.fetch_add(static_cast<int>(job->tasks.size()));
    for (JobTask& t : job->tasks) workers_->push([task = &t] { runTask(*task); }, urgent);
}

void ArtCache::runTask(JobTask& t) {
    Job& j = *t.job;
    if (!j.taken[t.k].exchange(true)) {
        if (j.strips.empty()) {
            rasteriseJob(j);
            t.cache->finished(&j);
        } else {
            Job::Strip& s = j.strips[t.k];
            SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), static_cast<int>(s.svg.size()));
            s.out = rw ? IMG_LoadSizedSVG_RW(rw, j.fitW, s.rows) : nullptr;
            if (rw) SDL_RWclose(rw);
            joinStrip(j, t.k);
            if (j.remaining.fetch_sub(1) == 1) {
                finishStrips(j);
                t.cache->finished(&j);
            }
        }
    }
    // The last the task does with its job: from here the job may be made again for other art.
    j.pending.fetch_sub(1, std::memory_order_release);
}

void ArtCache::finished(Job* job) {
    {
        std::lock_guard<std::mutex> lock(doneMu_);
        done_.push_back(job);
    }
    doneCv_.notify_all();
}

void ArtCache::waitFor(const std::vector<Need>& needs) {
    for (;;) {
        collect();
        bool underWay = std::any_of(needs.begin(), needs.end(), [&](const Need& n) {
            return std::any_of(inFlight_.begin(), inFlight_.end(), [&](const auto& j) { return j->need == n; });
        });
        if (!underWay) return;
        // Without threads the next task runs here; nothing else would ever finish it.
        if (workers_->threads() == 0) {
            if (workers_->runFor(std::chrono::microseconds(0)) == 0) return;
            continue;
        }
        std::unique_lock<std::mutex> lock(doneMu_);
        doneCv_.wait(lock, [this] { return !done_.empty(); });
    }
}

void ArtCache::planStrips(Job& job, unsigned threads) {
    if (!job.strips.empty() || strips::stripCount(job.w, job.h, threads) < 2) return;
    strips::Root root;
    if (!strips::readRoot(job.need.art->svg, root)) return;
    strips::Fit f = strips::fit(root.width, root.height, job.w, job.h);
    int count = strips::stripCount(f.w, f.h, threads);
    if (count < 2) return;
    job.fitW = f.w;
    job.fitH = f.h;
    int per = (f.h + count - 1) / count;
    for (int row = 0; row < f.h; row += per) {
        int rows = std::min(per, f.h - row);
        job.strips.push_back({row, rows, strips::strip(job.need.art->svg, root, f.scale, row, rows), nullptr});
    }
}

// A strip's rows into the raster of the whole picture's size. A strip may come out a pixel wider or
// taller than asked (the float fit): only what belongs to the picture is copied.
void ArtCache::joinStrip(Job& job, size_t k) {
    Job::Strip& s = job.strips[k];
    SDL_Surface* part = nullptr;
    if (s.out)
        part = s.out->format->format == SDL_PIXELFORMAT_ABGR8888 ? s.out
                                                                  : SDL_ConvertSurfaceFormat(s.out, SDL_PIXELFORMAT_ABGR8888, 0);
    {
        std::lock_guard<std::mutex> lock(job.joinMu);
        if (!part) job.broken = true;
        if (!job.broken && !job.whole) {
            job.whole = SDL_CreateRGBSurfaceWithFormat(0, job.fitW, job.fitH, 32, SDL_PIXELFORMAT_ABGR8888);
            if (!job.whole) job.broken = true;
        }
    }
    // Strips' rows do not overlap: they are copied side by side without the lock. The whole raster
    // stays until the job ends, even when a strip fails meanwhile.
    SDL_Surface* whole = job.whole;
    if (whole && part) {
        int rows = std::min(s.rows, part->h);
        size_t bytes = static_cast<size_t>(std::min(job.fitW, part->w)) * 4;
        for (int y = 0; y < rows; ++y)
            SDL_memcpy(static_cast<Uint8*>(whole->pixels) + static_cast<size_t>(s.row + y) * whole->pitch,
                       static_cast<Uint8*>(part->pixels) + static_cast<size_t>(y) * part->pitch, bytes);
    }
    if (part && part != s.out) SDL_FreeSurface(part);
    if (s.out) SDL_FreeSurface(s.out);
    s.out = nullptr;
    std::string().swap(s.svg);
}

void ArtCache::finishStrips(Job& job) {
    job.strips.clear();
    // A strip that failed (it should not, being the same document) leaves the picture to be drawn whole.
    if (!job.broken && job.whole) {
        job.out = job.whole;
        job.whole = nullptr;
        noteOpaque(job);
        return;
    }
    if (job.whole) SDL_FreeSurface(job.whole);
    job.whole = nullptr;
    rasteriseJob(job);
}

// Whether every pixel of a raster too big for a page is opaque: a full-screen background then hides all
// drawn before it. Told on the worker, as the raster is made (a millisecond at most).
void ArtCache::noteOpaque(Job& job) {
    SDL_Surface* s = job.out;
    if (!s || onAPage(s) || s->format->BytesPerPixel != 4 || !s->format->Amask) return;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return;
    }
    job.opaque = true;
}

void ArtCache::rasteriseJob(Job& job) {
    const std::string& svg = job.need.art->svg;
    // The rasteriser keeps a little of every document it cannot size: text that is no SVG at all stops here.
    if (svg.find("<svg") == std::string::npos) {
        job.error = "not an SVG document";
        return;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) {
        job.error = SDL_GetError();
        return;
    }
    job.out = IMG_LoadSizedSVG_RW(rw, job.w, job.h);
    SDL_RWclose(rw);
    if (!job.out) job.error = IMG_GetError();  // SDL keeps errors per thread
    noteOpaque(job);
}

size_t ArtCache::collect() {
    if (workers_) workers_->runFor(kInlineBudget);
    // The workers go on filling the list this one had, emptied with its room kept.
    std::vector<Job*>& done = collecting_;
    done.clear();
    {
        std::lock_guard<std::mutex> lock(doneMu_);
        done.swap(done_);
    }
    std::vector<std::shared_ptr<Job>>& jobs = collected_;
    jobs.clear();
    long area = 0;  // of the rasters that go onto pages
    size_t gathered = 0;
    for (Job* j : done) {
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const auto& p) { return p.get() == j; });
        if (it == inFlight_.end()) continue;
        jobs.push_back(std::move(*it));
        inFlight_.erase(it);
        if (j->home) ++gathered;
        else if (j->out && onAPage(j->out)) area += pageArea(j->out);
    }
    if (renderer_ && area > 0) choosePage(area);
    // The biggest onto the pages first: the small ones fit in what room the shelves leave beside them,
    // where a big one coming after small ones often finds no shelf tall enough.
    auto pixels = [](const std::shared_ptr<Job>& j) { return j->out ? static_cast<long>(j->out->w) * j->out->h : 0L; };
    std::sort(jobs.begin(), jobs.end(), [&](const auto& a, const auto& b) { return pixels(a) > pixels(b); });
    for (auto& job : jobs) {
        Entry& e = entries_[job->need.art];
        if (!job->out) {
            fail(*job->need.art, e, job->error);
            continue;
        }
        ++rasterisations_;
        if (job->home) {
            if (!renderer_ || !uploadHome(e, job->out, job->need, job->home)) SDL_FreeSurface(job->out);
            job->out = nullptr;
            continue;
        }
        // As recent as what the last frame drew: kept until a frame has had the chance to draw it.
        e.rasters.push_back({job->need.bucket, {}, job->out, nullptr, {}, previous_, job->ahead, job->opaque});
        job->out = nullptr;
        if (renderer_) upload(*job->need.art, e, e.rasters.back(), !job->ahead);
    }
    freshPage_ = false;
    batchPage_ = nullptr;
    arrivals_ += jobs.size() - gathered;
    const size_t taken = jobs.size();
    // The jobs wait, with the room they have grown, to be made again for other art once their tasks are done.
    for (auto& job : jobs) {
        job->freeSurfaces();  // no task of it writes them once it is done
        jobPool_.push_back(std::move(job));
    }
    jobs.clear();
    done.clear();
    if (taken > 0) giveBackFreedMemory();
    return taken;
}

void ArtCache::giveBackFreedMemory() {
#ifdef __GLIBC__
    // Every heap is walked (about a millisecond): never on the frame thread where there are workers, and
    // once at a time however many rasters come in meanwhile.
    if (!workers_ || workers_->threads() == 0 || trimQueued_.exchange(true)) return;
    // The workers go before the flag (they are the last member): a task never outlives it.
    workers_->push(
        [this] {
            trimQueued_.store(false);
            malloc_trim(0);
        },
        false);
#endif
}

}  // namespace tvx
