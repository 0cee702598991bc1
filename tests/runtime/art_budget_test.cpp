// Frames that never wait for a raster, art rasterised ahead of its screen, the memory budget that gives
// rasters back, and one draw call for art, text and clipped containers together: through the headless
// backend, checked by pixels and the renderer's own counts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/sdl/art_cache.h"
#include "runtime/sdl/renderer.h"

namespace tvx {
namespace {

std::string square(int side, const char* colour) {
    std::string s = std::to_string(side);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s + "'><rect width='" + s +
           "' height='" + s + "' fill='" + colour + "'/></svg>";
}

class ArtFrames : public ::testing::Test {
protected:
    static constexpr int kSide = 400;
    void SetUp() override {
        Options o;
        o.headless = true;
        o.width = kSide;
        o.height = kSide;
        o.assetsDir = TOVANIX_BINARY_DIR "/assets";
        host = std::make_unique<HeadlessBackend>(o);
        rt = &host->runtime();
        std::string error;
        SDL_Surface* first = host->capture(error);  // sets up drawing
        ASSERT_NE(first, nullptr) << error;
        SDL_FreeSurface(first);
        target = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kSide, kSide);
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override {
        if (target) SDL_DestroyTexture(target);
    }
    Renderer& renderer() { return *host->renderer(); }
    SDL_Renderer* sdl() { return renderer().sdl(); }
    const ArtDef* art(const std::string& id, int side, const char* colour) {
        return rt->library.addArt({id, square(side, colour), id + ".svg", double(side), double(side), 0, 0});
    }
    Picture* add(const ArtDef* a, double x, double y, Container* parent = nullptr) {
        auto p = Picture::create(a);
        p->x = x;
        p->y = y;
        (parent ? parent : rt->stage.get())->addChild(p);
        return p.get();
    }
    // One frame as the window draws it (waiting for nothing), read back at (x, y) as 0xRRGGBB.
    unsigned frameAt(int x, int y) {
        SDL_SetRenderTarget(sdl(), target);
        SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 255);
        SDL_RenderClear(sdl());
        renderer().draw(*rt->stage);
        Uint8 p[4];
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(sdl(), &one, SDL_PIXELFORMAT_ABGR8888, p, 4);
        SDL_SetRenderTarget(sdl(), nullptr);
        return static_cast<unsigned>((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    // A screenshot: it waits for the art it shows.
    unsigned shotAt(int x, int y) {
        std::string error;
        SDL_Surface* s = host->capture(error);
        EXPECT_NE(s, nullptr) << error;
        if (!s) return 0;
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
        unsigned rgb = static_cast<unsigned>((p[0] << 16) | (p[1] << 8) | p[2]);
        SDL_FreeSurface(s);
        return rgb;
    }

    std::unique_ptr<HeadlessBackend> host;
    Runtime* rt = nullptr;
    SDL_Texture* target = nullptr;
};

TEST_F(ArtFrames, AFrameDrawsWithoutArtStillRasterisingAndAScreenshotWaitsForIt) {
    add(art("red", 100, "#FF0000"), 0, 0);
    EXPECT_EQ(frameAt(50, 50), 0x000000u) << "the frame did not wait";
    EXPECT_EQ(renderer().stats().waiting, 1);
    EXPECT_EQ(renderer().stats().quads, 0);
    EXPECT_EQ(shotAt(50, 50), 0xFF0000u);
    EXPECT_EQ(frameAt(50, 50), 0xFF0000u);
    EXPECT_EQ(renderer().stats().waiting, 0);
}

TEST_F(ArtFrames, WhileTheNewSizeRasterisesTheSizeAlreadyMadeStandsIn) {
    Picture* p = add(art("blue", 50, "#0000FF"), 0, 0);
    ASSERT_EQ(shotAt(25, 25), 0x0000FFu);
    size_t made = renderer().art().rasterisations();
    p->scaleX = p->scaleY = 4;  // a bucket of its own, two octaves up
    EXPECT_EQ(frameAt(190, 190), 0x0000FFu) << "the small raster, stretched, until the big one is in";
    EXPECT_EQ(renderer().stats().waiting, 1);
    renderer().waitForArt();
    EXPECT_EQ(frameAt(190, 190), 0x0000FFu);
    EXPECT_EQ(renderer().stats().waiting, 0);
    EXPECT_EQ(renderer().art().rasterisations(), made + 1);
}

// A picture that sways across a bucket's edge is drawn from the raster it has when that is close enough:
// one bucket larger, or one smaller passed by at most 5 %; farther off, its own size is made.
TEST_F(ArtFrames, ASwayAcrossABucketsEdgeDrawsFromTheRasterItHas) {
    struct Case {
        double made, drawn;
        bool newRaster;
    };
    int n = 0;
    for (const Case& c : {Case{1.0, 1.03, false}, Case{1.0, 1.1, true}, Case{1.15, 0.9, false}, Case{1.5, 0.9, true}}) {
        SCOPED_TRACE(std::to_string(c.made) + " drawn at " + std::to_string(c.drawn));
        Picture* p = add(art("sway" + std::to_string(n++), 100, "#FF00FF"), 0, 0);
        p->scaleX = p->scaleY = c.made;
        ASSERT_EQ(shotAt(40, 40), 0xFF00FFu);
        size_t made = renderer().art().rasterisations();
        p->scaleX = p->scaleY = c.drawn;
        EXPECT_EQ(frameAt(40, 40), 0xFF00FFu);
        EXPECT_EQ(renderer().stats().waiting, c.newRaster ? 1 : 0);
        renderer().waitForArt();
        EXPECT_EQ(renderer().art().rasterisations(), made + (c.newRaster ? 1 : 0));
        p->removeFromParent();
    }
}

// What the screen shown plans to show later counts as drawn when it is planned, a raster made long before
// too: art other screens drew since goes first when the budget needs room, and the planned picture draws
// in its first frame. It is not held past the budget: what passes through after it may still push it out.
TEST_F(ArtFrames, TheShownScreensPlannedArtGoesAfterArtDrawnLongerAgo) {
    ArtCache& cache = renderer().art();
    rt->stage->artPlan.budgetBytes = 1024u * 1024 * 4;  // the first page: four 500-pixel pictures
    auto show = [&](std::initializer_list<const ArtDef*> arts, unsigned rgb) {
        auto c = Container::create();
        for (const ArtDef* a : arts) add(a, 0, 0, c.get());
        rt->stage->addChild(c);
        EXPECT_EQ(shotAt(100, 100), rgb);
        rt->stage->removeChild(c.get());
        frameAt(0, 0);
    };
    const ArtDef* later = art("later", 500, "#00FFFF");
    show({later}, 0x00FFFFu);  // an earlier screen made it
    show({art("old0", 500, "#FF0000"), art("old1", 500, "#FF0000")}, 0xFF0000u);
    rt->stage->artPlan.shown.push_back({later, 1.0});
    frameAt(0, 0);
    show({art("new0", 500, "#FFFFFF"), art("new1", 500, "#FFFFFF")}, 0xFFFFFFu);
    ASSERT_GT(cache.evictions(), 0u) << "the budget had to make room";
    EXPECT_EQ(cache.pageCount(), 1u);
    size_t made = cache.rasterisations();
    add(later, 0, 0);
    EXPECT_EQ(frameAt(100, 100), 0x00FFFFu) << "drawn in its first frame";
    EXPECT_EQ(cache.rasterisations(), made);
}

TEST_F(ArtFrames, ArtOfTheScreenToComeIsRasterisedBeforeItShows) {
    const ArtDef* next = art("green", 120, "#00FF00");
    rt->stage->artPlan.upcoming.push_back({next, 1.0});
    frameAt(0, 0);
    EXPECT_TRUE(rt->stage->artPlan.upcoming.empty()) << "taken by the renderer";
    renderer().waitForArt();
    size_t made = renderer().art().rasterisations();
    add(next, 10, 10);
    EXPECT_EQ(frameAt(60, 60), 0x00FF00u) << "drawn in its first frame";
    EXPECT_EQ(renderer().stats().waiting, 0);
    EXPECT_EQ(renderer().art().rasterisations(), made);
}

// Art asked for ahead and then shown is needed now: it goes before the rest of what is coming.
TEST_F(ArtFrames, ArtAskedForLaterAndThenNeededNowDoesNotWaitForTheRestOfTheQueue) {
    std::string heavy = "<svg xmlns='http://www.w3.org/2000/svg' width='900' height='900'>";
    for (int i = 0; i < 60; ++i)
        heavy += "<circle cx='" + std::to_string(i * 6) + "' cy='450' r='" + std::to_string(100 + i) +
                 "' fill='none' stroke='#336699' stroke-width='3'/>";
    heavy += "</svg>";
    ArtCache& cache = renderer().art();
    std::vector<ArtCache::Need> later;
    for (int i = 0; i < 120; ++i)
        later.push_back({rt->library.addArt({"heavy" + std::to_string(i), heavy, "h.svg", 900, 900, 0, 0}), 0});
    const ArtDef* shown = art("shown", 30, "#FF0000");
    later.push_back({shown, 0});
    cache.startRasterising(later, false);
    cache.startRasterising({{shown, 0}}, true);
    cache.waitFor({{shown, 0}});
    bool missing = true;
    EXPECT_NE(cache.find(*shown, 0, missing), nullptr);
    EXPECT_GT(cache.pending(), 60u) << "most of what is coming is still under way";
    cache.wait();
}

TEST_F(ArtFrames, LeavingAScreenGivesItsRastersBackToTheBudgetAndTheirRoomIsReused) {
    ArtCache& cache = renderer().art();
    // Room for the small first page alone: it holds four 500-pixel pictures, not two screens of three.
    const size_t budget = 1024u * 1024 * 4;
    rt->stage->artPlan.budgetBytes = budget;
    auto screen = [&](const std::string& name, const char* colour) {
        auto c = Container::create();
        for (int i = 0; i < 3; ++i) add(art(name + std::to_string(i), 500, colour), 0, 0, c.get());
        return c;
    };
    auto first = screen("a", "#FF0000");
    rt->stage->addChild(first);
    EXPECT_EQ(shotAt(100, 100), 0xFF0000u);
    rt->stage->removeChild(first.get());
    auto second = screen("b", "#00FF00");
    rt->stage->addChild(second);
    // What the last frame drew stays while the next is drawn: a frame passes before the first screen's
    // rasters may go.
    frameAt(0, 0);
    EXPECT_EQ(shotAt(100, 100), 0x00FF00u);
    EXPECT_GT(cache.evictions(), 0u) << "the first screen's rasters were given back";
    EXPECT_LE(cache.bytesHeld(), budget);
    EXPECT_EQ(cache.pageCount(), 1u) << "their room was filled again, no page added";
    // Coming back, the first screen is rasterised again and draws right.
    rt->stage->removeChild(second.get());
    rt->stage->addChild(first);
    frameAt(0, 0);
    EXPECT_EQ(shotAt(100, 100), 0xFF0000u);
    EXPECT_LE(cache.bytesHeld(), budget);
}

// Art asked for ahead never takes the cache past its budget: with the budget full of what is on screen,
// a screen to come gets no page of its own, its rasters are dropped and made again when it shows.
TEST_F(ArtFrames, ArtAskedForAheadDoesNotPassTheBudget) {
    ArtCache& cache = renderer().art();
    const size_t budget = 1024u * 1024 * 4;  // the first page: four 500-pixel pictures
    rt->stage->artPlan.budgetBytes = budget;
    for (int i = 0; i < 4; ++i) add(art("shown" + std::to_string(i), 500, "#FF0000"), 0, 0);
    const ArtDef* next = art("next", 500, "#00FF00");
    rt->stage->artPlan.upcoming.push_back({next, 1.0});
    EXPECT_EQ(shotAt(100, 100), 0xFF0000u);
    renderer().waitForArt();  // the planned raster comes in
    EXPECT_LE(cache.bytesHeld(), budget);
    EXPECT_EQ(cache.pageCount(), 1u);
    add(next, 0, 0);
    EXPECT_EQ(shotAt(100, 100), 0x00FF00u) << "made again when it shows";
}

// Art made for a screen still to come and not drawn yet gives way to the shown screen's when the page is
// full, however lately it was asked for: the shown picture goes on the page, not into a texture of its own.
TEST_F(ArtFrames, ArtMadeAheadGivesWayToTheShownScreensArt) {
    ArtCache& cache = renderer().art();
    rt->stage->artPlan.budgetBytes = 1024u * 1024 * 4;  // the first page: four 500-pixel pictures
    const ArtDef* next = art("next", 500, "#00FF00");
    rt->stage->artPlan.upcoming.push_back({next, 1.0});
    shotAt(0, 0);
    renderer().waitForArt();
    for (int i = 0; i < 4; ++i) add(art("shown" + std::to_string(i), 500, "#FF0000"), 0, 0);
    rt->stage->artPlan.upcoming.push_back({next, 1.0});  // asked for again: as recent as the frame
    frameAt(0, 0);
    renderer().waitForArt();
    EXPECT_EQ(frameAt(100, 100), 0xFF0000u);
    EXPECT_EQ(renderer().stats().batches, 1) << "all four on the page";
    EXPECT_EQ(cache.pageCount(), 1u);
    EXPECT_EQ(cache.evictions(), 1u) << "the one made ahead";
}

// Headless frames are drawn only for a screenshot: what one drew ages with the frames run after it, so
// the next screenshot's art takes its room instead of a page being added past the budget.
TEST_F(ArtFrames, BetweenScreenshotsTheFramesRunCountForTheBudget) {
    ArtCache& cache = renderer().art();
    const size_t budget = 1024u * 1024 * 4;  // the first page: four 500-pixel pictures
    rt->stage->artPlan.budgetBytes = budget;
    auto screen = [&](const std::string& name, const char* colour) {
        auto c = Container::create();
        for (int i = 0; i < 4; ++i) add(art(name + std::to_string(i), 500, colour), 0, 0, c.get());
        rt->stage->addChild(c);
        return c;
    };
    auto first = screen("a", "#FF0000");
    EXPECT_EQ(shotAt(100, 100), 0xFF0000u);
    rt->stage->removeChild(first.get());
    screen("b", "#00FF00");
    for (int i = 0; i < 3; ++i) rt->frame();
    EXPECT_EQ(shotAt(100, 100), 0x00FF00u);
    EXPECT_GT(cache.evictions(), 0u);
    EXPECT_LE(cache.bytesHeld(), budget);
    EXPECT_EQ(cache.pageCount(), 1u);
}

// ... and the art planned at one is taken in as it comes while frames run, not left waiting as
// surfaces beside the textures until the next.
TEST_F(ArtFrames, BetweenScreenshotsThePlannedArtIsTakenIn) {
    ArtCache& cache = renderer().art();
    const ArtDef* next = art("next", 300, "#00FF00");
    rt->stage->artPlan.upcoming.push_back({next, 1.0});
    shotAt(0, 0);
    for (int i = 0; i < 500 && cache.pending() > 0; ++i) {
        rt->frame();
        SDL_Delay(1);
    }
    EXPECT_EQ(cache.pending(), 0u) << "taken in without a frame drawn";
    size_t made = cache.rasterisations();
    add(next, 0, 0);
    EXPECT_EQ(frameAt(100, 100), 0x00FF00u) << "drawn in its first frame";
    EXPECT_EQ(cache.rasterisations(), made);
}

// A screen whose art and text fill the whole budget keeps all of it while it shows: the budget is passed
// rather than pictures on screen given back and rasterised again frame after frame.
TEST_F(ArtFrames, WhatIsOnScreenStaysWhenTheBudgetIsTooSmallForIt) {
    rt->stage->artPlan.budgetBytes = 1024u * 1024 * 4;  // the first page, which these four fill
    // A counter drawn first and changing every frame is placed anew every frame, before the pictures
    // over it are drawn in that frame.
    TextStyle style;
    style.width = 200;
    auto counter = TextField::create(style, "0");
    rt->stage->addChild(counter);
    for (int i = 0; i < 4; ++i) add(art("big" + std::to_string(i), 500, "#FFFFFF"), 0, 0);
    for (int i = 0; i < 5; ++i) {
        frameAt(0, 0);
        renderer().waitForArt();
    }
    size_t made = renderer().art().rasterisations();
    for (int i = 0; i < 10; ++i) {
        counter->setText(std::to_string(i + 1));
        frameAt(0, 0);
        renderer().waitForArt();
        EXPECT_EQ(renderer().stats().waiting, 0) << "frame " << i;
    }
    EXPECT_EQ(renderer().art().rasterisations(), made) << "nothing on screen was rasterised again";
}

// A shown picture that finds no room on the full page takes a texture of its own size rather than a
// page past the budget; once room is made there (what the screen drew earlier given back), it is
// gathered onto the page and the screen draws in one call again.
TEST_F(ArtFrames, APictureWithNoRoomOnAPageTakesATextureOfItsOwnUntilItIsGathered) {
    ArtCache& cache = renderer().art();
    const size_t budget = 1024u * 1024 * 4;  // the first page, which four 500-pixel pictures fill
    rt->stage->artPlan.budgetBytes = budget;
    std::vector<Picture*> big;
    for (int i = 0; i < 4; ++i) big.push_back(add(art("big" + std::to_string(i), 500, "#FFFFFF"), 0, 0));
    ASSERT_EQ(shotAt(50, 50), 0xFFFFFFu);
    add(art("red", 100, "#FF0000"), 0, 0);
    ASSERT_EQ(shotAt(50, 50), 0xFF0000u);
    frameAt(0, 0);
    EXPECT_EQ(cache.pageCount(), 1u);
    EXPECT_LE(cache.bytesHeld(), budget + 100u * 100 * 4);
    EXPECT_EQ(renderer().stats().batches, 2);

    for (int i = 0; i < 2; ++i) rt->stage->removeChild(big[i]);
    frameAt(0, 0);
    cache.screenOpened();  // as a screen does in its first frame, which the two are not in
    add(art("green", 50, "#00FF00"), 300, 300);  // a raster coming in: the frame is gathered after it
    for (int i = 0; i < 4; ++i) {
        frameAt(0, 0);
        renderer().waitForArt();
    }
    EXPECT_EQ(frameAt(50, 50), 0xFF0000u);
    EXPECT_EQ(renderer().stats().batches, 1) << "the red one joined the page";
    EXPECT_EQ(cache.pageCount(), 1u);
}

// A picture that cannot be gathered (its page has the room but not in one piece) is not rasterised again
// for it at every frame gathered after, only once room may have come.
TEST_F(ArtFrames, AMoveThatFoundNoRoomIsNotTriedAgainUntilRoomMayHaveCome) {
    ArtCache& cache = renderer().art();
    rt->stage->artPlan.budgetBytes = 1024u * 1024 * 4;  // the first page only
    // 120 x 1000 bars: one shelf of eight across the page.
    const std::string bar = "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='1000'><rect width='120' "
                            "height='1000' fill='#FFFFFF'/></svg>";
    std::vector<Picture*> bars;
    for (int i = 0; i < 8; ++i) {
        const std::string id = "bar" + std::to_string(i);
        bars.push_back(add(rt->library.addArt({id, bar, id + ".svg", 120, 1000, 0, 0}), 0, 0));
        ASSERT_EQ(shotAt(10, 10), 0xFFFFFFu);  // one at a time: side by side in this order
    }
    for (int i = 1; i < 8; i += 2) rt->stage->removeChild(bars[static_cast<size_t>(i)]);
    frameAt(0, 0);
    cache.screenOpened();  // what the four drew may give its room: columns 124 wide, none 300 wide
    add(art("red", 300, "#FF0000"), 0, 0);
    for (int i = 0; i < 3; ++i) {
        frameAt(0, 0);
        renderer().waitForArt();
    }
    ASSERT_EQ(cache.pageCount(), 1u);
    const size_t made = cache.rasterisations();
    ASSERT_EQ(renderer().stats().batches, 2) << "the red one in a texture of its own, the bars on the page";
    for (int i = 0; i < 4; ++i) {
        add(art("dot" + std::to_string(i), 8, "#0000FF"), 390, 10.0 * i);  // a raster coming in: a gather
        frameAt(0, 0);
        renderer().waitForArt();
        frameAt(0, 0);
    }
    EXPECT_EQ(cache.rasterisations(), made + 4) << "the dots, not the red one again each time";
    EXPECT_EQ(frameAt(150, 150), 0xFF0000u);
}

// An opaque picture over the whole screen (an overlay game's background) hides what is drawn before it:
// that is not drawn at all. A translucent, turned, smaller or see-through one hides nothing.
TEST_F(ArtFrames, WhatAnOpaquePictureOverTheWholeScreenHidesIsNotDrawn) {
    const std::string holed = "<svg xmlns='http://www.w3.org/2000/svg' width='1200' height='1200'><rect width='1200' "
                              "height='1199' fill='#0000FF'/></svg>";
    struct Case {
        const char* name;
        bool opaque;
        double alpha, rotation, x;
        int quads;
    };
    const Case cases[] = {
        {"opaque, over the screen", true, 1, 0, -400, 1},
        {"opaque, turned a right angle", true, 1, 90, 800, 1},
        {"translucent", true, 0.5, 0, -400, 3},
        {"turned", true, 1, 10, -400, 3},
        {"short of the screen's left edge", true, 1, 0, 100, 3},
        {"a row of pixels see-through", false, 1, 0, -400, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (rt->stage->numChildren() > 0) rt->stage->removeChildAt(0);
        add(art("under", 100, "#FF0000"), 0, 0);
        add(art("under2", 100, "#00FF00"), 200, 200);
        const ArtDef* coverArt = c.opaque ? art("cover", 1200, "#0000FF")
                                          : rt->library.addArt({"holed", holed, "holed.svg", 1200, 1200, 0, 0});
        Picture* cover = add(coverArt, c.x, -400);
        cover->alpha = c.alpha;
        cover->rotation = c.rotation;
        shotAt(0, 0);
        frameAt(0, 0);
        EXPECT_EQ(renderer().stats().quads, c.quads);
    }
}

TEST_F(ArtFrames, WithoutABudgetNothingIsGivenBack) {
    rt->stage->artPlan.budgetBytes = 0;
    renderer().art().setBudget(0);
    for (int i = 0; i < 4; ++i) {
        auto p = add(art("s" + std::to_string(i), 300, "#FFFFFF"), 0, 0);
        shotAt(0, 0);
        rt->stage->removeChild(p);
    }
    // The default budget holds these four; none is given back.
    EXPECT_EQ(renderer().art().evictions(), 0u);
}

TEST_F(ArtFrames, ArtTextAndClippedContainersGoOutInOneDrawCall) {
    const ArtDef* red = art("r", 40, "#FF0000");
    add(red, 0, 0);
    TextStyle style;
    style.size = 30;
    style.width = 200;
    style.height = 40;
    auto field = TextField::create(style, "Abc");
    field->y = 60;
    rt->stage->addChild(field);
    auto window = Container::create();
    window->clipRect = Rect{0, 0, 20, 400};
    window->x = 200;
    rt->stage->addChild(window);
    add(red, 0, 0, window.get());
    add(red, 0, 200, rt->stage.get());
    ASSERT_EQ(shotAt(10, 10), 0xFF0000u);
    frameAt(0, 0);
    EXPECT_EQ(renderer().stats().quads, 4);
    EXPECT_EQ(renderer().stats().batches, 1);
}

// A screen whose art came to lie on two pages (a picture an earlier screen placed on a page that is full
// now) is brought onto the one holding most of it once its frame is complete: its picture is rasterised
// again there, the old copy given back, and the screen draws in one call, right. Also when the picture
// sways a little past its raster's bucket and is drawn from that raster (ArtCache::near).
class GatheredArt : public ArtFrames {
protected:
    void spreadAndGather(double sway) {
        ArtCache& cache = renderer().art();
        // An earlier screen's: a big picture and a small red one on the first page, leaving no room for 300s.
        add(art("big", 900, "#000000"), 0, 0);
        Picture* red = add(art("red", 100, "#FF0000"), 0, 0);
        ASSERT_EQ(shotAt(50, 50), 0xFF0000u);
        ASSERT_EQ(cache.pageCount(), 1u);
        red->scaleX = red->scaleY = sway;
        rt->stage->removeChildAt(0);
        size_t made = cache.rasterisations();
        for (int i = 0; i < 3; ++i) add(art("green" + std::to_string(i), 300, "#00FF00"), 100.0 * i, 200);
        for (int i = 0; i < 4; ++i) {
            frameAt(0, 0);
            renderer().waitForArt();
        }
        ASSERT_EQ(cache.pageCount(), 2u) << "the greens went onto a second page";
        EXPECT_EQ(frameAt(50, 50), 0xFF0000u);
        EXPECT_EQ(renderer().stats().batches, 1) << "the red one joined the greens' page";
        EXPECT_EQ(frameAt(150, 250), 0x00FF00u);
        EXPECT_EQ(cache.rasterisations(), made + 4) << "the greens, and the red one again once";
    }
};

TEST_F(GatheredArt, AScreenSpreadOverTwoPagesIsGatheredOntoOne) { spreadAndGather(1.0); }
TEST_F(GatheredArt, APictureDrawnFromTheNeighbouringBucketIsGatheredToo) { spreadAndGather(1.03); }

// A picture that keeps changing size (a hint's pulse) is drawn from the raster it has while each new size
// rasterises: its screen is gathered all the same.
TEST_F(GatheredArt, AScreenIsGatheredWhileAPictureOnItKeepsChangingSize) {
    ArtCache& cache = renderer().art();
    add(art("big", 900, "#000000"), 0, 0);
    const ArtDef* redArt = art("red", 100, "#FF0000");
    add(redArt, 0, 0);
    ASSERT_EQ(shotAt(50, 50), 0xFF0000u);
    rt->stage->removeChildAt(0);
    const ArtDef* greenArt = art("green", 300, "#00FF00");
    for (int i = 0; i < 3; ++i) add(greenArt, 100.0 * i, 200);
    Picture* pulse = add(art("pulse", 40, "#0000FF"), 300, 0);
    for (int i = 0; i < 5; ++i) {
        pulse->scaleX = pulse->scaleY = double(1 << i);
        frameAt(0, 0);
        EXPECT_GT(renderer().stats().waiting, 0) << "frame " << i << ": its new size is not ready";
        renderer().waitForArt();
    }
    ASSERT_EQ(cache.pageCount(), 2u) << "the greens went onto a second page";
    auto pageOf = [&](const ArtDef* a) {
        bool missing = false;
        const ArtCache::Region* r = cache.find(*a, cache.bucketFor(*a, 1.0), missing);
        return r ? r->tex : nullptr;
    };
    ASSERT_NE(pageOf(redArt), nullptr);
    EXPECT_EQ(pageOf(redArt), pageOf(greenArt)) << "the red one joined the greens' page";
}

// Text first placed beside an earlier screen's art joins the settled screen's art on its page, drawn
// exactly as before, made again once (not every frame); a text changed later goes there too.
TEST_F(GatheredArt, TheScreensTextJoinsItsArtOnThePageGatheredOnto) {
    ArtCache& cache = renderer().art();
    TextCache& text = renderer().text();
    add(art("big", 900, "#000000"), 0, 0);
    TextStyle style;
    style.size = 30;
    style.width = 200;
    style.height = 40;
    style.outline = 0xFF0000u;
    style.outlineWidth = 2;
    auto field = TextField::create(style, "Abc");
    field->y = 60;
    rt->stage->addChild(field);
    ASSERT_EQ(shotAt(0, 0), 0x000000u);
    ASSERT_EQ(cache.pageCount(), 1u);
    const SDL_Rect box{0, 50, 220, 60};
    auto pixels = [&] {
        std::vector<Uint8> p(static_cast<size_t>(box.w) * box.h * 4);
        SDL_SetRenderTarget(sdl(), target);
        SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 255);
        SDL_RenderClear(sdl());
        renderer().draw(*rt->stage);
        SDL_RenderReadPixels(sdl(), &box, SDL_PIXELFORMAT_ABGR8888, p.data(), box.w * 4);
        SDL_SetRenderTarget(sdl(), nullptr);
        return p;
    };
    const std::vector<Uint8> before = pixels();
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](Uint8 v) { return v > 128; }), 100) << "text shows";

