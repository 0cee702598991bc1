// Big pictures rasterised in strips on several threads: which documents may be cut, that the strips put
// together are the whole picture's raster, and that the renderer draws a stripped picture in its place.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "runtime/headless/headless_backend.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/sdl/art_strips.h"

namespace tvx {
namespace {

const char* kOpen = "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='1280' viewBox='0 0 800 1280'>";

TEST(ArtStrips, OnlyPlainPixelDocumentsAreCut) {
    struct Case {
        const char* name;
        std::string svg;
        bool cut;
    };
    const std::string body = "<rect width='800' height='1280' fill='#FF0000'/></svg>";
    const Case cases[] = {
        {"width, height and the same box", kOpen + body, true},
        {"no box, px units, double quotes",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800px\" height=\"1280px\">" + body, true},
        {"declaration and comment first", "<?xml version='1.0'?><!-- art --> " + std::string(kOpen) + body, true},
        {"a box of other units", "<svg width='800' height='1280' viewBox='0 0 400 640'>" + body, false},
        {"a box that does not start at 0", "<svg width='800' height='1280' viewBox='0 10 800 1280'>" + body, false},
        {"no height", "<svg width='800' viewBox='0 0 800 1280'>" + body, false},
        {"width in percent", "<svg width='100%' height='1280'>" + body, false},
        {"a percentage inside", std::string(kOpen) + "<rect width='50%' height='1280'/></svg>", false},
        {"a nested svg", std::string(kOpen) + "<svg width='10' height='10'/></svg>", false},
        {"no svg root", "<g width='800' height='1280'/>", false},
        {"an unclosed root tag", "<svg width='800' height='1280'", false},
    };
    for (const Case& c : cases) {
        strips::Root root;
        EXPECT_EQ(strips::readRoot(c.svg, root), c.cut) << c.name;
        if (c.cut) {
            EXPECT_EQ(root.width, 800) << c.name;
            EXPECT_EQ(root.height, 1280) << c.name;
        }
    }
}

TEST(ArtStrips, StripCountGrowsWithTheAreaAndTheThreads) {
    EXPECT_EQ(strips::stripCount(800, 1280, 1), 1);   // one thread: nothing to gain
    EXPECT_EQ(strips::stripCount(300, 300, 8), 1);    // small: not worth a second parse
    EXPECT_EQ(strips::stripCount(800, 1280, 4), 4);   // no more strips than threads
    EXPECT_EQ(strips::stripCount(800, 1280, 64), 7);  // each strip a fair share of pixels
    EXPECT_EQ(strips::stripCount(4096, 100, 64), 1);  // too few rows to share
}

SDL_Surface* rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Curves, strokes and gradients crossing the strip borders, at a scale that puts them between pixels.
TEST(ArtStrips, StripsStackedAreTheWholeRaster) {
    const std::string svg = std::string(kOpen) +
                            "<defs><linearGradient id='sky' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='0' "
                            "y2='1280'><stop offset='0' stop-color='#FFE7A8'/><stop offset='1' "
                            "stop-color='#FF9FB8'/></linearGradient></defs>"
                            "<rect width='800' height='1280' fill='url(#sky)'/>"
                            "<circle cx='400' cy='640' r='300' fill='#5BC0EB' stroke='#5B3A29' stroke-width='14'/>"
                            "<path d='M0 300 C 200 100, 600 900, 800 500 L 800 1280 L 0 1280 Z' fill='#9BC53D' "
                            "fill-opacity='0.7'/></svg>";
    const int w = 601, h = 961;
    SDL_Surface* whole = rasterise(svg, w, h);
    ASSERT_NE(whole, nullptr) << IMG_GetError();
    strips::Root root;
    ASSERT_TRUE(strips::readRoot(svg, root));
    strips::Fit fit = strips::fit(root.width, root.height, w, h);
    ASSERT_EQ(fit.w, whole->w);
    ASSERT_EQ(fit.h, whole->h);

    const int per = 137;  // a height that puts borders at odd places
    long differing = 0, worst = 0;
    for (int row = 0; row < fit.h; row += per) {
        int rows = std::min(per, fit.h - row);
        SDL_Surface* part = rasterise(strips::strip(svg, root, fit.scale, row, rows), fit.w, rows);
        ASSERT_NE(part, nullptr) << "strip at row " << row << ": " << IMG_GetError();
        ASSERT_GE(part->h, rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < std::min(fit.w, part->w) * 4; ++x) {
                int a = static_cast<Uint8*>(whole->pixels)[(row + y) * whole->pitch + x];
                int b = static_cast<Uint8*>(part->pixels)[y * part->pitch + x];
                differing += a != b;
                worst = std::max<long>(worst, std::abs(a - b));
            }
        SDL_FreeSurface(part);
    }
    SDL_FreeSurface(whole);
    // Only anti-aliased edges may round differently; any offset or a wrong scale would differ everywhere.
    EXPECT_LT(differing, fit.w * fit.h * 4 / 100);
    EXPECT_LE(worst, 24);
}

// A picture big enough to be cut, drawn where it belongs: a wrongly placed strip shows the wrong colour.
TEST(ArtStrips, TheRendererDrawsACutPictureInItsPlace) {
    Options o;
    o.headless = true;
    o.width = 640;
    o.height = 640;
    o.assetsDir = TOVANIX_BINARY_DIR "/assets";
    HeadlessBackend host(o);
    Runtime& rt = host.runtime();
    // Bands of 40 rows in turn red, green and blue: wherever the strip borders fall, they cut a band.
    const unsigned colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    const char* names[3] = {"#FF0000", "#00FF00", "#0000FF"};
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='640' height='640'>";
    for (int band = 0; band < 16; ++band)
        svg += "<rect y='" + std::to_string(band * 40) + "' width='640' height='40' fill='" + names[band % 3] + "'/>";
    svg += "</svg>";
    const ArtDef* art = rt.library.addArt({"bands", svg, "bands.svg", 640, 640, 0, 0});
    strips::Root root;
    ASSERT_TRUE(strips::readRoot(svg, root));  // so it is cut on any machine with two threads or more
    EXPECT_EQ(strips::stripCount(640, 640, 2), 2);
    rt.stage->addChild(Picture::create(art));
    std::string error;
    SDL_Surface* shot = host.capture(error);
    ASSERT_NE(shot, nullptr) << error;
    auto rgb = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 3;
        return static_cast<unsigned>((p[0] << 16) | (p[1] << 8) | p[2]);
    };
    for (int band = 0; band < 16; ++band)
        for (int y : {band * 40 + 3, band * 40 + 20, band * 40 + 36})
            for (int x : {3, 320, 636}) {
                EXPECT_EQ(rgb(x, y), colours[band % 3]) << "at " << x << ", " << y;
            }
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace tvx
