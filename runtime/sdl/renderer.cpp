// Drawing the stage: its display list walked into quads (art, text, bitmaps, clip rectangles), the art
// planned and asked for, then drawn in batches (renderer_batches.cpp); the renderer made and warmed up.
#include "runtime/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/picture.h"
#include "runtime/stage.h"

namespace tvx {

SDL_Renderer* createGameRenderer(SDL_Window* window, const DebugFn& debug) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns SDL's batching of draw calls off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        std::string why = SDL_GetError();
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (r && debug) debug("no GPU renderer (" + why + "): drawing with SDL's software renderer, slowly");
        return r;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name) != "opengl" && debug)
        debug(std::string("the OpenGL renderer is not available: drawing with ") + info.name);
    return r;
}

void warmUpRenderer(SDL_Renderer* r) {
    constexpr int kSide = 16;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kSide, kSide);
    if (!target || SDL_SetRenderTarget(r, target) != 0) {
        if (target) SDL_DestroyTexture(target);
        return;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Every texture drawn is in the atlas's format (text too is converted to it), blended and filtered:
    // one kind of draw, one shader.
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (tex) {
        std::vector<Uint32> pixels(kSide * kSide, 0x80FFFFFFu);
        SDL_UpdateTexture(tex, nullptr, pixels.data(), kSide * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        const SDL_Color c{255, 255, 255, 200};
        const float s = kSide;
        const SDL_Vertex quad[4] = {{{0, 0}, c, {0, 0}}, {{s, 0}, c, {1, 0}}, {{s, s}, c, {1, 1}}, {{0, s}, c, {0, 1}}};
        const int corners[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, tex, quad, 4, corners, 6);
        Uint8 pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        SDL_DestroyTexture(tex);
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
}

Renderer::Renderer(SDL_Renderer* r, const std::string& assetsDir, DebugFn debug)
    : sdl_(r),
      art_(r, debug),
      text_(r, art_, assetsDir, debug),
      debug_(std::move(debug)),
      alive_(std::make_shared<bool>(true)) {
    items_.reserve(1024);
    verts_.reserve(4 * 1024);
    indices_.reserve(6 * 1024);
}

// Bitmaps can outlive the renderer and hold entries that share this flag. An entry that goes later
// sees false and leaves its texture to SDL, which frees it along with the SDL_Renderer.
Renderer::~Renderer() { *alive_ = false; }

void Renderer::attach(SDL_Renderer* r) {
    sdl_ = r;
    art_.attach(r);
    text_.attach(r);
}

void Renderer::prefetch(Stage& stage) {
    prefetching_ = true;
    cullW_ = stage.stageWidth * view_.a;
    cullH_ = stage.stageHeight * view_.d;
    if (stage.visible) visit(stage, view_, 1.0);
    prefetching_ = false;
    art_.startRasterising(needs_);
    needs_.clear();
    items_.clear();
}

size_t Renderer::defaultArtBudget(int stageWidth, int stageHeight) {
    // A screenful of pixels is what a screen's art covers, its background alone nearly as much; the
    // budget holds the current screen's and the next's, each with what lies off the screen or is hidden,
    // plus the atlas pages' free room: on a phone's share of memory, not more. Never less than two full
    // pages.
    constexpr size_t kScreenfuls = 5, kFloor = 2 * 2048 * 2048 * 4;
    size_t screen = static_cast<size_t>(std::max(stageWidth, 1)) * static_cast<size_t>(std::max(stageHeight, 1)) * 4;
    return std::max(kFloor, kScreenfuls * screen);
}

void Renderer::takeInArt(const Stage& stage) {
    if (!sdl_) return;
    // Frames not drawn move the art clock here; a backend that also draws every frame polls too, and a
    // frame begun here as well would age what is on screen before it is drawn again.
    if (!drawnSincePoll_) art_.beginFrame(stage.framesRun());
    drawnSincePoll_ = false;
    art_.collect();
    art_.trim();
}

void Renderer::takeUpcoming(Stage& stage) {
    // The plans may take half the budget together: the other half is what is on screen, which they must
    // not push out. The next screens' art may take most of it, counting what is held already, as it is
    // what that screen's first frames draw; the screen shown's later pictures, few, an eighth of their own.
    ArtPlan& plan = stage.artPlan;
    if (!plan.upcoming.empty() || !plan.shown.empty()) art_.screenOpened();
    const size_t budget = art_.budget();
    // Each plan is set in one go (a screen's as it opens, an overlay's over it): its share is its own.
    if (!plan.upcoming.empty()) takePlan(plan.upcoming, budget ? budget / 8 * 3 : SIZE_MAX, true, true);
    if (!plan.shown.empty()) takePlan(plan.shown, budget ? budget / 8 : SIZE_MAX, false, false);
}

void Renderer::takePlan(std::vector<ArtPlan::Use>& plan, size_t share, bool countHeld, bool ahead) {
    size_t taken = 0;
    for (const ArtPlan::Use& u : plan) {
        if (!u.art || !(u.scale > 0) || !(u.art->width > 0) || !(u.art->height > 0)) continue;
        ArtCache::Need n{u.art, art_.bucketFor(*u.art, u.scale)};
        // Scales of one picture a hair apart (the keyframes of a sway) come to one raster.
        if (std::find(needs_.begin(), needs_.end(), n) != needs_.end()) continue;
        if (countHeld || !art_.heldOrMaking(n)) {
            size_t bytes = art_.bytesOf(n);
            if (taken + bytes > share) continue;
            taken += bytes;
        }
        needs_.push_back(n);
    }
    plan.clear();
    art_.startRasterising(needs_, false, ahead);
    needs_.clear();
}

void Renderer::draw(Stage& stage, bool waitForArt) {
    stats_ = {};
    if (!sdl_) return;
    drawnSincePoll_ = true;
    art_.beginFrame(stage.framesRun());
    art_.collect();
    // Rasters are made at the size they are drawn, the view's scale included.
    art_.setBudget(stage.artPlan.budgetBytes ? stage.artPlan.budgetBytes
                                             : defaultArtBudget(static_cast<int>(stage.stageWidth * view_.a),
                                                                static_cast<int>(stage.stageHeight * view_.d)));
    cullW_ = stage.stageWidth * view_.a;
    cullH_ = stage.stageHeight * view_.d;
    items_.clear();
    clips_.clear();
    clip_ = -1;
    waitingForArt_ = waitForArt;
    if (stage.visible) visit(stage, view_, 1.0);

    // Art seen for the first time (a new screen): all of it at once, in parallel, ahead of what is only
    // coming.
    if (!needs_.empty()) {
        art_.startRasterising(needs_, true);
        if (waitForArt) art_.waitFor(needs_);
        needs_.clear();
    }
    takeUpcoming(stage);
    for (Item& it : items_) {
        bool missing = false;
        const ArtCache::Region* r = it.waiting && waitForArt ? art_.find(*it.art, it.bucket, missing) : nullptr;
        if (r) {
            it.region = *r;
            it.waiting = false;
        }
    }
    dropCovered();
    int blank = 0;  // pictures drawn not at all this frame, for want of any raster of them
    for (const Item& it : items_) {
        if (!it.waiting) continue;
        ++stats_.waiting;
        if (!it.region.tex) ++blank;
    }

    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    formBatches();
    for (size_t b = 0; b < batchTex_.size(); ++b) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (batchOf_[i] != static_cast<int>(b)) continue;
            emit(items_[i]);
            ++stats_.quads;
        }
        flush(batchTex_[b]);
    }
    // Once a frame draws all its art, it is brought together for the frames after: a picture drawn from
    // another size while its own rasterises counts as drawn, or one that keeps changing size (a hint's
    // pulse) would keep its screen from ever being gathered.
    // Its text joins it there, also a field rendered since (a score that changed) that found room elsewhere;
    // the art is gathered again only when new rasters came in, so a move that found no room is not retried.
    const bool arrived = art_.arrivals() != gatheredAt_;
    if ((arrived || text_.renders() != textGatheredAt_) && blank == 0) {
        if (arrived) {
            gatheredAt_ = art_.arrivals();
            for (const Item& it : items_)
                if (it.art) needs_.push_back({it.art, it.bucket});
            art_.gather(needs_);
            needs_.clear();
        }
        if (SDL_Texture* home = art_.gatheredPage())
            for (const Item& it : items_)
                if (it.text && it.region.tex != home) text_.moveTo(*it.text, home);
        textGatheredAt_ = text_.renders();
    }
    art_.trim();
}

