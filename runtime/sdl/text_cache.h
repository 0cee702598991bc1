// Text fields through SDL2_ttf: fonts by name from the asset folder, an outline drawn under the fill,
// lines aligned in the field's box. A rendering lies on the art cache's atlas pages, so text draws in the
// same call as the art around it; it is kept in the field's renderCache (its room on the page goes with
// the field) and redone only when the text or style changes or the drawn scale moves away from it, or
// to join its screen's art on the page that art was gathered onto.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "runtime/sdl/art_cache.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace tvx {

class TextField;
struct TextStyle;

class TextCache {
public:
    // Where a field's texture goes, in the field's own coordinates.
    struct Rendered {
        ArtCache::Region region;
        float x = 0, y = 0, w = 0, h = 0;
    };

    // The renderings go onto art's pages: art outlives this cache.
    TextCache(SDL_Renderer* r, ArtCache& art, std::string assetsDir, DebugFn debug);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // r may be nullptr at construction; get() draws nothing until a renderer is attached.
    void attach(SDL_Renderer* r) { renderer_ = r; }

    // The field drawn with the given largest world scale; nullptr when it draws nothing (empty text,
    // a font that does not load: reported once).
    const Rendered* get(TextField& field, double scale);
    // Renders the field now, before a renderer is attached (while the game loads, for its first frame):
    // get() then only places it.
    void prepare(TextField& field, double scale);

    // The field's rendering made again onto that atlas page (the page its screen's art was gathered onto),
    // its room where it lay given back; false when it stays where it is (already there, not rendered
    // lately, no room there).
    bool moveTo(TextField& field, SDL_Texture* page);

    size_t renders() const { return renders_; }

    // A rendering is reused while the drawn scale stays within this ratio of the rendered scale: a
    // scale animation re-renders a few times, not every frame, and still ends sharp.
    static constexpr double kScaleTolerance = 1.04;

private:
    struct Entry;
    Entry* entryOf(TextField& field);
    bool ours(const Entry* e) const;
    // Whether a rendering at `rendered` scale draws `scale` (kScaleTolerance).
    static bool nearScale(double scale, double rendered);
    // The text as an ARGB surface in device pixels at scale; caller frees. nullptr when nothing shows.
    SDL_Surface* renderSurface(const std::string& text, const TextStyle& style, double scale);
    TTF_Font* font(const std::string& name, int px, int outline);
    // The font file's bytes, read once; nullptr with the reason when it cannot be read.
    const std::string* fontFile(const std::string& name, std::string& why);
    void closeFonts();

    static constexpr size_t kMaxFonts = 32;
    static constexpr int64_t kMaxFontBytes = 64 << 20;

    SDL_Renderer* renderer_;
    ArtCache& art_;
    std::string assetsDir_;
    DebugFn debug_;
    std::shared_ptr<bool> alive_;  // cleared in the destructor: cached renderings then leave the pages alone
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;  // (name, pixel size, outline)
    std::map<std::string, std::string> fontFiles_;
    std::set<std::string> badFonts_;
    bool ttfReady_ = false;
    size_t renders_ = 0;
};

}  // namespace tvx
