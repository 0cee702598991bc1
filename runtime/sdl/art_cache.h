// Vector art as GPU textures: each ArtDef is rasterised at the pixel size it is drawn at, rounded up to
// a quarter-octave bucket so an animated scale reuses a few textures instead of rasterising every frame.
// Rasterising is the slow part (tens of milliseconds for a full-screen background), so it runs on worker
// threads, a big picture in strips (art_strips.h), and the frame thread only takes finished rasters
// between frames: a frame draws what is ready and never waits (a screenshot may ask to).
// Small and middle-sized rasters (and text, text_cache.h) share atlas pages: changing textures between
// quads is what costs most when drawing, so a screen draws in a call or two. Rasters not drawn lately
// are given back when the pages and textures held would pass the memory budget, and their room on the
// pages is filled again.
#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/sdl/atlas_shelves.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tvx {

struct ArtDef;
class RasterWorkers;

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
        bool opaque = false;  // every pixel of it fully opaque (known of the rasters too big for a page)
    };

    // The bucket art drawn at this largest world scale (design to device pixels) is rasterised at.
    int bucketFor(const ArtDef& art, double scale) const;
    // The cached raster (valid until the cache next changes: collect(), rasterise(), placing), or nullptr
    // when it is not ready (missing = true: not made or still rasterising) or cannot be drawn (false).
    // A raster found counts as drawn now for the budget.
    const Region* find(const ArtDef& art, int bucket, bool& missing);
    // Another bucket of the same art that is ready, nearest below the one asked for, else above; nullptr
    // when there is none. What a frame draws while the right size is still rasterising.
    const Region* standIn(const ArtDef& art, int bucket);
    // A ready raster of a neighbouring bucket that draws this scale about as well as its own would: the one
    // above (drawn at most 1.41 times smaller), or the one below when the scale passes it by no more than
    // kNearUpscale. A picture that sways across a bucket's edge (a bubble breathing, an item hopping) is so
    // drawn from the raster it has instead of having another made; nullptr when there is none.
    const Region* near(const ArtDef& art, int bucket, double scale);
    static constexpr double kNearUpscale = 1.05;
    // The float error of log2 must not push an exact bucket scale (1, 2, 0.5 ...) into the next one.
    static constexpr double kBucketSlack = 1e-6;
    static constexpr uint64_t kGatherStale = 300;  // ten seconds of frames
    // Whether a raster of the need is held or under way.
    bool heldOrMaking(const Need& n) const;
    // find(), rasterising on a miss and waiting for it.
    const Region* get(const ArtDef& art, double scale);

    // Rasterises what is not cached or under way yet, and waits for everything under way.
    void rasterise(const std::vector<Need>& needs);
    // Starts rasterising on the workers and returns at once: `urgent` for art a frame is missing now,
    // otherwise after it (what is planned: the screens still to come, what the screen shown shows later).
    // Rasters are taken in by collect(). Planned art counts as drawn in this frame, those made already
    // too: it is given back after what was drawn longer ago, never pinned past the budget.
    // `ahead`: art of the screens still to come, which is dropped rather than take the cache past its
    // budget (the shown screen's own art, planned or not, may pass it).
    void startRasterising(const std::vector<Need>& needs, bool urgent = true, bool ahead = false);
    // Brings the art a settled frame drew onto one page (the one holding most of it that can take the
    // rest, a big page before the small first one), so that a screen draws in as few calls as its
    // textures allow: what lies on other pages, or in textures of its own for want of room, and fits there
    // is rasterised again for it, behind everything else, and the old copy is given back as the new one
    // comes in. To make room that page gives back what was last drawn before the screen opened
    // (screenOpened()), or not for kGatherStale frames, and art made ahead and not drawn yet: what it holds
    // besides may be the screen's later pictures, planned as it opened. Later rasters go to that page
    // first. Returns how many rasters were asked for again.
    size_t gather(const std::vector<Need>& drawn);
    // A screen or an overlay opened in this frame (its art was planned): what only earlier frames drew
    // may give its room to the new screen's art when it is gathered.
    void screenOpened() { openedAt_ = clock_; }
    // The page the last gathered frame's art lies on (or will, once its moves come in); nullptr when
    // none was gathered since that page went. The frame's text is moved there.
    SDL_Texture* gatheredPage() const { return gatherHome_ ? gatherHome_->tex : nullptr; }
    // Takes in the rasters finished since the last call, uploading them when a renderer is attached.
    // Returns how many came in.
    size_t collect();
    // Waits for every raster under way and takes them in.
    void wait();
    // Waits only until these are in (or known not to draw): what one frame needs, not what is coming.
    void waitFor(const std::vector<Need>& needs);
    size_t pending() const { return inFlight_.size(); }
    // Ends the raster work for good, waiting for the tasks running and dropping the rest: before the
    // layout whose art they read goes.
    void stopRasterising();

    // A blank first atlas page for this renderer, or nullptr. Making one takes milliseconds on a software
    // OpenGL, so a thread that sets up drawing while the game loads makes it ahead of need; the cache takes
    // it with addPage while it has no page yet (nullptr is ignored, a page of another size is destroyed).
    static SDL_Texture* makePage(SDL_Renderer* r);
    void addPage(SDL_Texture* page);

    // Room on an atlas page for a picture that is not art (a text field's rendering), kept until released.
    struct Slot {
        Region region;
        void* page = nullptr;  // nullptr: the texture is the slot's own
        AtlasShelves::Box box;
        uint64_t generation = 0;
    };
    // s in SDL_PIXELFORMAT_ABGR8888 or ARGB8888; false when it cannot be drawn at all.
    bool placeSurface(SDL_Surface* s, Slot& out);
    void release(Slot& slot);
    // Whether a w x h picture (its border not included) would fit on page, once art not drawn for
    // kGatherStale frames is given back there; that art is given back.
    bool makeRoomOn(SDL_Texture* page, int w, int h);
    // s placed on that page only, in the place of `slot`, which is released; false (slot kept) when the
    // page has no room for it even so.
    bool moveSlotTo(SDL_Surface* s, Slot& slot, SDL_Texture* page);
    // Whether a picture of this box (a slot's, or a raster's in a texture of its own) is small enough
    // for a page.
    static bool fitsAPage(const AtlasShelves::Box& b);
    // False once clear() has taken the slot's page away: its picture must be placed again.
    bool holds(const Slot& slot) const { return !slot.page || slot.generation == generation_; }

    // Each raster's edge pixels are repeated this far around it on a page, so smooth sampling at its border
    // reads its own colours, as it would from a texture of its own, never a neighbour's.
    static constexpr int kPagePad = 2;

    // Buckets: scale 2^(b/4) for bucket b; a scale maps to the smallest bucket at or above it.
    static int bucketOf(double scale);
    static double bucketScale(int bucket);

    // The bytes of pages and textures the cache may hold before it gives back rasters drawn in neither
    // this frame nor the one before (what is on screen stays, even past the budget); 0 holds everything.
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Bytes of textures held now: whole pages and the rasters with a texture of their own.
    size_t bytesHeld() const;
    // A new frame: what is found from now on counts as drawn in it. Given the game's frames run so far,
    // the frames that passed undrawn count too, so that what a backend drawing only now and then drew last
    // is as old as it is, not one frame old.
    void beginFrame(uint64_t framesRun = 0) {
        previous_ = clock_;
        clock_ = std::max(clock_ + 1, framesRun + 1);
    }
    // Gives back what the budget has no room for, least lately drawn first; never what is on screen.
    // Called after drawing.
    void trim();

    // The bytes a raster of this need takes.
    size_t bytesOf(const Need& n) const;
    // Largest side of a rasterised picture, in pixels; bigger requests are rasterised at this size.
    int maxSide() const { return maxSide_; }
    size_t textureCount() const { return pages_.size() + ownTextures_; }
    size_t pageCount() const { return pages_.size(); }
    size_t rasterisations() const { return rasterisations_; }
    // Rasters taken in so far, gathered copies not counted: what may have come to lie apart.
    size_t arrivals() const { return arrivals_; }
    size_t evictions() const { return evictions_; }
    void clear();

