/*
 * Renders text fields with SDL_ttf into surfaces and places those through the ArtCache, so text is
 * drawn as textured regions just as art is. get() reuses the entry in a field's renderCache while
 * its version, scale and slot still hold; otherwise it takes the surface prepare() made ahead, or
 * renders one, then places it and works out where it lies in the field. moveTo() renders the same
 * text again for another page. Entries can outlive the cache, so each shares a token with it that
 * the destructor clears.
 */
#include "runtime/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/options.h"
#include "runtime/picture.h"

namespace tvx {

// What a field keeps in its renderCache.
struct TextCache::Entry {
    const TextCache* owner = nullptr;
    // The cache's token: once it reads false, owner dangles and must not be followed.
    std::shared_ptr<bool> alive;
    unsigned version = 0;
    // 0 until get() first runs, which get() never takes for a match.
    double scale = 0;
    Rendered r;
    ArtCache::Slot slot;
    // Rendered ahead (prepare()), not placed yet: its field's version and scale.
    SDL_Surface* made = nullptr;
    unsigned madeVersion = 0;
    double madeScale = 0;
    ~Entry() {
        // The token is read without a null check, so whoever makes an entry sets owner and alive
        // first, as entryOf() does. The slot goes back only to a living cache, while the surface
        // is the entry's own and is freed either way.
        if (*alive) owner->art_.release(slot);
        if (made) SDL_FreeSurface(made);
    }
};

namespace {

// Font names come from layout files: only plain names may become part of a path.
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    // Neither a dot nor a slash passes, so a name like ../x never reaches fontFile().
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Takes 0xRRGGBB: 0xFF8000 gives 255, 128, 0, as each cast keeps the low byte only.
SDL_Color colorOf(unsigned rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// Straight-alpha "over": SDL's own blend would darken the soft edges of glyphs drawn onto a clear surface.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sp = s[x], dp = d[tx];
            unsigned sa = sp >> 24, da = dp >> 24;
            if (sa == 0) continue;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // White at alpha 128 over opaque black: keep = 255 * 127 / 255 = 127, oa = 255, and
            // each channel is 255 * 128 / 255 = 128. oa is never 0, since clear source pixels were
            // skipped above.
            unsigned keep = da * (255 - sa) / 255;  // destination's share
            unsigned oa = sa + keep;
            auto mix = [&](int shift) {
                unsigned sc = (sp >> shift) & 255, dc = (dp >> shift) & 255;
                return ((sc * sa + dc * keep) / oa) << shift;
            };
            d[tx] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

// Outline thickness in device pixels; 0 for none.
int outlinePixels(const TextStyle& st, double scale) {
    if (!st.outline || !(st.outlineWidth > 0)) return 0;
    // At least one pixel, so a thin outline survives small scales: width 0.3 at scale 1 rounds to
    // 0 and is raised to 1.
    return std::clamp(static_cast<int>(std::lround(st.outlineWidth * scale)), 1, 256);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* r, ArtCache& art, std::string assetsDir, DebugFn debug)
    : renderer_(r),
      art_(art),
      assetsDir_(std::move(assetsDir)),
      debug_(std::move(debug)),
      alive_(std::make_shared<bool>(true)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_ && debug_) debug_(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
    *alive_ = false;
    // Fonts must be closed before TTF_Quit(), and while fontFiles_, whose bytes they read, still
    // exists.
    closeFonts();
    if (ttfReady_) TTF_Quit();
}

// The game's own assets come first, then those beside the executable. A failure is not remembered
// here but by font(), and why keeps the reason of the last path tried.
const std::string* TextCache::fontFile(const std::string& name, std::string& why) {
    auto it = fontFiles_.find(name);
    if (it != fontFiles_.end()) return &it->second;
    for (const std::string& path :
         {assetsDir_ + "/fonts/" + name + ".ttf", executableDir() + "/assets/fonts/" + name + ".ttf"}) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) {
            why = path + ": " + SDL_GetError();
            continue;
        }
        Sint64 size = SDL_RWsize(rw);
        std::string bytes;
        // SDL_RWsize() gives a negative number when the size is unknown; that, an empty file and
        // an oversized one all leave bytes empty, as a short read does, and the next path is
        // tried.
        if (size > 0 && size <= kMaxFontBytes) {
            bytes.resize(static_cast<size_t>(size));
            if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
        }
        SDL_RWclose(rw);
        if (bytes.empty()) {
            why = path + ": unreadable or not a sensible size";
            continue;
        }
        return &fontFiles_.emplace(name, std::move(bytes)).first->second;
    }
    return nullptr;
}

TTF_Font* TextCache::font(const std::string& name, int px, int outline) {
    if (!ttfReady_ || badFonts_.count(name)) return nullptr;
    // The outline is a setting of the TTF_Font itself, so the outlined face and the plain one of
    // the same size are two fonts.
    auto key = std::make_tuple(name, px, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    std::string why = "not a plain font name";
    const std::string* file = plainName(name) ? fontFile(name, why) : nullptr;
    if (file) {
        // The bytes stay in fontFiles_ for as long as any font made from them.
        f = TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, px);
        if (!f) why = TTF_GetError();
    }
    if (!f) {
        // One failure bars the name at every size and outline, so files are not searched again for
        // each field and the message appears once per name.
        badFonts_.insert(name);
        if (debug_) debug_("font '" + name + "' does not load (" + why + "): its text is not drawn");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_.emplace(key, f);
    return f;
}

// Pointers font() returned earlier are dead after this. The file bytes stay, so opening a size
// again reads no file.
void TextCache::closeFonts() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

// The caller owns the surface. nullptr means there is nothing to draw or something failed; the two
// are not told apart.
SDL_Surface* TextCache::renderSurface(const std::string& text, const TextStyle& style, double scale) {
    if (text.empty() || !(scale > 0) || !(style.size > 0)) return nullptr;
    int px = std::clamp(static_cast<int>(std::lround(style.size * scale)), 1, 2048);
    int o = outlinePixels(style, scale);
    // Every size a scale animation passes through opens a font: let them go now and then. Only here,
    // before this rendering takes any, so no font in use is closed.
    if (fonts_.size() > kMaxFonts) closeFonts();
    TTF_Font* fill = font(style.font, px, 0);
    TTF_Font* edge = o ? font(style.font, px, o) : nullptr;
    if (!fill || (o && !edge)) return nullptr;

    std::vector<std::string> lines;
    // Empty lines are kept, as they take up height: "a\n" gives "a" and an empty second line.
    for (size_t start = 0;;) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    std::vector<int> widths;
    int w = 0;
    for (auto& line : lines) {
        int lw = 0, lh = 0;
        // A line that cannot be measured counts as empty: it is not drawn but keeps its row.
        if (!line.empty() && TTF_SizeUTF8(fill, line.c_str(), &lw, &lh) != 0) lw = 0;
        widths.push_back(lw);
        w = std::max(w, lw);
    }
    if (w == 0) return nullptr;
    int skip = TTF_FontLineSkip(fill);
    // Three lines with a skip of 30, a font height of 28 and an outline of 2 make 60 + 28 + 4 = 92
    // pixels.
    int h = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(fill) + 2 * o;
    w += 2 * o;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;

    for (size_t i = 0; i < lines.size(); ++i) {
        if (widths[i] == 0) continue;
        // The room left beside this line within the widest one, without the outline's margins; the
        // widest line has 0.
        int spare = w - 2 * o - widths[i];
        int lx = style.align == TextStyle::Align::Left     ? 0
                 : style.align == TextStyle::Align::Center ? spare / 2
                                                           : spare;
        int ly = skip * static_cast<int>(i);
        const char* s = lines[i].c_str();
        // The outline goes first so that the fill covers its inner part. Its glyphs reach o pixels
        // further out on each side, which is why the fill is shifted by o both ways.
        if (edge) {
            if (SDL_Surface* e = TTF_RenderUTF8_Blended(edge, s, colorOf(*style.outline))) {
                blendOver(out, e, lx, ly);
                SDL_FreeSurface(e);
            }
        }
        if (SDL_Surface* f = TTF_RenderUTF8_Blended(fill, s, colorOf(style.color))) {
            blendOver(out, f, lx + o, ly + o);
            SDL_FreeSurface(f);
        }
    }
    ++renders_;
    return out;
}

// A cache made later at the same address (a renderer made again) is not the one an entry was made by:
// its pages are others. The cache's own token tells them apart.
bool TextCache::ours(const Entry* e) const { return e && e->owner == this && e->alive == alive_; }

bool TextCache::nearScale(double scale, double rendered) {
    // The tolerance works both ways: with a factor k, text rendered at scale 2 serves scales from
    // 2 / k to 2 * k.
    return scale <= rendered * kScaleTolerance && scale * kScaleTolerance >= rendered;
}

TextCache::Entry* TextCache::entryOf(TextField& field) {
    auto* e = static_cast<Entry*>(field.renderCache.get());
    if (!ours(e)) {
        auto fresh = std::make_shared<Entry>();
        fresh->owner = this;
        fresh->alive = alive_;
        e = fresh.get();
        // Replacing an entry of another cache destroys it if nothing else holds it, which returns
        // its slot to that cache if it still lives. The raw pointer stays good because the field
        // now owns the new entry.
        field.renderCache = std::move(fresh);
    }
    return e;
}

// Needs no renderer, as it only makes a surface; placing that is left to get().
void TextCache::prepare(TextField& field, double scale) {
    if (!ttfReady_ || field.text().empty()) return;
    Entry* e = entryOf(field);
    // A field that already has a texture is left to get(), and a surface that still matches is
    // kept.
    if (e->slot.region.tex || (e->made && e->madeVersion == field.version() && nearScale(scale, e->madeScale))) return;
    if (e->made) SDL_FreeSurface(e->made);
    e->made = renderSurface(field.text(), field.style(), scale);
    e->madeVersion = field.version();
    e->madeScale = scale;
}

const TextCache::Rendered* TextCache::get(TextField& field, double scale) {
    if (!renderer_) return nullptr;
    auto* e = static_cast<Entry*>(field.renderCache.get());
    // A matching entry without a texture answers nullptr at once, so text that failed is not
    // rendered again every frame.
    if (ours(e) && e->version == field.version() && art_.holds(e->slot) && e->scale > 0 &&
        nearScale(scale, e->scale))
        return e->r.region.tex ? &e->r : nullptr;
    e = entryOf(field);
    art_.release(e->slot);
    e->r = {};
    e->version = field.version();
    // What was rendered ahead, while the game loaded, if it is of this text at about this scale.
    SDL_Surface* surf = nullptr;
    if (e->made && e->madeVersion == field.version() && nearScale(scale, e->madeScale)) {
        surf = e->made;
        // The sizes below divide by the scale the surface was really rendered at: 200 pixels made
        // at 2 are 100 units, but would come out as about 95 if divided by a requested 2.1.
        scale = e->madeScale;
    } else if (e->made) {
        SDL_FreeSurface(e->made);
    }
    // surf has taken the surface over or it has been freed; a pointer left here would be freed
    // again by ~Entry().
    e->made = nullptr;
    e->scale = scale;

    const TextStyle& st = field.style();
    if (!surf) surf = renderSurface(field.text(), st, scale);
    if (!surf) return nullptr;
    if (art_.placeSurface(surf, e->slot)) {
        e->r.region = e->slot.region;
        double o = outlinePixels(st, scale);
        float w = static_cast<float>(surf->w / scale), h = static_cast<float>(surf->h / scale);
        float inset = static_cast<float>(o / scale);  // the outline stands out of the text's own box
        e->r.w = w;
        e->r.h = h;
        // The text's own box is aligned, not the outline. In a field 200 wide, with w = 110 and an
        // inset of 5, x is -5 on the left, 45 centred and 95 on the right, where the text itself
        // ends at 95 + 110 - 5 = 200.
        e->r.x = st.align == TextStyle::Align::Left     ? -inset
                 : st.align == TextStyle::Align::Center ? static_cast<float>((st.width - w) / 2)
                                                        : static_cast<float>(st.width - w + inset);
        e->r.y = static_cast<float>((st.height - h) / 2);
    }
    SDL_FreeSurface(surf);
    return e->r.region.tex ? &e->r : nullptr;
}

bool TextCache::moveTo(TextField& field, SDL_Texture* page) {
    auto* e = static_cast<Entry*>(field.renderCache.get());
    // Only a current rendering is moved: changed text is left for get() to render, and text
    // already on that page stays put.
    if (!renderer_ || !page || !ours(e) || e->version != field.version() ||
        (!e->slot.page && !ArtCache::fitsAPage(e->slot.box)) ||
        !art_.holds(e->slot) || e->slot.region.tex == page)
        return false;
    // The same text at the same scale comes out the same size: room is made before rendering it again.
    const int pad = ArtCache::kPagePad;
    // The slot's box includes the padding on both sides, while makeRoomOn() is given the size of
    // the bare picture.
    if (!art_.makeRoomOn(page, e->slot.box.w - 2 * pad, e->slot.box.h - 2 * pad)) return false;
    SDL_Surface* surf = renderSurface(field.text(), field.style(), e->scale);
    if (!surf) return false;
    bool moved = art_.moveSlotTo(surf, e->slot, page);
    SDL_FreeSurface(surf);
    // Size and offsets in r still hold, since the text was rendered at the same scale; only the
    // region changes.
    if (moved) e->r.region = e->slot.region;
    return moved;
}

}  // namespace tvx
