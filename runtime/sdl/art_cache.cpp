#include "runtime/sdl/art_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "runtime/sdl/raster_workers.h"

#include "runtime/sdl/art_strips.h"
#include "runtime/symbol.h"

namespace tvx {
namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kMinBucket = -7 * kStepsPerOctave;  // 1/128: below that a picture is a speck
// The float error of log2 must not push an exact bucket scale (1, 2, 0.5 ...) into the next one.
constexpr double kBucketSlack = 1e-6;
constexpr int kPageSide = 2048;
// The first page is smaller: a page of 2048 takes over ten milliseconds to make on a software OpenGL,
// and the first frame seldom needs more.
constexpr int kFirstPageSide = 1024;
// Rasters with a side above this get a texture of their own (full-screen backgrounds and the like).
constexpr int kAtlasMaxSide = 1024;
// The workers: more than this gains little on big pictures (they are cut in at most 16 strips) and
// costs a stack and a malloc arena each.
constexpr unsigned kMaxWorkers = 8;
// Each raster's edge pixels are repeated around it in the atlas, so smooth sampling at its border
// reads its own colours, as it would from a texture of its own, never a neighbour's.
constexpr int kPad = 2;

// A copy of s (ABGR8888) with its border repeated kPad pixels outwards.
SDL_Surface* padded(SDL_Surface* s) {
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, s->w + 2 * kPad, s->h + 2 * kPad, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!p) return nullptr;
    auto row = [](SDL_Surface* x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(x->pixels) + y * x->pitch);
    };
    for (int y = 0; y < s->h; ++y) {
        Uint32* src = row(s, y);
        Uint32* dst = row(p, y + kPad);
        for (int i = 0; i < kPad; ++i) {
            dst[i] = src[0];
            dst[kPad + s->w + i] = src[s->w - 1];
        }
        SDL_memcpy(dst + kPad, src, static_cast<size_t>(s->w) * 4);
    }
    for (int i = 0; i < kPad; ++i) {
        SDL_memcpy(row(p, i), row(p, kPad), static_cast<size_t>(p->w) * 4);
        SDL_memcpy(row(p, kPad + s->h + i), row(p, kPad + s->h - 1), static_cast<size_t>(p->w) * 4);
    }
    return p;
}

}  // namespace

// A big picture is rasterised in strips, each a task of its own, and joined by the task that ends last.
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
    // One flag a task (the whole, or each strip): a job asked for later and then needed now has its tasks
    // queued again as urgent, and whichever copy comes first runs.
    std::unique_ptr<std::atomic<bool>[]> taken;
    bool urgent = false;
    ~Job() {
        if (out) SDL_FreeSurface(out);
        for (Strip& s : strips)
            if (s.out) SDL_FreeSurface(s.out);
    }
};

ArtCache::ArtCache(SDL_Renderer* r, DebugFn debug) : renderer_(nullptr), debug_(std::move(debug)) {
    if (r) attach(r);
}

ArtCache::~ArtCache() {
    // The workers first: a task still running writes into its job.
    workers_.reset();
    clear();
}

void ArtCache::attach(SDL_Renderer* r) {
    renderer_ = r;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxSide_ = std::min({4096, info.max_texture_width, info.max_texture_height});
}

void ArtCache::clear() {
    if (workers_) workers_->waitIdle();
    inFlight_.clear();
    done_.clear();
    for (auto& [art, e] : entries_)
        for (auto& r : e.rasters) {
            if (!r.page && r.region.tex) SDL_DestroyTexture(r.region.tex);
            if (r.surface) SDL_FreeSurface(r.surface);
        }
    entries_.clear();
    for (auto& p : pages_) SDL_DestroyTexture(p->tex);
    pages_.clear();
    lastPage_ = batchPage_ = nullptr;
    ownTextures_ = ownBytes_ = 0;
    ++generation_;
}

int ArtCache::bucketOf(double scale) {
    if (!(scale > 0)) return kMinBucket;
    double b = std::ceil(std::log2(scale) * kStepsPerOctave - kBucketSlack);
    return std::max(kMinBucket, static_cast<int>(std::min(b, 1000.0)));
}

double ArtCache::bucketScale(int bucket) { return std::exp2(static_cast<double>(bucket) / kStepsPerOctave); }

int ArtCache::bucketFor(const ArtDef& art, double scale) const {
    int bucket = bucketOf(scale);
    // Past the largest raster every bucket would make the same texture: share the largest.
    double side = std::max(art.width, art.height);
    if (side > 0) {
        int top = static_cast<int>(std::floor(std::log2(maxSide_ / side) * kStepsPerOctave + kBucketSlack));
        bucket = std::max(kMinBucket, std::min(bucket, top));
    }
    return bucket;
}

