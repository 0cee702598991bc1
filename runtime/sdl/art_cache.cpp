// ArtCache's lookups and life: buckets, the raster a frame finds ready or draws in its stead, waiting,
// clearing. Its jobs are in art_jobs.cpp, its pages and budget in art_pages.cpp, gathering in art_gather.cpp.
#include "runtime/sdl/art_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/sdl/raster_workers.h"
#include "runtime/symbol.h"

namespace tvx {
namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kMinBucket = -7 * kStepsPerOctave;  // 1/128: below that a picture is a speck
}  // namespace

ArtCache::ArtCache(SDL_Renderer* r, DebugFn debug) : renderer_(nullptr), debug_(std::move(debug)) {
    if (r) attach(r);
    // The lists rasters pass through between frames, with room for a screen's worth: what comes in while a
    // screen plays (art made ahead, a size not made yet) takes no heap memory on the frame thread.
    constexpr size_t kScreenful = 64;
    for (auto* list : {&inFlight_, &collected_, &freshJobs_, &jobPool_}) list->reserve(kScreenful);
    done_.reserve(kScreenful);
    collecting_.reserve(kScreenful);
    gatherNoRoom_.reserve(kScreenful);
    gatherMoves_.reserve(kScreenful);
    gatherDrawn_.reserve(kScreenful);
    gatherArea_.reserve(16);  // by page
    placeStale_.reserve(16);
}

ArtCache::~ArtCache() {
    // The workers first: a task still running writes into its job.
    workers_.reset();
    clear();
}

void ArtCache::stopRasterising() {
    workers_.reset();
    inFlight_.clear();
    jobPool_.clear();  // the tasks dropped with the workers never end: their jobs would never be idle
    std::lock_guard<std::mutex> lock(doneMu_);
    done_.clear();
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
    gatherNoRoom_.clear();
    lastPage_ = batchPage_ = gatherHome_ = nullptr;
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
            r.ahead = false;
            if (!r.region.tex && r.surface && renderer_) upload(art, e, r, true);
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
    best->ahead = false;
    if (!best->region.tex) upload(art, it->second, *best, true);
    return best->region.tex ? &best->region : nullptr;
}

const ArtCache::Region* ArtCache::near(const ArtDef& art, int bucket, double scale) {
    auto it = entries_.find(&art);
    if (it == entries_.end() || it->second.failed) return nullptr;
    for (auto& r : it->second.rasters) {
        bool above = r.bucket == bucket + 1;
        bool below = r.bucket == bucket - 1 && scale <= bucketScale(r.bucket) * kNearUpscale;
        if (!(above || below) || !(r.region.tex || (r.surface && renderer_))) continue;
        r.lastUse = clock_;
        r.ahead = false;
        if (!r.region.tex) upload(art, it->second, r, true);
        return r.region.tex ? &r.region : nullptr;
    }
    return nullptr;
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

void ArtCache::startRasterising(const std::vector<Need>& needs, bool urgent, bool ahead) {
    collectJobs(needs, urgent, nullptr, ahead);
}

void ArtCache::wait() {
    if (workers_) workers_->waitIdle();
    collect();
}

void ArtCache::fail(const ArtDef& art, Entry& e, const std::string& why) {
    if (e.failed) return;
    e.failed = true;
    if (debug_) debug_("art '" + art.id + "' from " + art.file + " cannot be drawn: " + why);
}

size_t ArtCache::bytesOf(const Need& n) const {
    double s = bucketScale(n.bucket);
    auto side = [&](double v) {
        return static_cast<size_t>(std::clamp(static_cast<int>(std::ceil(v * s - kBucketSlack)), 1, maxSide_));
    };
    return side(n.art->width) * side(n.art->height) * 4;
}

}  // namespace tvx
