// The desktop window: how the design-size stage sits in a drawable area of any shape (the pure fit),
// and the real window backend on SDL's offscreen driver, fed SDL events, mapping the pointer through
// that fit across resizes and full screen; the window's class and icon.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/device.h"
#include "runtime/mixer.h"
#include "runtime/runtime.h"
#include "runtime/sdl/window_backend.h"
#include "runtime/sdl/window_identity.h"

using namespace tvx;

namespace {

constexpr int kW = 800, kH = 1280;

// ---- the fit -----------------------------------------------------------------------------------

TEST(ViewFit, ScalesAlikeAndCentresOrFillsANearShape) {
    struct Case {
        const char* what;
        int outW, outH;
        ViewFit want;
    };
    const Case cases[] = {
        {"the design size", 800, 1280, {0, 0, 800, 1280, 1, 1}},
        {"the design's shape, larger", 1200, 1920, {0, 0, 1200, 1920, 1.5, 1.5}},
        {"a tall phone (9:16): bars above and below", 1080, 1920, {0, 96, 1080, 1728, 1.35, 1.35}},
        {"a square window: bars left and right", 1000, 1000, {187, 0, 625, 1000, 0.78125, 0.78125}},
        {"a wide screen", 1920, 1080, {622, 0, 675, 1080, 0.84375, 0.84375}},
        {"3:5, 4% narrower than 5:8: filled", 768, 1280, {0, 0, 768, 1280, 0.96, 1}},
        {"2.5% wider: filled", 820, 1280, {0, 0, 820, 1280, 1.025, 1}},
        {"6% wider: bars", 848, 1280, {24, 0, 800, 1280, 1, 1}},
        {"no size yet", 0, 0, {0, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewFit v = fitView(c.outW, c.outH, kW, kH);
        EXPECT_EQ(v.x, c.want.x);
        EXPECT_EQ(v.y, c.want.y);
        EXPECT_EQ(v.w, c.want.w);
        EXPECT_EQ(v.h, c.want.h);
        EXPECT_DOUBLE_EQ(v.scaleX, c.want.scaleX);
        EXPECT_DOUBLE_EQ(v.scaleY, c.want.scaleY);
    }
}

TEST(ViewFit, LetterboxedShapesNeverStretchAndStayInside) {
    // Odd sizes round the stage's rectangle to whole pixels: still within a pixel of one scale.
    for (int outW : {201, 333, 640, 999, 1366, 2561})
        for (int outH : {200, 479, 768, 1081, 1600}) {
            ViewFit v = fitView(outW, outH, kW, kH);
            SCOPED_TRACE(std::to_string(outW) + "x" + std::to_string(outH));
            EXPECT_GE(v.x, 0);
            EXPECT_GE(v.y, 0);
            EXPECT_LE(v.x + v.w, outW);
            EXPECT_LE(v.y + v.h, outH);
            EXPECT_TRUE(v.w == outW || v.h == outH) << "the stage touches two sides";
            double off = v.scaleX / v.scaleY;
            EXPECT_NEAR(off, 1, std::max(kViewFillTolerance * 1.06, 1.0 / std::min(v.w, v.h)));
        }
}

TEST(ViewFit, TheBackdropBarsAndTheStageCoverTheOutputOnce) {
    using Bar = BackdropBars::Bar;
    auto same = [](const Bar& a, const Bar& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    struct Case {
        int outW, outH;
        std::vector<Bar> want;
    };
    const Case cases[] = {
        {800, 1280, {}},
        {820, 1280, {}},  // filled, stretched a little
        {1080, 1920, {{0, 0, 1080, 96}, {0, 1824, 1080, 96}}},
        {1000, 1000, {{0, 0, 187, 1000}, {812, 0, 188, 1000}}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        BackdropBars b = backdropBars(fitView(c.outW, c.outH, kW, kH), c.outW, c.outH);
        ASSERT_EQ(b.count, static_cast<int>(c.want.size()));
        for (int i = 0; i < b.count; ++i) EXPECT_TRUE(same(b.bar[i], c.want[i])) << "bar " << i;
    }
    // Every pixel is the stage's or one bar's, for shapes that round unevenly too.
    for (int outW : {201, 333, 999, 1366})
        for (int outH : {200, 479, 1081}) {
            SCOPED_TRACE(std::to_string(outW) + "x" + std::to_string(outH));
            ViewFit v = fitView(outW, outH, kW, kH);
            BackdropBars b = backdropBars(v, outW, outH);
            std::vector<int> covered(static_cast<size_t>(outW) * outH, 0);
            auto cover = [&](int x, int y, int w, int h) {
                for (int yy = y; yy < y + h; ++yy)
                    for (int xx = x; xx < x + w; ++xx) ++covered[static_cast<size_t>(yy) * outW + xx];
            };
            cover(v.x, v.y, v.w, v.h);
            for (int i = 0; i < b.count; ++i) cover(b.bar[i].x, b.bar[i].y, b.bar[i].w, b.bar[i].h);
            EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(covered.size()));
        }
}

TEST(ViewFit, PointerMapsBackToTheSameStagePoint) {
    ViewFit v = fitView(1920, 1080, kW, kH);
    for (Point p : {Point{0, 0}, Point{400, 640}, Point{800, 1280}, Point{123.5, 987.25}}) {
        Point out = v.toOutput(p);
        Point back = v.toStage(out);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // The backdrop beside the stage is outside it, on the side it lies.
    EXPECT_LT(v.toStage({10, 540}).x, 0);
    EXPECT_GT(v.toStage({1910, 540}).x, kW);
}

// ---- the real window ---------------------------------------------------------------------------

void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Ends the window's run after `ms`: a run with a time limit, or a guard against a window that stopped answering.
SDL_TimerID quitAfter(Uint32 ms) {
    return SDL_AddTimer(
        ms,
        [](Uint32, void*) -> Uint32 {
            pushQuit();
            return 0;
        },
        nullptr);
}

struct WindowRun : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dataDir = std::filesystem::temp_directory_path() /
                  ("tovanix-window-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::remove_all(dataDir);
    }

    void open(int w, int h) {
        Options o;
        o.width = w;
        o.height = h;
        o.dataDir = dataDir.string();
        if (const char* a = std::getenv("TOVANIX_ASSETS")) o.assetsDir = a;
        backend = std::make_unique<WindowBackend>(o);
        backend->openDisplay();
        Stage& st = *backend->runtime().stage;
        for (EventType t : {EventType::MouseDown, EventType::MouseUp})
            st.addEventListener(t, [this](Event& e) { pressed.push_back(e.stagePos); });
    }
    // Queues events for the window, then a quit: run() handles them in order and returns.
    void click(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(backend->window());
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
    void key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(backend->window());
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    int runUntilQueueEnds() {
        pushQuit();
        return backend->run();
    }
    void expectPressedAt(Point want) {
        ASSERT_EQ(pressed.size(), 2u);
        for (Point p : pressed) {
            EXPECT_NEAR(p.x, want.x, 1.0);
            EXPECT_NEAR(p.y, want.y, 1.0);
        }
        pressed.clear();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<WindowBackend> backend;
    std::vector<Point> pressed;
};

TEST_F(WindowRun, TheGameKeepsItsDesignSizeInAWindowOfAnotherShape) {
    open(1000, 1000);
    EXPECT_EQ(backend->screenWidth(), kW);
    EXPECT_EQ(backend->screenHeight(), kH);
    EXPECT_EQ(backend->runtime().stage->stageWidth, kW);
    EXPECT_EQ(backend->runtime().stage->stageHeight, kH);
    // The window's centre is the stage's centre; the stage's corners are where the fit puts them.
    click(500, 500);
    click(187, 0);
    EXPECT_EQ(runUntilQueueEnds(), 0);
    const ViewFit& v = backend->view();
    EXPECT_EQ(v.w, 625);
    EXPECT_DOUBLE_EQ(v.scaleX, v.scaleY);
    ASSERT_EQ(pressed.size(), 4u);
    EXPECT_NEAR(pressed[0].x, 400, 1);
    EXPECT_NEAR(pressed[0].y, 640, 1);
    EXPECT_NEAR(pressed[2].x, 0, 1);
    EXPECT_NEAR(pressed[2].y, 0, 1);
}

TEST_F(WindowRun, EveryResizeRefitsTheStage) {
    open(500, 800);
    struct Step {
        int w, h;
        int stageX, stageW;  // the stage's place across the window
    };
    // Tall, wide, then a phone shape that fills. Each resize happens while the window runs (from the
    // previous step's release); after it, the window's middle is the stage's and the stage's left edge
    // is stage x 0.
    const std::vector<Step> steps = {{500, 1000, 0, 500}, {1600, 1000, 487, 625}, {820, 1280, 0, 820}};
    size_t next = 0;
    std::vector<ViewFit> seen;
    auto resizeAndClick = [&] {
        const Step& s = steps[next++];
        SDL_SetWindowSize(backend->window(), s.w, s.h);
        click(s.w / 2, s.h / 2);
        click(s.stageX, s.h / 2);
    };
    int releases = 0;
    backend->runtime().stage->addEventListener(EventType::MouseUp, [&](Event&) {
        seen.push_back(backend->view());
        if (++releases % 2 == 0) return;  // the initial click, then the second of each step's two
        if (next < steps.size()) resizeAndClick();
        else pushQuit();
    });
    click(250, 400);  // before any resize
    // A window that stopped answering ends the run instead of the test hanging.
    SDL_TimerID guard = quitAfter(20000);
    EXPECT_EQ(backend->run(), 0);
    SDL_RemoveTimer(guard);
    ASSERT_EQ(pressed.size(), 2 + 4 * steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(std::to_string(steps[i].w) + "x" + std::to_string(steps[i].h));
        const ViewFit& v = seen[1 + 2 * i];
        EXPECT_EQ(v.x, steps[i].stageX);
        EXPECT_EQ(v.w, steps[i].stageW);
        const Point* p = &pressed[2 + 4 * i];
        EXPECT_NEAR(p[0].x, 400, 1);
        EXPECT_NEAR(p[0].y, 640, 1);
        EXPECT_NEAR(p[2].x, 0, 1);
        EXPECT_NEAR(p[2].y, 640, 1);
    }
}

TEST_F(WindowRun, FrameTimesReportTheDrawnFramesSinceTheLastAsk) {
    open(400, 640);
    // Half a second of frames on the real clock, then a quit.
    SDL_TimerID stop = quitAfter(500);
    EXPECT_EQ(backend->run(), 0);
    SDL_RemoveTimer(stop);
    auto& ask = backend->runtime().commands.at("frameTimes");
    nlohmann::json first = ask(nlohmann::json::object());
    EXPECT_GE(first.value("frames", 0), 5) << first.dump();
    EXPECT_GT(first.value("medianMs", 0.0), 0.0);
    EXPECT_LE(first.value("medianMs", 0.0), first.value("p99Ms", 0.0));
    EXPECT_LE(first.value("p99Ms", 0.0), first.value("worstMs", 0.0));
    nlohmann::json again = ask(nlohmann::json::object());
    EXPECT_EQ(again.value("frames", -1), 0) << "each ask starts counting again";
}

TEST_F(WindowRun, F11AndAltEnterToggleFullScreen) {
    struct Key {
        SDL_Scancode code;
        Uint16 mod;
    };
    const Key f11{SDL_SCANCODE_F11, KMOD_NONE}, altEnter{SDL_SCANCODE_RETURN, KMOD_LALT},
        enter{SDL_SCANCODE_RETURN, KMOD_NONE}, altPadEnter{SDL_SCANCODE_KP_ENTER, KMOD_RALT};
    struct Case {
        const char* what;
        std::vector<Key> keys;
        bool fullAfter;
    };
    const Case cases[] = {
        {"F11", {f11}, true},
        {"F11 twice", {f11, f11}, false},
        {"Alt+Enter", {altEnter}, true},
        {"Enter alone", {enter}, false},
        {"F11, then Alt with the keypad's Enter", {f11, altPadEnter}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(500, 800);
        for (const Key& k : c.keys) key(k.code, k.mod);
        EXPECT_EQ(runUntilQueueEnds(), 0);
        Uint32 flags = SDL_GetWindowFlags(backend->window());
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, c.fullAfter);
        // The stage is fitted to whatever the window became.
        int dw = 0, dh = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(backend->window()), &dw, &dh);
        ViewFit want = fitView(dw, dh, kW, kH);
        EXPECT_EQ(backend->view().x, want.x);
        EXPECT_EQ(backend->view().w, want.w);
        EXPECT_EQ(backend->view().h, want.h);
        backend.reset();
    }
}

// The sound card opens on a worker while the first frame is made; nothing that could start a sound
// (a press, a logic frame after frame 1's) runs before the game has it.
TEST_F(WindowRun, NothingButTheFirstFrameRunsBeforeTheSoundCardIsTakenOn) {
    for (bool pressFirst : {false, true}) {
        SCOPED_TRACE(pressFirst ? "a press waiting at the start" : "no input");
        open(400, 640);
        Runtime& rt = backend->runtime();
        std::vector<bool> frames, presses;
        rt.pollers["test"] = [&] { frames.push_back(Mixer::current() != nullptr); };
        rt.stage->addEventListener(EventType::MouseDown, [&](Event&) { presses.push_back(Mixer::current() != nullptr); });
        if (pressFirst) click(200, 320);
        SDL_TimerID stop = quitAfter(300);
        EXPECT_EQ(backend->run(), 0);
        SDL_RemoveTimer(stop);
        ASSERT_GE(frames.size(), 3u);
        for (size_t i = 1; i < frames.size(); ++i) EXPECT_TRUE(frames[i]) << "logic frame " << i + 1;
        EXPECT_EQ(presses, std::vector<bool>(pressFirst ? 1 : 0, true));
        backend.reset();
    }
}

// ---- the window's identity -------------------------------------------------------------------

TEST(WindowIdentity, TheClassIsTheDesktopEntrysAndTheIconIsTheBakerysPicture) {
    std::ifstream desktop(std::string(TOVANIX_SOURCE_DIR) + "/dist/linux/" + windowClass() + ".desktop");
    ASSERT_TRUE(desktop) << "no desktop entry named after the window class " << windowClass();
    std::string line, startupClass;
    while (std::getline(desktop, line))
        if (line.rfind("StartupWMClass=", 0) == 0) startupClass = line.substr(15);
    EXPECT_EQ(startupClass, windowClass());

    SDL_Surface* icon = windowIcon(64);
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(icon);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 64);
    auto alpha = [rgba](int x, int y) {
        return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // A rounded tile: clear at the corners, solid in the middle.
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(32, 32), 255);
    SDL_FreeSurface(rgba);
}

}  // namespace
