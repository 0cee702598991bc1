#include "runtime/sdl/atlas_shelves.h"

#include <algorithm>

namespace tvx {
namespace {
// A shelf this much taller than a raster wastes most of its row: a new shelf is opened instead, while
// the page has room for one.
constexpr double kTallShelf = 1.5;
}  // namespace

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
        if (!roomAtTop) return std::nullopt;
        shelves_.push_back({top_, h, {{0, side_}}});
        top_ += h;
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

void AtlasShelves::release(const Box& b) {
    auto it = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == b.y; });
    if (it == shelves_.end()) return;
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
    used_ -= static_cast<long>(b.w) * b.h;
    mergeEmpty(static_cast<size_t>(it - shelves_.begin()));
}

void AtlasShelves::mergeEmpty(size_t i) {
    auto emptyAt = [&](size_t k) { return k < shelves_.size() && shelves_[k].width() == side_; };
    if (!emptyAt(i)) return;
    if (emptyAt(i + 1)) {
        shelves_[i].h += shelves_[i + 1].h;
        shelves_.erase(shelves_.begin() + static_cast<long>(i) + 1);
    }
    if (i > 0 && emptyAt(i - 1)) {
        shelves_[i - 1].h += shelves_[i].h;
        shelves_.erase(shelves_.begin() + static_cast<long>(i));
        --i;
    }
    if (i + 1 == shelves_.size()) {
        top_ = shelves_[i].y;
        shelves_.pop_back();
    }
}

}  // namespace tvx
