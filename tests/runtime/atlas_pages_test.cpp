// The art cache's atlas pages: the first is small (quick to make at start), later ones full size, a page made
// ahead of need is taken only when it fits, and pictures on pages of either size draw in their places.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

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

class AtlasPages : public ::testing::Test {
protected:
    void SetUp() override {
        Options o;
        o.headless = true;
        o.width = 1000;
        o.height = 1000;
        o.assetsDir = TOVANIX_BINARY_DIR "/assets";
        host = std::make_unique<HeadlessBackend>(o);
    }
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
    }
    void draw() {
        if (shot) SDL_FreeSurface(shot);
        std::string error;
        shot = host->capture(error);
        ASSERT_NE(shot, nullptr) << error;
    }
    unsigned rgb(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 3;
        return static_cast<unsigned>((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    Picture* add(const std::string& id, int side, const char* colour, double x, double y) {
        Runtime& rt = host->runtime();
        auto p = Picture::create(
            rt.library.addArt({id, square(side, colour), id + ".svg", double(side), double(side), 0, 0}));
        p->x = x;
        p->y = y;
        rt.stage->addChild(p);
        return p.get();
    }
    size_t textures() const { return host->renderer()->art().textureCount(); }

    std::unique_ptr<HeadlessBackend> host;
    SDL_Surface* shot = nullptr;
};

TEST_F(AtlasPages, TheFirstPageIsSmallAndALaterOneFullSize) {
    add("small", 300, "#FF0000", 0, 0);
    draw();
    EXPECT_EQ(textures(), 1u);
    // 1000 and its border do not fit what is left of a first page of 1024: a full-size page takes it.
    add("big", 1000, "#0000FF", 0, 0);
    add("small2", 300, "#00FF00", 600, 600);
    draw();
    EXPECT_EQ(textures(), 2u);
    // Each in its place, read through its own page's coordinates.
    for (int at : {5, 150, 400, 595}) {
        EXPECT_EQ(rgb(at, at), 0x0000FFu) << at;
    }
    for (int at : {605, 750, 895}) {
        EXPECT_EQ(rgb(at, at), 0x00FF00u) << at;
    }
    EXPECT_EQ(rgb(950, 950), 0x0000FFu);
}

TEST(AtlasPageAhead, IsTakenOnlyWhileTheCacheHasNoPageAndOnlyAtTheFirstPagesSize) {
    Options o;
    o.headless = true;
    o.width = 64;
    o.height = 64;
    o.assetsDir = TOVANIX_BINARY_DIR "/assets";
    HeadlessBackend host(o);
    std::string error;
    SDL_Surface* s = host.capture(error);  // sets up drawing
    ASSERT_NE(s, nullptr) << error;
    SDL_FreeSurface(s);
    ArtCache& art = host.renderer()->art();
    SDL_Renderer* sdl = host.renderer()->sdl();
    ASSERT_EQ(art.textureCount(), 0u);
    art.addPage(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 100, 100));
    EXPECT_EQ(art.textureCount(), 0u) << "a page of another size is not one of the cache's";
    art.addPage(nullptr);
    art.addPage(ArtCache::makePage(sdl));
    EXPECT_EQ(art.textureCount(), 1u);
}

}  // namespace
}  // namespace tvx
