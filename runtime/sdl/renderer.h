// Draws the display list as textured quads through SDL_RenderGeometry: visible objects only, alpha
// multiplied down the tree, full 2D transforms. A frame first lists its quads and starts rasterising the
// art that is new on the workers; it draws what is ready (art still rasterising in another size of it
// that is, or not at all for that frame) and never waits, unless a screenshot asks it to. Clipped
// containers cut their quads on the CPU rather than with a scissor, and a quad joins an earlier call of its
// texture when nothing it overlaps is drawn between, so art and text (on the same atlas pages) go out in
// about a call per texture, whatever clips them.
// Buffers are reused, so a steady frame allocates nothing.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/art_plan.h"
#include "runtime/geometry.h"
#include "runtime/sdl/art_cache.h"
#include "runtime/sdl/text_cache.h"

namespace tvx {

class Bitmap;
class DisplayObject;
class Stage;
class TextField;

// SDL's OpenGL renderer for the window, falling back to any other and, last, to the software one
// (reported through debug: it draws rotated art slowly and unsmoothed). nullptr with SDL's error.
SDL_Renderer* createGameRenderer(SDL_Window* window, const DebugFn& debug);

// Draws one small blended, textured quad off screen the way frames are drawn, and waits for it. A software
// OpenGL (Mesa's llvmpipe) compiles the shaders of a kind of draw at its first use: done ahead, on a
// thread that sets up drawing while the game loads, that work stays off the first frame.
void warmUpRenderer(SDL_Renderer* r);

class Renderer {
public:
    // r may be nullptr until attach(); only prefetch() works before.
    Renderer(SDL_Renderer* r, const std::string& assetsDir, DebugFn debug);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void attach(SDL_Renderer* r);

    // Starts rasterising, in the background, the art the stage shows now: called before the renderer
    // exists, it overlaps the slow start of the GPU with the slow first rasterising.
    void prefetch(Stage& stage);

    // Draws the stage into the renderer's current target and viewport, stage pixel (0, 0) at the
    // viewport's corner, scaled by the view scale. Neither clears nor presents. With waitForArt every picture
    // is drawn finished, waiting for its raster (screenshots and pixel tests); frames leave it false.
    void draw(Stage& stage, bool waitForArt = false);
    // Between frames a backend does not draw: finished rasters taken in and the budget held, as a frame
    // drawn would, the frames passed undrawn counting as time.
    void takeInArt(const Stage& stage);
    // Waits for the art under way (what was asked for so far, upcoming screens included) and takes it in.
    void waitForArt() { art_.wait(); }

    // The raster memory budget for this device size when the game sets none: the pages and textures of
    // a screen or two with what its neighbours on the route need.
    static size_t defaultArtBudget(int stageWidth, int stageHeight);

    // How many output pixels a stage pixel covers in each direction (the window fitting the stage to its
    // shape); 1, 1 draws the stage at its own size. Art rasterises for the scale it is drawn at.
    void setViewScale(double scaleX, double scaleY) { view_ = Matrix{scaleX, 0, 0, scaleY, 0, 0}; }
    const Matrix& view() const { return view_; }

    SDL_Renderer* sdl() const { return sdl_; }
    ArtCache& art() { return art_; }
    TextCache& text() { return text_; }

    struct Stats {
        int quads = 0;    // drawn in the last frame
        int batches = 0;  // SDL_RenderGeometry calls in the last frame
        int waiting = 0;  // pictures whose raster was not ready: drawn in another size, or not at all
    };
    const Stats& stats() const { return stats_; }

private:
    // One quad to draw; art that still needs rasterising has no texture until it is done.
    struct Item {
        ArtCache::Region region;
        const ArtDef* art;
        int bucket;
        SDL_FPoint corner[4];
        Uint8 alpha;
        int clip;      // index into clips_, -1 for none
        bool waiting;  // its raster was not ready: region is a stand-in or empty
        TextField* text;  // the field whose rendering it draws, or nullptr
    };
    void visit(DisplayObject& o, const Matrix& parent, double alpha);
    // scale: the largest world scale of the quad, for art.
    void list(const ArtCache::Region& given, const ArtDef* art, int bucket, double scale, const Matrix& m, float x,
              float y, float w, float h, double alpha, TextField* text = nullptr);
    void flush(SDL_Texture* tex);
    // Which batch each item goes out in (batchOf_), in drawing order of the batches (batchTex_).
    void formBatches();
    void dropCovered();
    // The item's quad into verts_ and indices_, cut to its clip rectangle.
    void emit(const Item& it);
    // Starts rasterising the upcoming art the game set on the stage, behind what frames are missing.
    void takeUpcoming(Stage& stage);
    // Asks for the plan's art while its bytes (those held already only with countHeld) stay within share.
    // `ahead` for the screens to come.
    void takePlan(std::vector<ArtPlan::Use>& plan, size_t share, bool countHeld, bool ahead);
    // Makes the stage box of a clipped container's rectangle (within the clip in force) the clip in
    // force; false when nothing of it shows.
    bool enterClip(const Rect& r, const Matrix& m);
    // A bitmap's pixels as a texture, kept in its renderCache until its version changes.
    SDL_Texture* bitmapTexture(Bitmap& b);

    SDL_Renderer* sdl_;
    ArtCache art_;
    TextCache text_;
    DebugFn debug_;
    std::shared_ptr<bool> alive_;  // cleared when the renderer goes: cached textures then leave SDL alone
    bool prefetching_ = false;
    bool drawnSincePoll_ = false;  // a frame was drawn since takeInArt() last ran
    size_t gatheredAt_ = 0;  // ArtCache::arrivals() when the art drawn was last gathered onto one page
    size_t textGatheredAt_ = 0;  // TextCache::renders() then
    bool waitingForArt_ = false;  // this frame draws every picture at its own size (a screenshot)
    Matrix view_;                 // stage to output pixels
    double cullW_ = 0, cullH_ = 0;
    // The stage rectangles of clipped containers met in this frame; clip_ is the one in force.
    std::vector<SDL_Rect> clips_;
    int clip_ = -1;
    std::vector<Item> items_;
    std::vector<ArtCache::Need> needs_;
    struct Box {
        float l, t, r, b;
    };
    std::vector<Box> boxes_, batchBox_;  // each item's and each batch's stage box
    std::vector<int> batchOf_;
    std::vector<SDL_Texture*> batchTex_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    Stats stats_;
};

}  // namespace tvx
