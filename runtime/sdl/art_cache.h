// Vector art as GPU textures: each ArtDef is rasterised at the pixel size it is drawn at, rounded up to
// a quarter-octave bucket so an animated scale reuses a few textures instead of rasterising every frame.
// Rasterising is the slow part (tens of milliseconds for a full-screen background), so pictures needed
// together are rasterised in parallel, a big one in strips on several threads (art_strips.h), and may be
// started before the renderer exists, while it starts.
// Small and middle-sized rasters share atlas pages: changing textures between quads is what costs most
// when drawing, so a scene of many pictures draws in a few calls.
#pragma once
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tvx {

struct ArtDef;

using DebugFn = std::function<void(const std::string&)>;

class ArtCache {
public:
    // renderer may be nullptr until attach(): rasters are then kept as surfaces.
    ArtCache(SDL_Renderer* r, DebugFn debug);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    void attach(SDL_Renderer* r);

    struct Need {
        const ArtDef* art;
        int bucket;
        bool operator==(const Need&) const = default;
    };

    // Where a raster lies: its texture and the part of it, in texture coordinates 0..1.
    struct Region {
        SDL_Texture* tex = nullptr;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    // The bucket art drawn at this largest world scale (design to device pixels) is rasterised at.
    int bucketFor(const ArtDef& art, double scale) const;
    // The cached raster (valid until the next rasterising), or nullptr when it has not been rasterised
    // yet (missing = true) or cannot be drawn (missing = false).
    const Region* find(const ArtDef& art, int bucket, bool& missing);
    // find(), rasterising on a miss.
    const Region* get(const ArtDef& art, double scale);

    // Rasterises what is not cached yet, in parallel, and waits for it.
    void rasterise(const std::vector<Need>& needs);
    // The same in the background: returns at once; the next find() or rasterise() waits for it.
    void startRasterising(const std::vector<Need>& needs);

    // A blank first atlas page for this renderer, or nullptr. Making one takes milliseconds on a software
    // OpenGL, so a thread that sets up drawing while the game loads makes it ahead of need; the cache takes
    // it with addPage while it has no page yet (nullptr is ignored, a page of another size is destroyed).
    static SDL_Texture* makePage(SDL_Renderer* r);
    void addPage(SDL_Texture* page);

    // Buckets: scale 2^(b/4) for bucket b; a scale maps to the smallest bucket at or above it.
    static int bucketOf(double scale);
    static double bucketScale(int bucket);

    // Largest side of a rasterised picture, in pixels; bigger requests are rasterised at this size.
    int maxSide() const { return maxSide_; }
    size_t textureCount() const { return pages_.size() + ownTextures_; }
    size_t rasterisations() const { return rasterisations_; }
    void clear();

private:
    struct Raster {
        int bucket;
        Region region;         // tex == nullptr until uploaded
        SDL_Surface* surface;  // made, waiting for a renderer to upload it
        bool ownTexture;       // too big for the atlas
    };
    struct Shelf {
        int y, h, x;  // next free x
    };
    struct Page {
        SDL_Texture* tex;
        int side;
        std::vector<Shelf> shelves;
        int top = 0;  // first row below the shelves
    };
    struct Entry {
        std::vector<Raster> rasters;  // few per art: kept small and scanned
        bool failed = false;
    };
    // A big picture is rasterised in strips, each on its own thread, and joined when all are done.
    struct Strip {
        int row = 0, rows = 0;
        std::string svg;
        SDL_Surface* out = nullptr;
    };
    struct Job {
        Need need{};
        int w = 0, h = 0;
        SDL_Surface* out = nullptr;
        std::string error;
        int fitW = 0, fitH = 0;  // the raster's size, when it is cut into strips
        std::vector<Strip> strips;
    };
    void collectJobs(const std::vector<Need>& needs);
    void planStrips(Job& job, unsigned threads);
    void runJobs(bool wait);
    void finishJobs();
    static void joinStrips(Job& job);
    void upload(const ArtDef& art, Entry& e, Raster& r);
    bool placeInAtlas(SDL_Surface* s, Region& out);
    // The side of the first page or of the later ones, within what the renderer can hold.
    static int pageSide(SDL_Renderer* r, bool first);
    static SDL_Texture* newPage(SDL_Renderer* r, int side);
    void fail(const ArtDef& art, Entry& e, const std::string& why);
    static void rasteriseJob(Job& job);

    SDL_Renderer* renderer_;
    DebugFn debug_;
    int maxSide_ = 4096;
    size_t rasterisations_ = 0;
    std::unordered_map<const ArtDef*, Entry> entries_;
    std::vector<Page> pages_;
    size_t ownTextures_ = 0;
    std::vector<Job> jobs_;
    // What the workers run: a job whole (strip -1) or one strip of it.
    struct Task {
        size_t job;
        int strip;
    };
    std::vector<Task> tasks_;
    std::vector<std::thread> workers_;  // running tasks_ when not empty
};

}  // namespace tvx