    rt->stage->removeChildAt(0);
    for (int i = 0; i < 3; ++i) add(art("green" + std::to_string(i), 300, "#00FF00"), 100.0 * i, 200);
    const size_t rendered = text.renders();
    for (int i = 0; i < 4; ++i) {
        frameAt(0, 0);
        renderer().waitForArt();
    }
    ASSERT_EQ(cache.pageCount(), 2u) << "the greens went onto a second page";
    EXPECT_EQ(pixels(), before) << "the text draws from its new place as it did from its old";
    EXPECT_EQ(renderer().stats().batches, 1) << "the text joined the greens' page";
    for (int i = 0; i < 3; ++i) frameAt(0, 0);
    EXPECT_EQ(text.renders(), rendered + 1) << "made again once";

    field->setText("Abd");
    for (int i = 0; i < 3; ++i) frameAt(0, 0);
    EXPECT_EQ(renderer().stats().batches, 1);
    EXPECT_EQ(renderer().stats().quads, 4);
}

// Art on the atlas and a bitmap (a texture of its own) in turns: pictures that overlap nothing drawn
// between go out together, one that overlaps keeps its place above and below.
TEST_F(ArtFrames, PicturesOfTwoTexturesInTurnsShareCallsUnlessTheyOverlap) {
    const ArtDef* red = art("red40", 40, "#FF0000");
    auto blue = [&](double x, double y) {
        auto v = std::make_shared<std::vector<uint8_t>>();
        for (int i = 0; i < 4; ++i) v->insert(v->end(), {0, 0, 255, 255});
        auto b = Bitmap::create(2, 2, v);
        b->x = x;
        b->y = y;
        b->scaleX = b->scaleY = 20;  // 40 x 40
        rt->stage->addChild(b);
    };
    add(red, 0, 0);
    blue(100, 0);
    add(red, 200, 0);
    blue(300, 0);
    ASSERT_EQ(shotAt(20, 20), 0xFF0000u);
    frameAt(0, 0);
    // Each bitmap is a texture of its own: the reds go out together, three calls for four changes.
    EXPECT_EQ(renderer().stats().batches, 3);
    // A row where each overlaps the one before: red, blue over it, red over the blue.
    add(red, 0, 100);
    blue(20, 100);
    add(red, 40, 100);
    EXPECT_EQ(shotAt(10, 120), 0xFF0000u);
    EXPECT_EQ(shotAt(30, 120), 0x0000FFu) << "the blue stays over the first red";
    EXPECT_EQ(shotAt(50, 120), 0xFF0000u) << "and under the second";
    EXPECT_EQ(shotAt(70, 120), 0xFF0000u);
    EXPECT_EQ(shotAt(320, 20), 0x0000FFu);
    frameAt(0, 0);
    // The first red of the row joins the others; the last must follow its bitmap: seven changes, five calls.
    EXPECT_EQ(renderer().stats().batches, 5);
}

TEST_F(ArtFrames, AClippedTurnedPictureIsCutAtTheClipsPixels) {
    auto window = Container::create();
    window->clipRect = Rect{0, 0, 100, 100};
    window->x = 100;
    window->y = 100;
    rt->stage->addChild(window);
    Picture* p = add(art("w", 200, "#FFFFFF"), 50, -50, window.get());
    p->rotation = 45;  // corners far outside the window on every side
    EXPECT_EQ(shotAt(150, 150), 0xFFFFFFu);
    for (auto [x, y] : {std::pair{99, 150}, std::pair{200, 150}, std::pair{150, 99}, std::pair{150, 200}})
        EXPECT_EQ(shotAt(x, y), 0x000000u) << x << "," << y;
    for (auto [x, y] : {std::pair{101, 150}, std::pair{198, 150}, std::pair{150, 101}, std::pair{150, 198}})
        EXPECT_EQ(shotAt(x, y), 0xFFFFFFu) << x << "," << y;
}

}  // namespace
}  // namespace tvx
