// ArtCache's atlas pages and memory budget: where rasters and text go on the pages, what is given back
// when the budget has no room, and the textures of rasters too big for a page.
#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/sdl/art_cache.h"

namespace tvx {
namespace {

constexpr int kPageSide = 2048;
// The first page is smaller: a page of 2048 takes over ten milliseconds to make on a software OpenGL,
// and the first frame seldom needs more.
constexpr int kFirstPageSide = 1024;
// Rasters with a side above this get a texture of their own (full-screen backgrounds and the like); a
// screen-tall bar or the map's land, a little over 1024 at 800 x 1280, still goes on a page.
constexpr int kAtlasMaxSide = 1100;
constexpr int kPad = ArtCache::kPagePad;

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

bool ArtCache::fitsAPage(const AtlasShelves::Box& b) { return b.w <= kAtlasMaxSide && b.h <= kAtlasMaxSide; }

bool ArtCache::onAPage(const SDL_Surface* s) { return fitsAPage({0, 0, s->w, s->h}); }

long ArtCache::pageArea(const SDL_Surface* s) { return static_cast<long>(s->w + 2 * kPad) * (s->h + 2 * kPad); }

// Rasters that come in together are mostly one screen's: on one page they draw in one call. The page
// placed on last, when it has room for them all, else the roomiest that has, else a new page while the
// budget allows one.
void ArtCache::choosePage(long area) {
    auto room = [](const Page* p) {
        return static_cast<long>(p->shelves.side()) * p->shelves.side() - p->shelves.usedArea();
    };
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

size_t ArtCache::bytesHeld() const {
    size_t n = ownBytes_;
    for (const auto& p : pages_) n += static_cast<size_t>(p->shelves.side()) * p->shelves.side() * 4;
    return n;
}

void ArtCache::releaseBox(Page* page, const AtlasShelves::Box& box) {
    page->shelves.release(box);
    --page->residents;
    ++page->freed;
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
bool ArtCache::evictOne(Page* only, bool ownTexturesOnly, uint64_t before, bool aheadToo) {
    Raster* oldest = nullptr;
    for (auto& [art, e] : entries_)
        for (auto& r : e.rasters) {
            if (!evictable(r, before, aheadToo) || (!r.region.tex && !r.surface)) continue;
            if (ownTexturesOnly ? r.page || !r.region.tex : only && r.page != only) continue;
            if (!oldest || r.lastUse < oldest->lastUse) oldest = &r;
        }
    if (!oldest) return false;
    freeRaster(*oldest);
    ++evictions_;
    return true;
}

ArtCache::Page* ArtCache::placeBox(int w, int h, AtlasShelves::Box& box, bool shown, bool mayAddPage) {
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
        std::vector<std::pair<uint64_t, Page*>>& stale = placeStale_;
        stale.clear();
        for (auto& p : pages_) stale.push_back({0, p.get()});
        for (auto& [art, e] : entries_)
            for (auto& r : e.rasters)
                for (auto& s : stale)
                    if (r.page == s.second) s.first = std::max(s.first, r.lastUse);
        std::sort(stale.begin(), stale.end());
        for (auto& [use, p] : stale)
            while (evictOne(p, false))
                if (tryPage(p)) return lastPage_ = p;
        // The shown screen's art before anything made for screens still to come and not drawn yet: that
        // gives way (it is made again when its screen opens).
        if (shown) {
            while (!pageFits() && evictOne(nullptr, true, UINT64_MAX, true)) {
            }
            for (auto& [use, p] : stale)
                while (!pageFits() && evictOne(p, false, UINT64_MAX, true))
                    if (tryPage(p)) return lastPage_ = p;
        }
    }
    if (!pageFits() || !mayAddPage) return nullptr;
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
SDL_Texture* ownTexture(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}
}  // namespace

void ArtCache::upload(const ArtDef& art, Entry& e, Raster& r, bool mayPass) {
    SDL_Surface* s = inPageFormat(r.surface);
    if (s != r.surface) SDL_FreeSurface(r.surface);
    r.surface = nullptr;
    if (!s) return fail(art, e, SDL_GetError());
    if (onAPage(s)) {
        Page* page = placeBox(s->w + 2 * kPad, s->h + 2 * kPad, r.box, mayPass);
        if (page && copyToPage(s, *page, r.box, r.region)) r.page = page;
        else if (page) page->shelves.release(r.box);
    }
    if (!r.page) {
        const size_t bytes = static_cast<size_t>(s->w) * s->h * 4;
        while (budget_ && bytesHeld() + bytes > budget_ && evictOne(nullptr, true)) {
        }
        while (mayPass && budget_ && bytesHeld() + bytes > budget_ && evictOne(nullptr, true, UINT64_MAX, true)) {
        }
        if (!mayPass && budget_ && bytesHeld() + bytes > budget_) {
            SDL_FreeSurface(s);  // trim() sweeps the empty raster out
            return;
        }
        if (SDL_Texture* tex = ownTexture(renderer_, s)) {
            r.region = {tex, 0, 0, 1, 1, r.opaque};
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
    if (onAPage(s)) {
        // Never a page of its own: making one takes longer than the frame, and a text rendered while it
        // shows (a score) would make it then. A text with no room takes a texture of its own, until it
        // is gathered onto its screen's page.
        Page* page = placeBox(s->w + 2 * kPad, s->h + 2 * kPad, out.box, true, false);
        if (page && copyToPage(s, *page, out.box, out.region)) {
            out.page = page;
            out.generation = generation_;
        } else if (page) {
            page->shelves.release(out.box);
        }
    }
    if (!out.page) {
        if (SDL_Texture* tex = ownTexture(renderer_, s)) {
            out.region = {tex, 0, 0, 1, 1};
            out.box = {0, 0, s->w + 2 * kPad, s->h + 2 * kPad};  // the room it would take on a page
        }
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
                if (use < previous_ && (!victim || use < newest)) {
                    victim = p.get();
                    newest = use;
                }
            }
            if (!victim) break;
            while (evictOne(victim, false)) {
            }
            if (victim->residents > 0) break;  // text still on it
            auto it = std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) { return p.get() == victim; });
            std::erase_if(gatherNoRoom_, [&](const NoRoom& r) { return r.home == victim->tex; });
            SDL_DestroyTexture(victim->tex);
            if (lastPage_ == victim) lastPage_ = nullptr;
            if (batchPage_ == victim) batchPage_ = nullptr;
            if (gatherHome_ == victim) gatherHome_ = nullptr;
            pages_.erase(it);
        }
    }
    for (auto& [art, e] : entries_)
        std::erase_if(e.rasters, [](const Raster& r) { return !r.region.tex && !r.surface; });
}

}  // namespace tvx