const ArtCache::Region* ArtCache::find(const ArtDef& art, int bucket, bool& missing) {
    missing = false;
    Entry& e = entries_[&art];
    if (e.failed) return nullptr;
    for (auto& r : e.rasters)
        if (r.bucket == bucket && (r.region.tex || r.surface)) {
            r.lastUse = clock_;
            if (!r.region.tex && r.surface && renderer_) upload(art, e, r);
            return e.failed || !r.region.tex ? nullptr : &r.region;
        }
    missing = true;
    return nullptr;
}

const ArtCache::Region* ArtCache::standIn(const ArtDef& art, int bucket) {
    auto it = entries_.find(&art);
    if (it == entries_.end() || it->second.failed) return nullptr;
    Raster* best = nullptr;
    for (auto& r : it->second.rasters) {
        if (!r.region.tex && !(r.surface && renderer_)) continue;
        if (r.bucket == bucket) continue;
        // Below the bucket the nearest is the largest; above it the smallest.
        bool better = !best || (r.bucket < bucket ? best->bucket > bucket || r.bucket > best->bucket
                                                  : best->bucket > bucket && r.bucket < best->bucket);
        if (better) best = &r;
    }
    if (!best) return nullptr;
    best->lastUse = clock_;
    if (!best->region.tex) upload(art, it->second, *best);
    return best->region.tex ? &best->region : nullptr;
}

const ArtCache::Region* ArtCache::get(const ArtDef& art, double scale) {
    if (!(scale > 0)) return nullptr;
    int bucket = bucketFor(art, scale);
    bool missing = false;
    const Region* r = find(art, bucket, missing);
    if (!missing) return r;
    rasterise({{&art, bucket}});
    return find(art, bucket, missing);
}

void ArtCache::rasterise(const std::vector<Need>& needs) {
    collectJobs(needs, true);
    wait();
}

void ArtCache::startRasterising(const std::vector<Need>& needs, bool urgent) { collectJobs(needs, urgent); }

void ArtCache::wait() {
    if (workers_) workers_->waitIdle();
    collect();
}

void ArtCache::fail(const ArtDef& art, Entry& e, const std::string& why) {
    if (e.failed) return;
    e.failed = true;
    if (debug_) debug_("art '" + art.id + "' from " + art.file + " cannot be drawn: " + why);
}

void ArtCache::collectJobs(const std::vector<Need>& needs, bool urgent) {
    if (!workers_) workers_ = std::make_unique<RasterWorkers>(
                       std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers));
    std::vector<std::shared_ptr<Job>> fresh;
    for (const Need& n : needs) {
        const ArtDef& art = *n.art;
        Entry& e = entries_[&art];
        if (e.failed) continue;
        bool have = std::any_of(e.rasters.begin(), e.rasters.end(),
                                [&](const Raster& r) { return r.bucket == n.bucket && (r.region.tex || r.surface); });
        auto queued = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const auto& j) { return j->need == n; });
        if (queued != inFlight_.end() && urgent && !(*queued)->urgent) {
            (*queued)->urgent = true;
            pushTasks(*queued, true);
        }
        if (have || queued != inFlight_.end()) continue;
        if (!(art.width > 0) || !(art.height > 0)) {
            fail(art, e, "it has no size");
            continue;
        }
        double s = bucketScale(n.bucket);
        auto j = std::make_shared<Job>();
        j->need = n;
        j->urgent = urgent;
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
        j->taken = std::make_unique<std::atomic<bool>[]>(tasks);
        pushTasks(j, urgent);
    }
}

void ArtCache::pushTasks(const std::shared_ptr<Job>& job, bool urgent) {
    // Each task holds the job: a copy queued twice may outlive its collection.
    if (job->strips.empty()) {
        workers_->push(
            [this, j = job] {
                if (j->taken[0].exchange(true)) return;
                rasteriseJob(*j);
                finished(j.get());
            },
            urgent);
        return;
    }
    for (size_t k = 0; k < job->strips.size(); ++k)
        workers_->push(
            [this, j = job, k] {
                if (j->taken[k].exchange(true)) return;
                Job::Strip& s = j->strips[k];
                SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), static_cast<int>(s.svg.size()));
                s.out = rw ? IMG_LoadSizedSVG_RW(rw, j->fitW, s.rows) : nullptr;
                if (rw) SDL_RWclose(rw);
                if (j->remaining.fetch_sub(1) != 1) return;
                joinStrips(*j);
                finished(j.get());
            },
            urgent);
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

