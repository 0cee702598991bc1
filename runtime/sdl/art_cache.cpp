#include "runtime/sdl/art_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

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
            if (r.ownTexture && r.region.tex) SDL_DestroyTexture(r.region.tex);
            if (r.surface) SDL_FreeSurface(r.surface);
        }
    entries_.clear();
    for (auto& p : pages_) SDL_DestroyTexture(p.tex);
    pages_.clear();
    ownTextures_ = 0;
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
    if (!workers_.empty()) finishJobs();
    missing = false;
    Entry& e = entries_[&art];
    if (e.failed) return nullptr;
    for (auto& r : e.rasters)
        if (r.bucket == bucket) {
            if (!r.region.tex && r.surface && renderer_) upload(art, e, r);
            return e.failed || !r.region.tex ? nullptr : &r.region;
        }
    missing = true;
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
        bool have = std::any_of(e.rasters.begin(), e.rasters.end(),
                                [&](const Raster& r) { return r.bucket == n.bucket; });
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
    std::sort(jobs_.begin(), jobs_.end(),
              [](const Job& a, const Job& b) { return static_cast<long>(a.w) * a.h > static_cast<long>(b.w) * b.h; });
    unsigned threads = std::thread::hardware_concurrency();
    for (Job& j : jobs_) planStrips(j, threads);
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
    bool complete = std::all_of(job.strips.begin(), job.strips.end(), [](const Strip& s) { return s.out; });
    SDL_Surface* whole = complete ? SDL_CreateRGBSurfaceWithFormat(0, job.fitW, job.fitH, 32, SDL_PIXELFORMAT_ABGR8888)
                                  : nullptr;
    for (Strip& s : job.strips) {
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

void ArtCache::runJobs(bool wait) {
    if (jobs_.empty()) return;
    tasks_.clear();
    for (size_t i = 0; i < jobs_.size(); ++i) {
        if (jobs_[i].strips.empty()) tasks_.push_back({i, -1});
        for (size_t k = 0; k < jobs_[i].strips.size(); ++k) tasks_.push_back({i, static_cast<int>(k)});
    }
    auto run = [this](const Task& t) {
        Job& j = jobs_[t.job];
        if (t.strip < 0) return rasteriseJob(j);
        Strip& s = j.strips[static_cast<size_t>(t.strip)];
        SDL_RWops* rw = SDL_RWFromConstMem(s.svg.data(), static_cast<int>(s.svg.size()));
        s.out = rw ? IMG_LoadSizedSVG_RW(rw, j.fitW, s.rows) : nullptr;
        if (rw) SDL_RWclose(rw);
    };
    unsigned threads = std::min<unsigned>(static_cast<unsigned>(tasks_.size()),
                                          std::max(1u, std::thread::hardware_concurrency()));
    if (wait && threads == 1) {
        for (const Task& t : tasks_) run(t);
    } else {
        // The counter lives as long as the workers: they are joined before it goes.
        auto next = std::make_shared<std::atomic<size_t>>(0);
        for (unsigned t = 0; t < threads; ++t)
            workers_.emplace_back([this, next, run] {
                for (size_t i; (i = next->fetch_add(1)) < tasks_.size();) run(tasks_[i]);
                // SDL keeps an error message per thread (a picture that did not rasterise sets one) and frees
                // it only for threads of its own making.
                SDL_TLSCleanup();
            });
    }
    if (wait) finishJobs();
}

void ArtCache::finishJobs() {
    for (auto& w : workers_) w.join();
    workers_.clear();
    tasks_.clear();
    for (Job& j : jobs_) {
        if (!j.strips.empty()) joinStrips(j);
        Entry& e = entries_[j.need.art];
        if (!j.out) {
            fail(*j.need.art, e, j.error);
            continue;
        }
        ++rasterisations_;
        e.rasters.push_back({j.need.bucket, {}, j.out, false});
        if (renderer_) upload(*j.need.art, e, e.rasters.back());
    }
    jobs_.clear();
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
    if (!renderer_ || SDL_QueryTexture(page, nullptr, nullptr, &w, &h) != 0 || w != side || h != side) {
        SDL_DestroyTexture(page);
        return;
    }
    pages_.push_back({page, side, {}, 0});
}

bool ArtCache::placeInAtlas(SDL_Surface* s, Region& out) {
    int w = s->w + 2 * kPad, h = s->h + 2 * kPad;
    const int largest = pageSide(renderer_, false);
    if (s->w > kAtlasMaxSide || s->h > kAtlasMaxSide || w > largest || h > largest) return false;
    Page* page = nullptr;
    Shelf* shelf = nullptr;
    // The lowest shelf it fits on, so small pictures do not take up tall shelves.
    for (auto& p : pages_)
        for (auto& sh : p.shelves)
            if (sh.h >= h && sh.x + w <= p.side && (!shelf || sh.h < shelf->h)) {
                page = &p;
                shelf = &sh;
            }
    if (!shelf) {
        for (auto& p : pages_)
            if (p.top + h <= p.side && w <= p.side) {
                page = &p;
                break;
            }
        if (!page) {
            int side = pageSide(renderer_, pages_.empty());
            if (w > side || h > side) side = largest;
            SDL_Texture* t = newPage(renderer_, side);
            if (!t) return false;
            pages_.push_back({t, side, {}, 0});
            page = &pages_.back();
        }
        page->shelves.push_back({page->top, h, 0});
        page->top += h;
        shelf = &page->shelves.back();
    }
    SDL_Surface* p = padded(s);
    if (!p) return false;
    SDL_Rect dst{shelf->x, shelf->y, w, h};
    int rc = SDL_UpdateTexture(page->tex, &dst, p->pixels, p->pitch);
    SDL_FreeSurface(p);
    if (rc != 0) return false;
    shelf->x += w;
    float fs = static_cast<float>(page->side);
    out = {page->tex, (dst.x + kPad) / fs, (dst.y + kPad) / fs, (dst.x + kPad + s->w) / fs, (dst.y + kPad + s->h) / fs};
    return true;
}

void ArtCache::upload(const ArtDef& art, Entry& e, Raster& r) {
    SDL_Surface* s = r.surface;
    r.surface = nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ABGR8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(s);
        s = c;
        if (!s) return fail(art, e, SDL_GetError());
    }
    if (!placeInAtlas(s, r.region)) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            r.region = {tex, 0, 0, 1, 1};
            r.ownTexture = true;
            ++ownTextures_;
        }
    }
    SDL_FreeSurface(s);
    if (!r.region.tex) fail(art, e, SDL_GetError());
}

}  // namespace tvx
