// ArtCache's gathering: a settled screen's art brought onto one atlas page, so that it draws in one call
// for the page however its rasters came in (shared buttons placed with an earlier screen, batches that
// found room on different pages); its text fields' slots are moved onto that page too.
#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/sdl/art_cache.h"

namespace tvx {

ArtCache::Page* ArtCache::pageOf(const SDL_Texture* tex) const {
    for (const auto& p : pages_)
        if (p->tex == tex) return p.get();
    return nullptr;
}

long ArtCache::roomOn(const Page& p) const {
    return static_cast<long>(p.shelves.side()) * p.shelves.side() - p.shelves.usedArea();
}

long ArtCache::freeableOn(const Page& p, uint64_t before) const {
    long n = roomOn(p);
    for (const auto& [art, e] : entries_)
        for (const Raster& r : e.rasters)
            if (r.page == &p && evictable(r, before, true)) n += static_cast<long>(r.box.w) * r.box.h;
    return n;
}

size_t ArtCache::gather(const std::vector<Need>& drawn) {
    if (!renderer_) return 0;
    // The area of the drawn rasters on each page, which home is chosen from.
    // Kept between calls: a frame whose art all lies together already takes no heap memory here.
    std::vector<std::pair<Page*, long>>& area = gatherArea_;
    area.clear();
    // What the frame drew for the need: its own bucket, else the neighbour near() drew it from.
    auto rasterOf = [&](Need& n) -> Raster* {
        auto it = entries_.find(n.art);
        if (it == entries_.end()) return nullptr;
        for (int step : {0, 1, -1})
            for (Raster& r : it->second.rasters)
                if (r.bucket == n.bucket + step && r.region.tex) {
                    n.bucket = r.bucket;
                    return &r;
                }
        return nullptr;
    };
    std::vector<Need>& drawnNow = gatherDrawn_;
    drawnNow.assign(drawn.begin(), drawn.end());
    long total = 0;  // drawn area that could lie on one page
    for (Need& n : drawnNow) {
        const Raster* r = rasterOf(n);
        if (!r || (!r->page && !fitsAPage(r->box))) continue;
        long a = static_cast<long>(r->box.w) * r->box.h;
        total += a;
        if (!r->page) continue;
        auto at = std::find_if(area.begin(), area.end(), [&](const auto& a) { return a.first == r->page; });
        if (at == area.end()) area.push_back({r->page, a});
        else at->second += a;
    }
    if (area.empty()) return 0;
    // Home is the page with most of it that can take the rest (a page full of what is still drawn may
    // not); when none can, the one with most. A big page before the small first one: its shelves leave
    // room for big pictures where the small one's seldom do, and the small one empties.
    std::sort(area.begin(), area.end(), [](const auto& a, const auto& b) {
        const int sa = a.first->shelves.side(), sb = b.first->shelves.side();
        return sa != sb ? sa > sb : a.second > b.second;
    });
    const uint64_t stale = gatherStale();
    Page* home = area.front().first;
    for (const auto& [page, here] : area) {
        const long rest = total - here;
        if (freeableOn(*page, stale) >= rest + rest / 4) {
            home = page;
            break;
        }
    }
    gatherHome_ = home;
    long moving = 0;
    std::vector<Need>& moves = gatherMoves_;
    moves.clear();
    // What lies on other pages, and what went into a texture of its own for want of room on one.
    for (Need& n : drawnNow) {
        const Raster* r = rasterOf(n);
        if (!r || r->page == home || (!r->page && !fitsAPage(r->box)) || foundNoRoom(n, *home) ||
            std::find(moves.begin(), moves.end(), n) != moves.end())
            continue;
        moves.push_back(n);
        moving += static_cast<long>(r->box.w) * r->box.h;
    }
    if (moves.empty()) return 0;
    lastPage_ = home;
    // Room for them all, as shelves leave some unused; else as many as fit, the smallest first.
    while (roomOn(*home) < moving + moving / 4 && evictOne(home, false, stale, true)) {
    }
    if (roomOn(*home) < moving + moving / 4) {
        std::sort(moves.begin(), moves.end(), [&](Need a, Need b) {
            const Raster *ra = rasterOf(a), *rb = rasterOf(b);
            return static_cast<long>(ra->box.w) * ra->box.h < static_cast<long>(rb->box.w) * rb->box.h;
        });
        long fits = 0;
        size_t k = 0;
        for (; k < moves.size(); ++k) {
            Need n = moves[k];
            const Raster* r = rasterOf(n);
            long a = static_cast<long>(r->box.w) * r->box.h;
            if (fits + a + (fits + a) / 4 > roomOn(*home)) break;
            fits += a;
        }
        moves.resize(k);
    }
    if (moves.empty()) return 0;
    size_t before = inFlight_.size();
    collectJobs(moves, false, home->tex);
    return inFlight_.size() - before;
}

bool ArtCache::foundNoRoom(const Need& n, const Page& home) const {
    return std::any_of(gatherNoRoom_.begin(), gatherNoRoom_.end(), [&](const NoRoom& r) {
        return r.need == n && r.home == home.tex && r.freed == home.freed && !expired(r);
    });
}

bool ArtCache::uploadHome(Entry& e, SDL_Surface* surface, const Need& need, SDL_Texture* homeTex) {
    const int bucket = need.bucket;
    Page* home = pageOf(homeTex);
    auto old = std::find_if(e.rasters.begin(), e.rasters.end(),
                            [&](const Raster& r) { return r.bucket == bucket && r.region.tex; });
    // Gone since (given back, or the page was), or already on that page: nothing to replace.
    if (!home || old == e.rasters.end() || old->page == home) return false;
    SDL_Surface* s = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                         ? surface
                         : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!s) return false;
    Raster fresh{bucket, {}, nullptr, nullptr, {}, old->lastUse};
    bool placed = false;
    if (onAPage(s)) {
        const int w = s->w + 2 * kPagePad, h = s->h + 2 * kPagePad;
        auto box = home->shelves.place(w, h);
        const uint64_t stale = gatherStale();
        while (!box && evictOne(home, false, stale, true)) box = home->shelves.place(w, h);
        if (box) {
            fresh.box = *box;
            placed = copyToPage(s, *home, fresh.box, fresh.region);
            if (placed) fresh.page = home;
            else home->shelves.release(fresh.box);
        }
    }
    if (s != surface) SDL_FreeSurface(s);
    if (!placed) {
        std::erase_if(gatherNoRoom_, [&](const NoRoom& r) { return r.need == need || expired(r); });
        gatherNoRoom_.push_back({need, homeTex, home->freed, openedAt_, clock_});
        return false;
    }
    freeRaster(*old);
    e.rasters.insert(e.rasters.begin(), fresh);
    SDL_FreeSurface(surface);
    return true;
}