// The strips' rows into one raster of the whole picture's size. A strip may come out a pixel wider or
// taller than asked (the float fit): only what belongs to the picture is copied.
void ArtCache::joinStrips(Job& job) {
    bool complete = std::all_of(job.strips.begin(), job.strips.end(), [](const Job::Strip& s) { return s.out; });
    SDL_Surface* whole = complete ? SDL_CreateRGBSurfaceWithFormat(0, job.fitW, job.fitH, 32, SDL_PIXELFORMAT_ABGR8888)
                                  : nullptr;
    for (Job::Strip& s : job.strips) {
        if (whole) {
            SDL_Surface* part = s.out->format->format == SDL_PIXELFORMAT_ABGR8888
                                    ? s.out
                                    : SDL_ConvertSurfaceFormat(s.out, SDL_PIXELFORMAT_ABGR8888, 0);
            if (part) {
                int rows = std::min(s.rows, part->h);
                size_t bytes = static_cast<size_t>(std::min(job.fitW, part->w)) * 4;
                for (int y = 0; y < rows; ++y)
                    SDL_memcpy(static_cast<Uint8*>(whole->pixels) + static_cast<size_t>(s.row + y) * whole->pitch,
                               static_cast<Uint8*>(part->pixels) + static_cast<size_t>(y) * part->pitch, bytes);
                if (part != s.out) SDL_FreeSurface(part);
            } else {
                SDL_FreeSurface(whole);
                whole = nullptr;
            }
        }
        if (s.out) SDL_FreeSurface(s.out);
        s.out = nullptr;
    }
    job.strips.clear();
    // A strip that failed (it should not, being the same document) leaves the picture to be drawn whole.
    if (whole) job.out = whole;
    else rasteriseJob(job);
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
}

size_t ArtCache::collect() {
    std::vector<Job*> done;
    {
        std::lock_guard<std::mutex> lock(doneMu_);
        done.swap(done_);
    }
    std::vector<std::shared_ptr<Job>> jobs;
    long area = 0;  // of the rasters that go onto pages
    for (Job* j : done) {
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const auto& p) { return p.get() == j; });
        if (it == inFlight_.end()) continue;
        jobs.push_back(std::move(*it));
        inFlight_.erase(it);
        if (j->out && j->out->w <= kAtlasMaxSide && j->out->h <= kAtlasMaxSide)
            area += static_cast<long>(j->out->w + 2 * kPad) * (j->out->h + 2 * kPad);
    }
    if (renderer_ && area > 0) choosePage(area);
    for (auto& job : jobs) {
        Entry& e = entries_[job->need.art];
        if (!job->out) {
            fail(*job->need.art, e, job->error);
            continue;
        }
        ++rasterisations_;
        // Recent, but not drawn yet: rasters of the frame being drawn are kept before these.
        e.rasters.push_back({job->need.bucket, {}, job->out, nullptr, {}, clock_ - 1});
        job->out = nullptr;
        if (renderer_) upload(*job->need.art, e, e.rasters.back());
    }
    freshPage_ = false;
    batchPage_ = nullptr;
    return jobs.size();
}

// Rasters that come in together are mostly one screen's: on one page they draw in one call. The page
// placed on last, when it has room for them all, else the roomiest that has, else a new page while the
// budget allows one.
void ArtCache::choosePage(long area) {
    auto room = [](const Page* p) { return static_cast<long>(p->shelves.side()) * p->shelves.side() - p->shelves.usedArea(); };
    // Shelves leave some room unused: the estimate asks for a little more.
    const long need = area + area / 4;
    if (lastPage_ && room(lastPage_) >= need) return;
    Page* roomiest = nullptr;
    for (auto& p : pages_)
        if (room(p.get()) >= need && (!roomiest || room(p.get()) > room(roomiest))) roomiest = p.get();
    if (roomiest) {
        lastPage_ = roomiest;
        return;
    }
    const size_t side = static_cast<size_t>(pageSide(renderer_, pages_.empty()));
    freshPage_ = !budget_ || bytesHeld() + side * side * 4 <= budget_;
}

int ArtCache::pageSide(SDL_Renderer* r, bool first) {
    int side = first ? kFirstPageSide : kPageSide;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        side = std::min({side, info.max_texture_width, info.max_texture_height});
    return side;
}

SDL_Texture* ArtCache::newPage(SDL_Renderer* r, int side) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* ArtCache::makePage(SDL_Renderer* r) { return newPage(r, pageSide(r, true)); }

