#include "runtime/sdl/atlas_shelves.h"

#include <algorithm>

namespace tvx {
namespace {
// A shelf this much taller than a raster wastes most of its row: a new shelf is opened instead, while
// the page has room for one.
constexpr double kTallShelf = 1.5;
// Room made when a page is: a page's shelves seldom number more, nor a shelf's free spans.
constexpr size_t kShelvesAhead = 48, kSpansAhead = 16;
}  // namespace

AtlasShelves::AtlasShelves(int side) : side_(side) {
    shelves_.reserve(kShelvesAhead);
    spare_.resize(kShelvesAhead);
    for (auto& spans : spare_) spans.reserve(kSpansAhead);
}

void AtlasShelves::openShelf(int h) {
    std::vector<Span> spans;
    if (!spare_.empty()) {
        spans = std::move(spare_.back());
        spare_.pop_back();
    } else {
        spans.reserve(kSpansAhead);
    }
    spans.assign(1, Span{0, side_});
    shelves_.push_back({top_, h, std::move(spans)});
    top_ += h;
}

void AtlasShelves::removeShelf(size_t i) {
    auto it = shelves_.begin() + static_cast<long>(i);
    it->free.clear();
    spare_.push_back(std::move(it->free));
    shelves_.erase(it);
}

int AtlasShelves::Shelf::width() const {
    int n = 0;
    for (const Span& s : free) n += s.w;
    return n;
}

std::optional<AtlasShelves::Box> AtlasShelves::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > side_ || h > side_) return std::nullopt;
    Shelf* best = nullptr;
    size_t bestSpan = 0;
    for (Shelf& sh : shelves_) {
        if (sh.h < h || (best && sh.h >= best->h)) continue;
        for (size_t k = 0; k < sh.free.size(); ++k)
            if (sh.free[k].w >= w) {
                best = &sh;
                bestSpan = k;
                break;
            }
    }
    bool roomAtTop = top_ + h <= side_;
    if (!best || (roomAtTop && best->h > kTallShelf * h)) {
        if (!roomAtTop) return placeAcross(w, h);
        openShelf(h);
        best = &shelves_.back();
        bestSpan = 0;
    }
    Span& s = best->free[bestSpan];
    Box b{s.x, best->y, w, h};
    s.x += w;
    s.w -= w;
    if (s.w == 0) best->free.erase(best->free.begin() + static_cast<long>(bestSpan));
    used_ += static_cast<long>(w) * h;
    return b;
}

// A picture taller than every shelf with room, on a full page, may stand across neighbouring shelves
// that are free at the same columns (room left by smaller pictures given back).
std::optional<AtlasShelves::Box> AtlasShelves::placeAcross(int w, int h) {
    for (size_t i = 0; i < shelves_.size(); ++i)
        for (const Span& first : shelves_[i].free) {
            if (first.w < w) continue;
            int lo = first.x, hi = first.x + first.w, height = shelves_[i].h;
            size_t k = i;
            while (height < h && ++k < shelves_.size()) {
                // The widest stretch of [lo, hi) still free in the next shelf.
                int bestLo = 0, bestHi = 0;
                for (const Span& s : shelves_[k].free) {
                    int a = std::max(lo, s.x), b = std::min(hi, s.x + s.w);
                    if (b - a > bestHi - bestLo) bestLo = a, bestHi = b;
                }
                if (bestHi - bestLo < w) break;
                lo = bestLo, hi = bestHi;
                height += shelves_[k].h;
            }
            if (height < h) continue;
            for (size_t j = i; j <= k; ++j) take(shelves_[j], lo, w);
            used_ += static_cast<long>(w) * h;
            return Box{lo, shelves_[i].y, w, h};
        }
    return std::nullopt;
}

void AtlasShelves::take(Shelf& shelf, int x, int w) {
    for (size_t k = 0; k < shelf.free.size(); ++k) {
        Span s = shelf.free[k];
        if (x < s.x || x + w > s.x + s.w) continue;
        shelf.free.erase(shelf.free.begin() + static_cast<long>(k));
        auto at = shelf.free.begin() + static_cast<long>(k);
        if (x + w < s.x + s.w) at = shelf.free.insert(at, {x + w, s.x + s.w - x - w});
        if (x > s.x) shelf.free.insert(at, {s.x, x - s.x});
        return;
    }
}

void AtlasShelves::release(const Box& b) {
    // Every shelf the box stands in, the lowest first: a shelf emptied melts only into ones given back.
    for (size_t i = shelves_.size(); i-- > 0;) {
        // A box begins at its first shelf's top: a shelf above that it melted into is not one of them.
        if (i >= shelves_.size() || shelves_[i].y < b.y || shelves_[i].y >= b.y + b.h) continue;
        giveBack(i, b);
    }
    used_ -= static_cast<long>(b.w) * b.h;
}

void AtlasShelves::giveBack(size_t shelf, const Box& b) {
    auto it = shelves_.begin() + static_cast<long>(shelf);
    std::vector<Span>& free = it->free;
    auto at = std::lower_bound(free.begin(), free.end(), b.x, [](const Span& s, int x) { return s.x < x; });
    at = free.insert(at, {b.x, b.w});
    if (at + 1 != free.end() && at->x + at->w == (at + 1)->x) {
        at->w += (at + 1)->w;
        free.erase(at + 1);
    }
    if (at != free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
        (at - 1)->w += at->w;
        free.erase(at);
    }
    mergeEmpty(shelf);
}

void AtlasShelves::mergeEmpty(size_t i) {
    auto emptyAt = [&](size_t k) { return k < shelves_.size() && shelves_[k].width() == side_; };
    if (!emptyAt(i)) return;
    if (emptyAt(i + 1)) {
        shelves_[i].h += shelves_[i + 1].h;
        removeShelf(i + 1);
    }
    if (i > 0 && emptyAt(i - 1)) {
        shelves_[i - 1].h += shelves_[i].h;
        removeShelf(i);
        --i;
    }
    if (i + 1 == shelves_.size()) {
        top_ = shelves_[i].y;
        removeShelf(i);
    }
}

}  // namespace tvx