void Renderer::visit(DisplayObject& o, const Matrix& parent, double alpha) {
    alpha *= o.alpha;
    if (!(alpha > 0)) return;  // nothing below shows either
    Matrix m = parent * o.localMatrix();
    if (Container* c = o.asContainer()) {
        int outer = clip_;
        if (c->clipRect && !enterClip(*c->clipRect, m)) return;
        // By index: drawing runs no game code, so the list cannot change under us.
        const auto& kids = c->children();
        for (size_t i = 0; i < kids.size(); ++i) {
            DisplayObject* k = kids[i].get();
            if (k && k->visible) visit(*k, m, alpha);
        }
        clip_ = outer;
        return;
    }
    if (auto* p = dynamic_cast<Picture*>(&o)) {
        if (!p->art) return;
        const ArtDef& a = *p->art;
        double scale = m.maxScale();
        if (!(scale > 0)) return;
        list({}, &a, art_.bucketFor(a, scale), scale, m, static_cast<float>(-a.originX), static_cast<float>(-a.originY),
             static_cast<float>(a.width), static_cast<float>(a.height), alpha);
    } else if (auto* t = dynamic_cast<TextField*>(&o)) {
        if (prefetching_) text_.prepare(*t, m.maxScale());
        if (prefetching_ || t->text().empty()) return;
        if (const TextCache::Rendered* r = text_.get(*t, m.maxScale()))
            list(r->region, nullptr, 0, 0, m, r->x, r->y, r->w, r->h, alpha, t);
    } else if (auto* b = dynamic_cast<Bitmap*>(&o)) {
        if (prefetching_ || !b->pixels()) return;
        if (SDL_Texture* tex = bitmapTexture(*b))
            list({tex, 0, 0, 1, 1}, nullptr, 0, 0, m, 0, 0, static_cast<float>(b->width()),
                 static_cast<float>(b->height()), alpha);
    }
}