void ArtCache::addPage(SDL_Texture* page) {
    if (!page) return;
    int w = 0, h = 0;
    int side = renderer_ ? pageSide(renderer_, pages_.empty()) : 0;
    if (!renderer_ || !pages_.empty() || SDL_QueryTexture(page, nullptr, nullptr, &w, &h) != 0 || w != side ||
        h != side) {
        SDL_DestroyTexture(page);
        return;
    }
    pages_.push_back(std::make_unique<Page>(Page{page, AtlasShelves(side)}));
}

size_t ArtCache::bytesOf(const Need& n) const {
    double s = bucketScale(n.bucket);
    auto side = [&](double v) {
        return static_cast<size_t>(std::clamp(static_cast<int>(std::ceil(v * s - kBucketSlack)), 1, maxSide_));
    };
    return side(n.art->width) * side(n.art->height) * 4;
}

size_t ArtCache::bytesHeld() const {
    size_t n = ownBytes_;
    for (const auto& p : pages_) n += static_cast<size_t>(p->shelves.side()) * p->shelves.side() * 4;
    return n;
}

void ArtCache::releaseBox(Page* page, const AtlasShelves::Box& box) {
    page->shelves.release(box);
    --page->residents;
}

void ArtCache::freeRaster(Raster& r) {
    if (r.page) releaseBox(r.page, r.box);
    else if (r.region.tex) {
        SDL_DestroyTexture(r.region.tex);
        --ownTextures_;
        ownBytes_ -= static_cast<size_t>(r.box.w) * r.box.h * 4;
    }
    if (r.surface) SDL_FreeSurface(r.surface);
    r = Raster{r.bucket, {}, nullptr, nullptr, {}, 0};
}

// Rasters are not erased here (a caller may hold one): a raster given back keeps its place in its entry,
// with neither texture nor surface, and trim() sweeps it out.
bool ArtCache::evictOne(Page* only, bool ownTexturesOnly) {
    Raster* oldest = nullptr;
    for (auto& [art, e] : entries_)
        for (auto& r : e.rasters) {
            if (r.lastUse >= clock_ || (!r.region.tex && !r.surface)) continue;
            if (ownTexturesOnly ? r.page || !r.region.tex : only && r.page != only) continue;
            if (!oldest || r.lastUse < oldest->lastUse) oldest = &r;
        }
    if (!oldest) return false;
    freeRaster(*oldest);
    ++evictions_;
    return true;
}

ArtCache::Page* ArtCache::placeBox(int w, int h, AtlasShelves::Box& box) {
    auto tryPage = [&](Page* p) {
        if (!p) return false;
        auto b = p->shelves.place(w, h);
        if (b) box = *b;
        return b.has_value();
    };
    if (freshPage_ && batchPage_ && tryPage(batchPage_)) return lastPage_ = batchPage_;
    if (!freshPage_ || batchPage_) {
        if (tryPage(lastPage_)) return lastPage_;
        for (auto& p : pages_)
            if (tryPage(p.get())) return lastPage_ = p.get();
    }
    int side = pageSide(renderer_, pages_.empty());
    if (w > side || h > side) side = pageSide(renderer_, false);
    const size_t pageBytes = static_cast<size_t>(side) * side * 4;
    auto pageFits = [&] { return !budget_ || pages_.empty() || bytesHeld() + pageBytes <= budget_; };
    while (!pageFits() && evictOne(nullptr, true)) {
    }
    if (!pageFits()) {
        // The page drawn least lately first, so one screen's art comes to lie on one page.
        std::vector<std::pair<uint64_t, Page*>> stale;
        for (auto& p : pages_) stale.push_back({0, p.get()});
        for (auto& [art, e] : entries_)
            for (auto& r : e.rasters)
                for (auto& s : stale)
                    if (r.page == s.second) s.first = std::max(s.first, r.lastUse);
        std::sort(stale.begin(), stale.end());
        for (auto& [use, p] : stale)
            while (evictOne(p, false))
                if (tryPage(p)) return lastPage_ = p;
    }
    SDL_Texture* t = newPage(renderer_, side);
    if (!t) return nullptr;
    pages_.push_back(std::make_unique<Page>(Page{t, AtlasShelves(side)}));
    lastPage_ = pages_.back().get();
    if (freshPage_ && !batchPage_) batchPage_ = lastPage_;
    return tryPage(lastPage_) ? lastPage_ : nullptr;
}

