// Drawing through the headless backend (offscreen driver, the same OpenGL renderer as the window),
// checked by pixels; plus the art cache's buckets and the addresses the device agrees to open.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "runtime/links.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "runtime/bitmap.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/sdl/art_cache.h"
#include "runtime/sdl/renderer.h"

namespace tvx {
namespace {

struct Rgb {
    int r, g, b;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options o;
        o.headless = true;
        o.width = 200;
        o.height = 200;
        o.assetsDir = TOVANIX_BINARY_DIR "/assets";
        host = std::make_unique<HeadlessBackend>(o);
        rt = &host->runtime();
        square = rt->library.addArt({"red_square",
                                     "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                     "<rect width='40' height='40' fill='#FF0000'/></svg>",
                                     "test.svg", 40, 40, 0, 0});
    }
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
    }

    Picture* addSquare(double x, double y, Container* parent = nullptr) {
        auto p = Picture::create(square);
        p->x = x;
        p->y = y;
        (parent ? parent : rt->stage.get())->addChild(p);
        return p.get();
    }
    void draw() {
        if (shot) SDL_FreeSurface(shot);
        std::string error;
        shot = host->capture(error);
        ASSERT_NE(shot, nullptr) << error;
        ASSERT_EQ(shot->w, 200);
        ASSERT_EQ(shot->h, 200);
    }
    Rgb at(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }
    // Debug lines logged so far (the log is drained into debugLines).
    int debugLinesWith(const std::string& needle) {
        for (auto& e : rt->log.drain())
            if (e.kind == "debug") debugLines.push_back(e.data.get<std::string>());
        int n = 0;
        for (auto& line : debugLines) n += line.find(needle) != std::string::npos;
        return n;
    }

    std::unique_ptr<HeadlessBackend> host;
    Runtime* rt = nullptr;
    const ArtDef* square = nullptr;
    SDL_Surface* shot = nullptr;
    std::vector<std::string> debugLines;
};

#define EXPECT_RGB_NEAR(c, R, G, B)         \
    do {                                    \
        Rgb c_ = (c);                       \
        EXPECT_NEAR(c_.r, R, 3) << "red";   \
        EXPECT_NEAR(c_.g, G, 3) << "green"; \
        EXPECT_NEAR(c_.b, B, 3) << "blue";  \
    } while (0)

TEST_F(RenderTest, SquareAtItsPlaceWithAlphaMultipliedDownTheTree) {
    addSquare(20, 20);
    auto half = Container::create();
    half->alpha = 0.5;
    rt->stage->addChild(half);
    addSquare(120, 20, half.get())->alpha = 1;  // parent alpha alone halves it
    auto quarter = Container::create();
    quarter->alpha = 0.5;
    rt->stage->addChild(quarter);
    addSquare(20, 120, quarter.get())->alpha = 0.5;
    draw();
    EXPECT_RGB_NEAR(at(40, 40), 255, 0, 0);
    EXPECT_RGB_NEAR(at(21, 21), 255, 0, 0);
    EXPECT_RGB_NEAR(at(18, 40), 0, 0, 0);  // just left of it
    EXPECT_RGB_NEAR(at(40, 62), 0, 0, 0);  // just below it
    EXPECT_RGB_NEAR(at(140, 40), 128, 0, 0);
    EXPECT_RGB_NEAR(at(40, 140), 64, 0, 0);
}

TEST_F(RenderTest, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    addSquare(20, 20)->visible = false;
    auto box = Container::create();
    box->visible = false;
    rt->stage->addChild(box);
    addSquare(120, 120, box.get());
    auto faded = Container::create();
    faded->alpha = 0;
    rt->stage->addChild(faded);
    addSquare(120, 20, faded.get());
    draw();
    EXPECT_RGB_NEAR(at(40, 40), 0, 0, 0);
    EXPECT_RGB_NEAR(at(140, 140), 0, 0, 0);
    EXPECT_RGB_NEAR(at(140, 40), 0, 0, 0);
    EXPECT_EQ(host->renderer()->stats().quads, 0);
}