bool ArtCache::makeRoomOn(SDL_Texture* tex, int w, int h) {
    Page* page = pageOf(tex);
    if (!page) return false;
    const uint64_t stale = gatherStale();
    for (;;) {
        if (auto box = page->shelves.place(w + 2 * kPagePad, h + 2 * kPagePad)) {
            page->shelves.release(*box);
            return true;
        }
        if (!evictOne(page, false, stale, true)) return false;
    }
}

bool ArtCache::moveSlotTo(SDL_Surface* surface, Slot& slot, SDL_Texture* tex) {
    Page* page = pageOf(tex);
    if (!page || !surface || !onAPage(surface) || !makeRoomOn(tex, surface->w, surface->h)) return false;
    SDL_Surface* s = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                         ? surface
                         : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!s) return false;
    Slot fresh;
    bool placed = false;
    if (auto box = page->shelves.place(s->w + 2 * kPagePad, s->h + 2 * kPagePad)) {
        fresh.box = *box;
        placed = copyToPage(s, *page, fresh.box, fresh.region);
        if (placed) {
            fresh.page = page;
            fresh.generation = generation_;
        } else {
            page->shelves.release(fresh.box);
        }
    }
    if (s != surface) SDL_FreeSurface(s);
    if (!placed) return false;
    release(slot);
    slot = fresh;
    return true;
}

}  // namespace tvx