bool ArtCache::copyToPage(SDL_Surface* s, Page& page, const AtlasShelves::Box& box, Region& out) {
    SDL_Surface* p = padded(s);
    if (!p) return false;
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    int rc = SDL_UpdateTexture(page.tex, &dst, p->pixels, p->pitch);
    SDL_FreeSurface(p);
    if (rc != 0) return false;
    float fs = static_cast<float>(page.shelves.side());
    out = {page.tex, (box.x + kPad) / fs, (box.y + kPad) / fs, (box.x + kPad + s->w) / fs, (box.y + kPad + s->h) / fs};
    ++page.residents;
    return true;
}

// The surface s in the page format on a page, or in a texture of its own when it is too big for one.
// Returns the page (nullptr for its own texture) through `page`; false when it cannot be drawn.
namespace {
SDL_Surface* inPageFormat(SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_ABGR8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
}
bool tooBigForPage(SDL_Surface* s) { return s->w > kAtlasMaxSide || s->h > kAtlasMaxSide; }
SDL_Texture* ownTexture(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}
}  // namespace

void ArtCache::upload(const ArtDef& art, Entry& e, Raster& r) {
    SDL_Surface* s = inPageFormat(r.surface);
    if (s != r.surface) SDL_FreeSurface(r.surface);
    r.surface = nullptr;
    if (!s) return fail(art, e, SDL_GetError());
    r.lastUse = clock_;  // not to be given back to make its own room
    if (!tooBigForPage(s)) {
        Page* page = placeBox(s->w + 2 * kPad, s->h + 2 * kPad, r.box);
        if (page && copyToPage(s, *page, r.box, r.region)) r.page = page;
        else if (page) page->shelves.release(r.box);
    }
    if (!r.page) {
        const size_t bytes = static_cast<size_t>(s->w) * s->h * 4;
        while (budget_ && bytesHeld() + bytes > budget_ && evictOne(nullptr, true)) {
        }
        if (SDL_Texture* tex = ownTexture(renderer_, s)) {
            r.region = {tex, 0, 0, 1, 1};
            r.box = {0, 0, s->w, s->h};
            ++ownTextures_;
            ownBytes_ += bytes;
        }
    }
    SDL_FreeSurface(s);
    if (!r.region.tex) fail(art, e, SDL_GetError());
}

bool ArtCache::placeSurface(SDL_Surface* surface, Slot& out) {
    out = Slot{};
    if (!renderer_ || !surface) return false;
    SDL_Surface* s = inPageFormat(surface);
    if (!s) return false;
    if (!tooBigForPage(s)) {
        Page* page = placeBox(s->w + 2 * kPad, s->h + 2 * kPad, out.box);
        if (page && copyToPage(s, *page, out.box, out.region)) {
            out.page = page;
            out.generation = generation_;
        } else if (page) {
            page->shelves.release(out.box);
        }
    }
    if (!out.page) {
        if (SDL_Texture* tex = ownTexture(renderer_, s)) out.region = {tex, 0, 0, 1, 1};
    }
    if (s != surface) SDL_FreeSurface(s);
    return out.region.tex != nullptr;
}

void ArtCache::release(Slot& slot) {
    if (!slot.page) {
        if (slot.region.tex) SDL_DestroyTexture(slot.region.tex);
    } else if (slot.generation == generation_) {
        releaseBox(static_cast<Page*>(slot.page), slot.box);
    }
    slot = Slot{};
}

void ArtCache::trim() {
    if (budget_) {
        while (bytesHeld() > budget_ && evictOne(nullptr, true)) {
        }
        // Whole pages of art not drawn in this frame, least lately drawn first, while over the budget.
        while (bytesHeld() > budget_) {
            Page* victim = nullptr;
            uint64_t newest = 0;
            for (auto& p : pages_) {
                uint64_t use = 0;
                for (auto& [art, e] : entries_)
                    for (auto& r : e.rasters)
                        if (r.page == p.get()) use = std::max(use, r.lastUse);
                if (use < clock_ && (!victim || use < newest)) {
                    victim = p.get();
                    newest = use;
                }
            }
            if (!victim) break;
            while (evictOne(victim, false)) {
            }
            if (victim->residents > 0) break;  // text still on it
            auto it = std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) { return p.get() == victim; });
            SDL_DestroyTexture(victim->tex);
            if (lastPage_ == victim) lastPage_ = nullptr;
            if (batchPage_ == victim) batchPage_ = nullptr;
            pages_.erase(it);
        }
    }
    for (auto& [art, e] : entries_)
        std::erase_if(e.rasters, [](const Raster& r) { return !r.region.tex && !r.surface; });
}

}  // namespace tvx