namespace {
struct BitmapEntry {
    // Only compared, never followed, so it may point to a renderer that is gone.
    const void* owner = nullptr;
    std::shared_ptr<bool> alive;
    unsigned version = 0;
    SDL_Texture* tex = nullptr;
    ~BitmapEntry() {
        if (tex && *alive) SDL_DestroyTexture(tex);
    }
};
}  // namespace

SDL_Texture* Renderer::bitmapTexture(Bitmap& b) {
    auto* e = static_cast<BitmapEntry*>(b.renderCache.get());
    // A stored null counts as a hit: a bitmap that failed is neither retried nor reported again
    // until its version changes.
    if (e && e->owner == this && e->version == b.version()) return e->tex;
    if (!e || e->owner != this) {
        auto fresh = std::make_shared<BitmapEntry>();
        fresh->owner = this;
        fresh->alive = alive_;
        e = fresh.get();
        b.renderCache = std::move(fresh);
    }
    if (e->tex) SDL_DestroyTexture(e->tex);
    // Recorded before the attempt, so that a failure is remembered for this version as well.
    e->version = b.version();
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, four to a pixel, hence the
    // row length of width times four.
    e->tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, b.width(), b.height());
    if (e->tex && SDL_UpdateTexture(e->tex, nullptr, b.pixels(), b.width() * 4) != 0) {
        SDL_DestroyTexture(e->tex);
        e->tex = nullptr;
    }
    if (!e->tex) {
        if (debug_)
            debug_("a " + std::to_string(b.width()) + "x" + std::to_string(b.height()) +
                   " picture cannot be drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e->tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e->tex, SDL_ScaleModeLinear);
    return e->tex;
}

bool Renderer::enterClip(const Rect& r, const Matrix& m) {
    Point p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                  m.apply({r.x, r.bottom()})};
    // SDL clips to upright rectangles only, so a turned container is clipped to the box around its
    // corners: a 100 x 100 square turned by 45 degrees gets a box about 141 wide.
    double l = p[0].x, rt = p[0].x, t = p[0].y, b = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        rt = std::max(rt, q.x);
        t = std::min(t, q.y);
        b = std::max(b, q.y);
    }
    // Rounding outwards keeps partly covered pixels: an extent from 10.4 to 20.2 becomes x 10 and
    // width 11.
    SDL_Rect box{static_cast<int>(std::floor(l)), static_cast<int>(std::floor(t)), 0, 0};
    box.w = static_cast<int>(std::ceil(rt)) - box.x;
    box.h = static_cast<int>(std::ceil(b)) - box.y;
    if (clip_ >= 0) {
        SDL_Rect inside;
        if (!SDL_IntersectRect(&box, &clips_[clip_], &inside)) return false;
        box = inside;
    }
    if (box.w <= 0 || box.h <= 0) return false;
    // Rectangles are added and not popped when a container ends, because items refer to them by
    // index until the frame is drawn.
    clips_.push_back(box);
    clip_ = static_cast<int>(clips_.size()) - 1;
    return true;
}

void Renderer::list(const ArtCache::Region& given, const ArtDef* art, int bucket, double scale, const Matrix& m,
                    float x, float y, float w, float h, double alpha, TextField* text) {
    auto a = static_cast<Uint8>(std::lround(std::min(alpha, 1.0) * 255));
    if (a == 0) return;
    Point p[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x + w, y + h}), m.apply({x, y + h})};
    double l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        r = std::max(r, q.x);
        t = std::min(t, q.y);
        b = std::max(b, q.y);
    }
    if (r < 0 || b < 0 || l > cullW_ || t > cullH_) return;  // wholly off stage: not even rasterised
    if (clip_ >= 0) {                                        // wholly outside its window, likewise
        const SDL_Rect& c = clips_[clip_];
        if (r < c.x || b < c.y || l > c.x + c.w || t > c.y + c.h) return;
    }

    ArtCache::Region region = given;
    bool waiting = false;
    if (art) {
        bool missing = false;
        const ArtCache::Region* found = art_.find(*art, bucket, missing);
        const ArtCache::Region* close =
            found || !missing || prefetching_ || waitingForArt_ ? nullptr : art_.near(*art, bucket, scale);
        if (found) {
            region = *found;
        } else if (close) {
            region = *close;
        } else if (missing) {
            needs_.push_back({art, bucket});
            waiting = true;
            const ArtCache::Region* other = prefetching_ ? nullptr : art_.standIn(*art, bucket);
            region = other ? *other : ArtCache::Region{};
        } else {
            return;  // cannot be drawn (already reported)
        }
    }
    if (prefetching_) return;
    Item it{region, art, bucket, {}, a, clip_, waiting, text};
    for (int i = 0; i < 4; ++i) it.corner[i] = {static_cast<float>(p[i].x), static_cast<float>(p[i].y)};
    items_.push_back(it);
}

}  // namespace tvx
