// What becomes of a frame's listed quads: those an opaque full-screen picture hides dropped, the rest put
// into batches of one texture where nothing between overlaps, cut to their clip rectangles and drawn.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/sdl/renderer.h"

namespace tvx {

// What lies under an opaque picture over the whole screen (an overlay game's background over the map)
// would be painted over: it is not drawn, and so does not split the frame into batches either.
void Renderer::dropCovered() {
    constexpr float kEdge = 0.5f;
    auto covers = [&](const Item& it) {
        if (!it.region.opaque || it.waiting || it.alpha != 255 || it.clip >= 0) return false;
        float x0 = it.corner[0].x, x1 = x0, y0 = it.corner[0].y, y1 = y0;
        for (const SDL_FPoint& c : it.corner) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        // Its corners at its bounds' corners: not turned by other than right angles.
        for (const SDL_FPoint& c : it.corner)
            if ((std::abs(c.x - x0) > kEdge && std::abs(c.x - x1) > kEdge) ||
                (std::abs(c.y - y0) > kEdge && std::abs(c.y - y1) > kEdge))
                return false;
        return x0 <= kEdge && y0 <= kEdge && x1 >= cullW_ - kEdge && y1 >= cullH_ - kEdge;
    };
    for (size_t i = items_.size(); i-- > 1;)
        if (covers(items_[i])) {
            items_.erase(items_.begin(), items_.begin() + static_cast<long>(i));
            return;
        }
}

// An item joins the latest batch of its texture when nothing it overlaps is drawn between: pictures that
// do not overlap may go out in any order, so a screen whose art lies on two pages, or whose buttons were
// placed with an earlier screen's art, still draws in a call per texture instead of one per change.
void Renderer::formBatches() {
    batchTex_.clear();
    batchBox_.clear();
    batchOf_.assign(items_.size(), -1);
    boxes_.resize(items_.size());
    // A hair larger than the quad: neighbours that only touch keep their order, whatever the rounding.
    constexpr float kMargin = 0.5f;
    auto overlap = [](const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; };
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!it.region.tex) continue;
        Box box{it.corner[0].x, it.corner[0].y, it.corner[0].x, it.corner[0].y};
        for (const SDL_FPoint& c : it.corner) {
            box.l = std::min(box.l, c.x);
            box.t = std::min(box.t, c.y);
            box.r = std::max(box.r, c.x);
            box.b = std::max(box.b, c.y);
        }
        if (it.clip >= 0) {
            const SDL_Rect& c = clips_[static_cast<size_t>(it.clip)];
            box.l = std::max(box.l, static_cast<float>(c.x));
            box.t = std::max(box.t, static_cast<float>(c.y));
            box.r = std::min(box.r, static_cast<float>(c.x + c.w));
            box.b = std::min(box.b, static_cast<float>(c.y + c.h));
        }
        box = {box.l - kMargin, box.t - kMargin, box.r + kMargin, box.b + kMargin};
        boxes_[i] = box;
        int join = -1;
        for (int b = static_cast<int>(batchTex_.size()) - 1; b >= 0; --b) {
            if (batchTex_[static_cast<size_t>(b)] == it.region.tex) {
                join = b;
                break;
            }
            bool blocked = false;
            if (overlap(box, batchBox_[static_cast<size_t>(b)]))
                for (size_t j = 0; j < i && !blocked; ++j) blocked = batchOf_[j] == b && overlap(box, boxes_[j]);
            if (blocked) break;
        }
        if (join < 0) {
            join = static_cast<int>(batchTex_.size());
            batchTex_.push_back(it.region.tex);
            batchBox_.push_back(box);
        }
        Box& u = batchBox_[static_cast<size_t>(join)];
        u = {std::min(u.l, box.l), std::min(u.t, box.t), std::max(u.r, box.r), std::max(u.b, box.b)};
        batchOf_[i] = join;
    }
}

namespace {

// A corner of a quad cut by a clip rectangle: where it is and where it reads its texture.
struct Corner {
    float x, y, u, v;
};

// The polygon inside one edge of the clip rectangle (Sutherland-Hodgman): a corner is kept where
// side(corner) >= 0, and where an edge crosses, the crossing is added with its texture coordinates
// interpolated (exact for the quad's affine mapping). n grows by at most one per cut.
template <class Side>
int cut(const Corner* in, int n, Corner* out, Side side) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out[m++] = a;
        if ((sa >= 0) != (sb >= 0)) {
            float t = sa / (sa - sb);
            out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
        }
    }
    return m;
}

}  // namespace

void Renderer::emit(const Item& it) {
    const ArtCache::Region& g = it.region;
    const SDL_Color col{255, 255, 255, it.alpha};
    const int base = static_cast<int>(verts_.size());
    if (it.clip < 0) {
        verts_.push_back({it.corner[0], col, {g.u0, g.v0}});
        verts_.push_back({it.corner[1], col, {g.u1, g.v0}});
        verts_.push_back({it.corner[2], col, {g.u1, g.v1}});
        verts_.push_back({it.corner[3], col, {g.u0, g.v1}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    // A scissor would end the batch: the quad is cut to the rectangle instead. The rectangle lies on
    // whole pixels, so the pixels drawn are the ones the scissor would have let through.
    const SDL_Rect& c = clips_[static_cast<size_t>(it.clip)];
    const float l = static_cast<float>(c.x), t = static_cast<float>(c.y);
    const float r = static_cast<float>(c.x + c.w), b = static_cast<float>(c.y + c.h);
    Corner a[8] = {{it.corner[0].x, it.corner[0].y, g.u0, g.v0},
                   {it.corner[1].x, it.corner[1].y, g.u1, g.v0},
                   {it.corner[2].x, it.corner[2].y, g.u1, g.v1},
                   {it.corner[3].x, it.corner[3].y, g.u0, g.v1}};
    Corner z[8];
    int n = cut(a, 4, z, [l](const Corner& p) { return p.x - l; });
    n = cut(z, n, a, [r](const Corner& p) { return r - p.x; });
    n = cut(a, n, z, [t](const Corner& p) { return p.y - t; });
    n = cut(z, n, a, [b](const Corner& p) { return b - p.y; });
    if (n < 3) return;
    for (int i = 0; i < n; ++i) verts_.push_back({{a[i].x, a[i].y}, col, {a[i].u, a[i].v}});
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void Renderer::flush(SDL_Texture* tex) {
    if (verts_.empty()) return;
    SDL_RenderGeometry(sdl_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.batches;
    verts_.clear();
    indices_.clear();
}

}  // namespace tvx
