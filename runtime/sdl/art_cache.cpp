#include "runtime/sdl/art_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "runtime/symbol.h"

namespace tvx {
namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kMinBucket = -7 * kStepsPerOctave;  // 1/128: below that a picture is a speck
// The float error of log2 must not push an exact bucket scale (1, 2, 0.5 ...) into the next one.
constexpr double kBucketSlack = 1e-6;

}  // namespace

ArtCache::ArtCache(SDL_Renderer* r, DebugFn debug) : renderer_(nullptr), debug_(std::move(debug)) {
    if (r) attach(r);
}

ArtCache::~ArtCache() { clear(); }

void ArtCache::attach(SDL_Renderer* r) {
    renderer_ = r;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxSide_ = std::min({4096, info.max_texture_width, info.max_texture_height});
}

void ArtCache::clear() {
    finishJobs();
    for (auto& [art, e] : entries_)
        for (auto& r : e.rasters) {
            if (r.tex) SDL_DestroyTexture(r.tex);
            if (r.surface) SDL_FreeSurface(r.surface);
        }
    entries_.clear();
}

size_t ArtCache::textureCount() const {
    size_t n = 0;
    for (auto& [art, e] : entries_)
        for (auto& r : e.rasters) n += r.tex != nullptr;
    return n;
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

SDL_Texture* ArtCache::find(const ArtDef& art, int bucket, bool& missing) {
    if (!workers_.empty()) finishJobs();
    missing = false;
    Entry& e = entries_[&art];
    if (e.failed) return nullptr;
    for (auto& r : e.rasters)
        if (r.bucket == bucket) {
            if (!r.tex && r.surface && renderer_) upload(art, e, r);
            return e.failed ? nullptr : r.tex;
        }
    missing = true;
    return nullptr;
}

SDL_Texture* ArtCache::texture(const ArtDef& art, double scale) {
    if (!(scale > 0)) return nullptr;
    int bucket = bucketFor(art, scale);
    bool missing = false;
    SDL_Texture* t = find(art, bucket, missing);
    if (!missing) return t;
    rasterise({{&art, bucket}});
    return find(art, bucket, missing);
}

void ArtCache::rasterise(const std::vector<Need>& needs) {
    finishJobs();
    collectJobs(needs);
    runJobs(true);
}

void ArtCache::startRasterising(const std::vector<Need>& needs) {
    finishJobs();
    collectJobs(needs);
    runJobs(false);
}

void ArtCache::fail(const ArtDef& art, Entry& e, const std::string& why) {
    if (e.failed) return;
    e.failed = true;
    if (debug_) debug_("art '" + art.id + "' from " + art.file + " cannot be drawn: " + why);
}

void ArtCache::collectJobs(const std::vector<Need>& needs) {
    for (const Need& n : needs) {
        const ArtDef& art = *n.art;
        Entry& e = entries_[&art];
        if (e.failed) continue;
        bool have =
            std::any_of(e.rasters.begin(), e.rasters.end(), [&](const Raster& r) { return r.bucket == n.bucket; });
        bool queued = std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.need == n; });
        if (have || queued) continue;
        if (!(art.width > 0) || !(art.height > 0)) {
            fail(art, e, "it has no size");
            continue;
        }
        double s = bucketScale(n.bucket);
        Job j;
        j.need = n;
        j.w = std::clamp(static_cast<int>(std::ceil(art.width * s - kBucketSlack)), 1, maxSide_);
        j.h = std::clamp(static_cast<int>(std::ceil(art.height * s - kBucketSlack)), 1, maxSide_);
        jobs_.push_back(std::move(j));
    }
    // The largest first, so the longest job does not start last.
    std::sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
        return static_cast<long>(a.w) * a.h > static_cast<long>(b.w) * b.h;
    });
}

void ArtCache::rasteriseJob(Job& job) {
    const std::string& svg = job.need.art->svg;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) {
        job.error = SDL_GetError();
        return;
    }
    job.out = IMG_LoadSizedSVG_RW(rw, job.w, job.h);
    SDL_RWclose(rw);
    if (!job.out) job.error = IMG_GetError();  // SDL keeps errors per thread
}

void ArtCache::runJobs(bool wait) {
    if (jobs_.empty()) return;
    unsigned threads =
        std::min<unsigned>(static_cast<unsigned>(jobs_.size()), std::max(1u, std::thread::hardware_concurrency()));
    if (wait && threads == 1) {
        for (auto& j : jobs_) rasteriseJob(j);
    } else {
        // The counter lives as long as the workers: they are joined before it goes.
        auto next = std::make_shared<std::atomic<size_t>>(0);
        for (unsigned t = 0; t < threads; ++t)
            workers_.emplace_back([this, next] {
                for (size_t i; (i = next->fetch_add(1)) < jobs_.size();) rasteriseJob(jobs_[i]);
            });
    }
    if (wait) finishJobs();
}

void ArtCache::finishJobs() {
    for (auto& w : workers_) w.join();
    workers_.clear();
    for (Job& j : jobs_) {
        Entry& e = entries_[j.need.art];
        if (!j.out) {
            fail(*j.need.art, e, j.error);
            continue;
        }
        ++rasterisations_;
        e.rasters.push_back({j.need.bucket, nullptr, j.out});
        if (renderer_) upload(*j.need.art, e, e.rasters.back());
    }
    jobs_.clear();
}

void ArtCache::upload(const ArtDef& art, Entry& e, Raster& r) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, r.surface);
    SDL_FreeSurface(r.surface);
    r.surface = nullptr;
    if (!tex) {
        fail(art, e, SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    r.tex = tex;
}

}  // namespace tvx