private:
    struct Page {
        SDL_Texture* tex;
        AtlasShelves shelves;
        int residents = 0;
        uint64_t freed = 0;  // boxes given back so far: room may have come since a move found none
    };
    struct Raster {
        int bucket;
        Region region;         // tex == nullptr until uploaded
        SDL_Surface* surface;  // made, waiting for a renderer to upload it
        Page* page = nullptr;  // nullptr: a texture of its own (too big for the atlas) or none yet
        AtlasShelves::Box box;
        uint64_t lastUse = 0;
        // Made for a screen still to come and not drawn since: it gives way to the shown screen's art
        // before the budget is passed, and is made again when its screen opens.
        bool ahead = false;
        bool opaque = false;  // see Region::opaque
    };
    struct Entry {
        std::vector<Raster> rasters;  // few per art: kept small and scanned
        bool failed = false;
    };
    struct Job;
    struct JobTask;

    // home: rasterise again for that page, though the art is held elsewhere (gather).
    void collectJobs(const std::vector<Need>& needs, bool urgent, SDL_Texture* home = nullptr, bool ahead = false);
    // A gathered raster onto its page, in the place of the copy it replaces; false when there is no room.
    bool uploadHome(Entry& e, SDL_Surface* s, const Need& need, SDL_Texture* home);
    // A move onto a page that found no room there: not asked for again while nothing on that page was
    // given back, no screen opened and what it holds has not aged past kGatherStale, so that frames
    // gathered one after another do not rasterise the same picture again and again for nothing.
    struct NoRoom {
        Need need;
        SDL_Texture* home;
        uint64_t freed, openedAt, at;
    };
    bool foundNoRoom(const Need& n, const Page& home) const;
    // Whether a record no longer holds a move back (the time or the screen it was of has passed).
    bool expired(const NoRoom& r) const { return r.openedAt != openedAt_ || clock_ >= r.at + kGatherStale; }
    Page* pageOf(const SDL_Texture* tex) const;
    long roomOn(const Page& p) const;
    // The room on p once what evictOne(&p, false, before, true) gives back is gone.
    long freeableOn(const Page& p, uint64_t before) const;
    void pushTasks(const std::shared_ptr<Job>& job, bool urgent);
    // A job made before and idle now (none of its tasks waiting or running), else a new one.
    std::shared_ptr<Job> idleJob();
    void planStrips(Job& job, unsigned threads);
    // Strip k of a big picture, made, into the whole raster; the last one ends the job.
    static void joinStrip(Job& job, size_t k);
    static void finishStrips(Job& job);
    static void rasteriseJob(Job& job);
    // One queued task of a job: the whole picture or one strip of it.
    static void runTask(JobTask& t);
    static void noteOpaque(Job& job);
    void finished(Job* job);
    // A raster's pixels are made on a worker and freed here once uploaded: the allocator keeps the room in the
    // worker's heap until told otherwise. Given back on a worker, behind the rasters, after arrivals.
    void giveBackFreedMemory();
    // A raster onto a page or into a texture of its own. The shown screen's art may pass the budget
    // (`mayPass`); the art of screens to come that finds no room within it is dropped, to be made again
    // when needed.
    void upload(const ArtDef& art, Entry& e, Raster& r, bool mayPass);
    // Whether a raster of this size goes on a page, and the room it takes there, its border included.
    static bool onAPage(const SDL_Surface* s);
    static long pageArea(const SDL_Surface* s);
    // Where rasters coming in together, of this many pixels on pages, go: sets lastPage_ or freshPage_.
    void choosePage(long area);
    // A box on a page for w x h (border included): an existing page's free room, then room made by giving
    // back rasters not drawn this frame (and, for the shown screen's art, `shown`, those made ahead and
    // not drawn yet), then a new page while the budget allows (and `mayAddPage`); nullptr when there is
    // none. A page is never made past the budget: a raster with no room goes into a texture of its own,
    // its own size rather than a page's, and gathering brings it onto its screen's page once there is
    // room.
    Page* placeBox(int w, int h, AtlasShelves::Box& box, bool shown = true, bool mayAddPage = true);
    bool copyToPage(SDL_Surface* s, Page& page, const AtlasShelves::Box& box, Region& out);
    // Gives back the least lately drawn raster (not of the current frame) from `only`, or anywhere when
    // it is nullptr, or only one with a texture of its own, of those last drawn before frame `before`;
    // false when there is none. `aheadToo`: a raster made ahead and not drawn yet may go however recent.
    bool evictOne(Page* only, bool ownTexturesOnly, uint64_t before = UINT64_MAX, bool aheadToo = false);
    bool evictable(const Raster& r, uint64_t before, bool aheadToo) const {
        return (aheadToo && r.ahead) || (r.lastUse < previous_ && r.lastUse < before);
    }
    void releaseBox(Page* page, const AtlasShelves::Box& box);
    void freeRaster(Raster& r);
    // The side of the first page or of the later ones, within what the renderer can hold.
    static int pageSide(SDL_Renderer* r, bool first);
    static SDL_Texture* newPage(SDL_Renderer* r, int side);
    void fail(const ArtDef& art, Entry& e, const std::string& why);

    SDL_Renderer* renderer_;
    DebugFn debug_;
    int maxSide_ = 4096;
    size_t rasterisations_ = 0, evictions_ = 0, arrivals_ = 0;
    size_t budget_ = 0;
    uint64_t clock_ = 1;
    // The frame begun before this one: what it drew stays while this one is drawn, however many frames
    // ran between them.
    uint64_t previous_ = 0;
    uint64_t openedAt_ = 0;  // see screenOpened()
    // Rasters last drawn before this frame may be given back to gather a screen's art.
    uint64_t gatherStale() const { return std::max(openedAt_, clock_ > kGatherStale ? clock_ - kGatherStale : 0); }
    uint64_t generation_ = 1;  // slots of an earlier generation were on pages clear() destroyed
    size_t ownTextures_ = 0, ownBytes_ = 0;
    std::unordered_map<const ArtDef*, Entry> entries_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::pair<Page*, long>> gatherArea_;  // gather(): drawn area by page
    std::vector<std::pair<uint64_t, Page*>> placeStale_;  // placeBox(): pages by when they were last drawn
    std::vector<Need> gatherMoves_;                   // gather(): what is made again for the page kept
    std::vector<Need> gatherDrawn_;                   // gather(): the drawn needs, at the buckets drawn
    std::vector<NoRoom> gatherNoRoom_;                // see foundNoRoom()
    Page* gatherHome_ = nullptr;  // see gatheredPage()
    Page* lastPage_ = nullptr;  // where the last raster went: the next of the same screen goes there too
    bool freshPage_ = false;    // the rasters coming in go onto a new page: batchPage_, once it is made
    Page* batchPage_ = nullptr;
    // Jobs given to the workers and not yet collected, by art and bucket; finished ones wait in done_.
    std::vector<std::shared_ptr<Job>> inFlight_;
    std::mutex doneMu_;
    std::condition_variable doneCv_;
    std::vector<Job*> done_;
    // collect()'s own lists, kept between calls: taking rasters in takes no heap memory once they have grown.
    std::vector<Job*> collecting_;
    std::vector<std::shared_ptr<Job>> collected_;
    std::vector<std::shared_ptr<Job>> freshJobs_;  // collectJobs()'s list, kept as collect()'s are
    std::vector<std::shared_ptr<Job>> jobPool_;    // jobs taken in, kept to be made again (idleJob)
    std::atomic<bool> trimQueued_{false};  // see giveBackFreedMemory()
    std::unique_ptr<RasterWorkers> workers_;
};

}  // namespace tvx