// A scrolling list in its window: what lies outside the clip rectangle is neither drawn nor pressed, and
// a clip inside a clip shows only where both allow.
TEST_F(RenderTest, ClippedContainersShowAndTakeThePointerOnlyInsideTheirRectangle) {
    auto window = Container::create();
    window->x = 20;
    window->y = 20;
    window->clipRect = Rect{0, 0, 60, 60};
    rt->stage->addChild(window);
    addSquare(10, 10, window.get());  // 30..70: wholly inside
    addSquare(40, 90, window.get());  // 60..100 across, 110..150 down: below the window
    addSquare(50, 10, window.get());  // 70..110 across: cut at 80
    auto inner = Container::create();
    inner->clipRect = Rect{0, 0, 100, 25};
    window->addChild(inner);
    addSquare(0, 0, inner.get());  // 20..60 across, cut at 45 down by the inner clip
    draw();
    EXPECT_RGB_NEAR(at(50, 50), 255, 0, 0);
    EXPECT_RGB_NEAR(at(75, 40), 255, 0, 0);
    EXPECT_RGB_NEAR(at(85, 40), 0, 0, 0);    // past the window's right edge
    EXPECT_RGB_NEAR(at(80, 130), 0, 0, 0);   // the square below the window
    EXPECT_RGB_NEAR(at(22, 40), 255, 0, 0);  // the inner square above its clip's bottom
    EXPECT_RGB_NEAR(at(25, 55), 0, 0, 0);    // below the inner clip (and left of the first square)
    // Drawing leaves no clip behind: a square drawn outside any window shows whole.
    addSquare(150, 150);
    draw();
    EXPECT_RGB_NEAR(at(185, 185), 255, 0, 0);

    EXPECT_EQ(rt->stage->hitTest({50, 50}), window.get());
    EXPECT_EQ(rt->stage->hitTest({80, 130}), nullptr);
}

TEST_F(RenderTest, RotationAndScaleTransformTheQuad) {
    // Turned 90 degrees clockwise about its corner at (100, 100): the square now lies left of that point.
    addSquare(100, 100)->rotation = 90;
    // Inside a scaled and moved container: 40 x 40 becomes 20 x 20 at (10, 10).
    auto box = Container::create();
    box->x = 10;
    box->y = 10;
    box->scaleX = box->scaleY = 0.5;
    rt->stage->addChild(box);
    addSquare(0, 0, box.get());
    draw();
    EXPECT_RGB_NEAR(at(80, 120), 255, 0, 0);
    EXPECT_RGB_NEAR(at(120, 120), 0, 0, 0);
    EXPECT_RGB_NEAR(at(80, 80), 0, 0, 0);
    EXPECT_RGB_NEAR(at(20, 20), 255, 0, 0);
    EXPECT_RGB_NEAR(at(34, 20), 0, 0, 0);
}

TEST_F(RenderTest, ScaleAnimationReusesRastersAndStaysSharp) {
    Picture* p = addSquare(0, 0);
    for (int i = 0; i <= 30; ++i) {
        p->scaleX = p->scaleY = 1 + i / 30.0;  // 1 to 2
        draw();
    }
    // A quarter octave per raster: 1, 1.19, 1.41, 1.68, 2.
    EXPECT_LE(host->renderer()->art().rasterisations(), 5u);
    EXPECT_RGB_NEAR(at(79, 79), 255, 0, 0);
    EXPECT_RGB_NEAR(at(81, 81), 0, 0, 0);
}

TEST_F(RenderTest, ArtThatDoesNotRasteriseIsReportedOnceAndSkipped) {
    const ArtDef* bad = rt->library.addArt({"broken", "this is not a picture", "broken.svg", 40, 40, 0, 0});
    rt->stage->addChild(Picture::create(bad));
    addSquare(100, 100);
    draw();
    draw();
    EXPECT_RGB_NEAR(at(120, 120), 255, 0, 0);
    EXPECT_EQ(debugLinesWith("broken.svg"), 1);
}

TEST_F(RenderTest, TextDrawsInsideItsBoxAndFollowsItsText) {
    TextStyle st;
    st.size = 40;
    st.color = 0xFFFFFF;
    st.outline = 0x0000FF;
    st.outlineWidth = 3;
    st.align = TextStyle::Align::Center;
    st.width = 200;
    st.height = 60;
    auto t = TextField::create(st, "Hi");
    rt->stage->addChild(t);
    draw();
    int lit = 0, blue = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            Rgb c = at(x, y);
            if (c.r + c.g + c.b == 0) continue;
            EXPECT_LT(y, 60) << "outside the box";
            ++lit;
            if (c.b > 200 && c.r < 60) ++blue;
        }
    EXPECT_GT(lit, 100);
    EXPECT_GT(blue, 20);  // the outline
    // Centred: lit pixels on both sides of the middle.
    auto litIn = [&](int x0, int x1) {
        for (int y = 0; y < 60; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y).r + at(x, y).g + at(x, y).b) return true;
        return false;
    };
    EXPECT_TRUE(litIn(70, 100) && litIn(100, 130));
    EXPECT_FALSE(litIn(0, 40) || litIn(160, 200));

    t->setText("");
    draw();
    EXPECT_FALSE(litIn(0, 200));
}

// The first frame's text is rendered while the game loads, before there is anything to draw on: the
// first frame only places it, unless it is drawn at another scale by then.
TEST_F(RenderTest, TextRenderedBeforeDrawingIsPlacedInTheFirstFrameNotRenderedAgain) {
    draw();  // the host's drawing, whose renderer the one below borrows
    TextStyle st;
    st.size = 40;
    st.width = 200;
    st.height = 60;
    // One field for both renderers: the second (often made at the first one's address) must not take the
    // first one's rendering for its own.
    auto field = TextField::create(st, "Hi");
    rt->stage->addChild(field);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        Renderer early(nullptr, TOVANIX_BINARY_DIR "/assets", nullptr);
        early.prefetch(*rt->stage);
        EXPECT_EQ(early.text().renders(), 1u) << "rendered while loading";
        early.attach(host->renderer()->sdl());
        early.setViewScale(scale, scale);
        early.draw(*rt->stage);
        EXPECT_EQ(early.stats().quads, 1);
        EXPECT_EQ(early.text().renders(), scale == 1.0 ? 1u : 2u);
    }
}

TEST_F(RenderTest, TextWithAFontThatIsNotThereIsReportedOnce) {
    TextStyle st;
    st.font = "../../etc/passwd";  // never becomes a path
    rt->stage->addChild(TextField::create(st, "x"));
    st.font = "no_such_font";
    rt->stage->addChild(TextField::create(st, "y"));
    draw();
    draw();
    EXPECT_EQ(debugLinesWith("passwd"), 1);
    EXPECT_EQ(debugLinesWith("no_such_font"), 1);
}

TEST_F(RenderTest, BitmapDrawsItsPixelsAndFollowsTheirChanges) {
    auto pixels = [](uint8_t r, uint8_t g, uint8_t b) {
        auto v = std::make_shared<std::vector<uint8_t>>();
        for (int i = 0; i < 4; ++i) v->insert(v->end(), {r, g, b, 255});
        return v;
    };
    auto bmp = Bitmap::create(2, 2, pixels(0, 255, 0));
    bmp->x = 100;
    bmp->y = 100;
    bmp->scaleX = bmp->scaleY = 20;  // 40 x 40 on screen
    rt->stage->addChild(bmp);
    draw();
    EXPECT_RGB_NEAR(at(120, 120), 0, 255, 0);
    EXPECT_RGB_NEAR(at(98, 120), 0, 0, 0);
    bmp->setPixels(2, 2, pixels(0, 0, 255));
    draw();
    EXPECT_RGB_NEAR(at(120, 120), 0, 0, 255);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheDeviceSize) {
    addSquare(0, 0);
    auto path = std::filesystem::temp_directory_path() / ("tovanix_render_test_" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(host->screenshot(path.string(), error)) << error;
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 200);
    EXPECT_EQ(png->h, 200);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);

    EXPECT_FALSE(host->screenshot("/nonexistent-dir/x.png", error));
    EXPECT_FALSE(error.empty());
}

TEST(ArtBuckets, RoundUpToQuarterOctaves) {
    struct Case {
        double scale;
        int bucket;
    };
    const Case cases[] = {{1, 0}, {1.0001, 1}, {1.189, 1}, {1.19, 2}, {2, 4}, {0.5, -4}, {0.51, -3}, {3, 7}};
    for (auto c : cases) EXPECT_EQ(ArtCache::bucketOf(c.scale), c.bucket) << c.scale;
    // Never rasterised below the size it is drawn at.
    for (double s = 0.05; s < 20; s *= 1.013) EXPECT_GE(ArtCache::bucketScale(ArtCache::bucketOf(s)), s * 0.999999);
}

TEST_F(RenderTest, OpenedAndRefusedAddressesAreLogged) {
    EXPECT_TRUE(openLink(*rt, "https://example.org"));
    EXPECT_FALSE(openLink(*rt, "file:///etc/passwd"));
    EXPECT_FALSE(rt->device.openURL("file:///etc/passwd")) << "the opener refuses it even without the policy";
    int urls = 0;
    for (auto& e : rt->log.drain())
        if (e.kind == "urls") {
            ++urls;
            EXPECT_EQ(e.data["opened"].get<bool>(), e.data["url"] == "https://example.org");
        }
    EXPECT_EQ(urls, 2);
}

}  // namespace
}  // namespace tvx
