#include "runtime/sdl/window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "runtime/automation.h"
#include "runtime/runtime.h"
#include "runtime/sdl/art_cache.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/screenshot.h"
#include "runtime/sdl/window_identity.h"
#include "runtime/threads.h"

namespace tvx {
namespace {

// The cream of the game's art: what shows around the stage in a window of another shape.
constexpr Uint8 kBackdrop[3] = {0xFF, 0xF4, 0xE0};

// Escape stands in on a keyboard for Android's back button, which SDL reports as AC_BACK.
bool isBackKey(const SDL_KeyboardEvent& k) {
    return k.keysym.scancode == SDL_SCANCODE_ESCAPE || k.keysym.scancode == SDL_SCANCODE_AC_BACK;
}

bool isFullscreenKey(const SDL_KeyboardEvent& k) {
    if (k.keysym.scancode == SDL_SCANCODE_F11) return true;
    bool enter = k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (k.keysym.mod & KMOD_ALT);
}

// The drivers that open nothing anybody sees. SDL falls back to one of them when no display answers;
// a tester who names one in SDL_VIDEODRIVER means it.
bool invisibleDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

}  // namespace

WindowBackend::WindowBackend(const Options& options) : Host(options) {
    // Touch drives the pointer through finger events; SDL's doubles of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tovanix");
    nameWindowClass();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no window can be opened: ") + SDL_GetError());
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (invisibleDriver(SDL_GetCurrentVideoDriver()) && !(asked && *asked)) {
        SDL_Quit();
        throw std::runtime_error("no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); "
                                 "--headless runs the game without one");
    }

    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 800, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        h = std::max(320, usable.h * 85 / 100);
        w = h * kStageWidth / kStageHeight;
        if (w > usable.w * 95 / 100 && usable.w > 0) {
            w = std::max(200, usable.w * 95 / 100);
            h = w * kStageHeight / kStageWidth;
        }
    }
    planned_ = {0, 0, w, h};
    startRuntime(kStageWidth, kStageHeight);
    runtime().log.keep = options.automation;  // nothing else reads the log in a window
    renderer_ = std::make_unique<Renderer>(nullptr, opts_.assetsDir,
                                           [this](const std::string& line) { debugLine(line); });
}

WindowBackend::~WindowBackend() {
    if (iconMaking_.joinable()) iconMaking_.join();
    if (icon_) SDL_FreeSurface(icon_);
    // The art workers read the layout's pictures: they stop before the runtime holding it goes.
    if (renderer_) renderer_->art().stopRasterising();
    stopRuntime();
    renderer_.reset();
    if (firstPage_) SDL_DestroyTexture(firstPage_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowBackend::openDisplay() {
    if (displayOpened_) return;
    displayOpened_ = true;
    auto fail = [this](const std::string& what) { graphicsError_ = what + ": " + SDL_GetError(); };
    if (threadsAvailable())
        iconMaking_ = std::thread([this] {
            icon_ = windowIcon(128);
            SDL_TLSCleanup();
        });
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opts_.screen == Options::Screen::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Tovanix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, planned_.w, planned_.h,
                               flags);
    if (!window_) return fail("no window can be opened");
    SDL_SetWindowMinimumSize(window_, 200, 200);
    if (!iconMaking_.joinable()) setIcon();
    sdl_ = createGameRenderer(window_, [this](const std::string& line) { earlyDebug_.push_back(line); });
    if (!sdl_) return fail("nothing can be drawn");
    // While the game still loads on a worker (this thread would only wait for it), and while the first
    // pictures rasterise on the art workers: a software OpenGL compiles a kind of draw's shaders at its
    // first use, and an atlas page takes a while to make. Without workers nothing rasterises meanwhile,
    // and the warm-up's read-backs would only wait for the GPU: the first frame compiles them.
    if (threadsAvailable()) warmUpRenderer(sdl_);
    firstPage_ = ArtCache::makePage(sdl_);
}

void WindowBackend::setIcon() {
    if (iconMaking_.joinable()) iconMaking_.join();
    else icon_ = windowIcon(128);
    if (icon_ && window_) SDL_SetWindowIcon(window_, icon_);
    if (icon_) SDL_FreeSurface(icon_);
    icon_ = nullptr;
}

void WindowBackend::prepareFirstFrame() {
    // The window's drawable size is not known yet: the planned size is, and startShowing asks again.
    ViewFit planned = fitView(planned_.w, planned_.h, kStageWidth, kStageHeight);
    renderer_->setViewScale(planned.scaleX, planned.scaleY);
    renderer_->prefetch(*runtime().stage);
}

bool WindowBackend::finishGraphics(std::string& error) {
    openDisplay();
    for (const std::string& line : earlyDebug_) debugLine(line);
    earlyDebug_.clear();
    if (!sdl_) {
        error = graphicsError_;
        return false;
    }
    renderer_->attach(sdl_);
    renderer_->art().addPage(firstPage_);
    firstPage_ = nullptr;
    updateView();
    return true;
}

bool WindowBackend::launchURL(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void WindowBackend::updateView() {
    int dw = 0, dh = 0;
    if (SDL_GetRendererOutputSize(sdl_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) return;
    outW_ = dw;
    outH_ = dh;
    view_ = fitView(dw, dh, kStageWidth, kStageHeight);
    renderer_->setViewScale(view_.scaleX, view_.scaleY);
    dirty_ = true;
}

Point WindowBackend::toStage(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return fractionToStage(windowX / static_cast<float>(std::max(ww, 1)), windowY / static_cast<float>(std::max(wh, 1)));
}

Point WindowBackend::fractionToStage(float fx, float fy) const {
    return view_.toStage({static_cast<double>(fx) * outW_, static_cast<double>(fy) * outH_});
}

void WindowBackend::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        debugLine(std::string("full screen cannot be switched: ") + SDL_GetError());
    // A press does not survive the window changing under it.
    Stage& st = *runtime().stage;
    if (st.pointerIsDown()) st.pointerUp(st.pointer());
    finger_ = -1;
    mouseDown_ = false;
    updateView();
}

void WindowBackend::setActive(bool active) {
    // Minimising can report both a lost focus and a minimised window, so only a real change
    // reaches the game.
    if (active == active_) return;
    active_ = active;
    Stage& st = *runtime().stage;
    // A press cannot end while the window is away: release it, or a drag would stay stuck to the pointer.
    if (!active && st.pointerIsDown()) st.pointerUp(st.pointer());
    // Forgetting the finger and the button means that a release arriving later is ignored rather
    // than ending a second press.
    finger_ = -1;
    mouseDown_ = false;
    st.appState(active ? EventType::Activate : EventType::Deactivate);
}

void WindowBackend::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: updateView(); break;
        case SDL_WINDOWEVENT_EXPOSED: dirty_ = true; break;
        // A browser tab put away reports itself hidden.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
        default: break;
    }
}

void WindowBackend::handle(const SDL_Event& e) {
    Stage& st = *runtime().stage;
    switch (e.type) {
        case SDL_QUIT: exit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: dirty_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        case SDL_KEYDOWN:
            if (isFullscreenKey(e.key)) {
                if (!e.key.repeat) toggleFullscreen();
                break;
            }
            // The back key's default action closes the app, unless the game takes it.
            if (isBackKey(e.key) && !e.key.repeat && !st.key(EventType::KeyDown, Key::Back)) exit();
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key)) st.key(EventType::KeyUp, Key::Back);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
            mouseDown_ = true;
            st.pointerDown(toStage(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            st.pointerUp(toStage(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
            st.pointerMove(toStage(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window; one finger at a time is the pointer.
            Point p = fractionToStage(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                if (finger_ >= 0 || mouseDown_) break;
                finger_ = e.tfinger.fingerId;
                st.pointerDown(p);
            } else if (e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    st.pointerMove(p);
                } else {
                    finger_ = -1;
                    st.pointerUp(p);
                }
            }
            break;
        }
        default: break;
    }
}

void WindowBackend::pollAutomation(Driver& driver) {
    std::vector<RequestLine> lines;
    input_.poll(lines);
    for (auto& line : lines) {
        std::string reply = driver.handleLine(line);
        reply += '\n';
        std::fwrite(reply.data(), 1, reply.size(), stdout);
        std::fflush(stdout);
        if (driver.quitRequested()) {
            exit();
            break;  // what follows a quit is not answered, as headless
        }
    }
}

void WindowBackend::drawFrame() {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    // The stage itself starts black, as it does headless, and the backdrop shows only in the bars beside
    // a stage of another shape than the window: clearing to black and filling the bars, rather than
    // filling the whole stage over a clear of the backdrop, spares a pass over every pixel each frame
    // (and a window of the stage's shape the first frame's compiling of a shader for filling).
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    const BackdropBars bars = backdropBars(view_, outW_, outH_);
    if (bars.count > 0) {
        SDL_Rect rects[4];
        for (int i = 0; i < bars.count; ++i) rects[i] = {bars.bar[i].x, bars.bar[i].y, bars.bar[i].w, bars.bar[i].h};
        SDL_SetRenderDrawColor(sdl_, kBackdrop[0], kBackdrop[1], kBackdrop[2], 255);
        SDL_RenderFillRects(sdl_, rects, bars.count);
    }
    // The viewport keeps art that reaches past the stage's edges off the backdrop.
    SDL_Rect stage{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetViewport(sdl_, &stage);
    renderer_->draw(*runtime().stage);
}

bool WindowBackend::screenshot(const std::string& path, std::string& error) {
    if (!sdl_) {
        error = "the window is not open yet";
        return false;
    }
    // The picture is the stage at its own size, as headless, whatever the window's shape.
    renderer_->setViewScale(1, 1);
    bool ok = renderStageToPng(*renderer_, *runtime().stage, kStageWidth, kStageHeight, path, error);
    renderer_->setViewScale(view_.scaleX, view_.scaleY);
    dirty_ = true;
    return ok;
}

bool WindowBackend::startShowing() {
    Runtime& rt = runtime();
    if (opts_.automation) driver_ = std::make_unique<Driver>(*this);
    // The time of the steps that drew since the last ask: logic frames, drawing and presenting, as the player
    // waits for them; the browser's and the desktop's figures compare on the same screen.
    rt.commands["frameTimes"] = [this](const nlohmann::json&) {
        size_t n = std::min(stepCount_, stepMs_.size());
        std::vector<double> ms(stepMs_.begin(), stepMs_.begin() + static_cast<long>(n));
        std::sort(ms.begin(), ms.end());
        auto at = [&](double q) { return n ? ms[std::min(n - 1, static_cast<size_t>(q * static_cast<double>(n)))] : 0.0; };
        nlohmann::json reply = {{"frames", n}, {"medianMs", at(0.5)}, {"p99Ms", at(0.99)}, {"worstMs", n ? ms.back() : 0.0}};
        stepCount_ = 0;
        return reply;
    };
    // Frame 1's scripts come before the first picture; its art starts rasterising before the renderer takes
    // the window, at the scale the window will show it.
    rt.frame();
    ViewFit planned = fitView(planned_.w, planned_.h, kStageWidth, kStageHeight);
    if (window_) {
        int dw = 0, dh = 0;
        SDL_GetWindowSizeInPixels(window_, &dw, &dh);
        planned = fitView(dw, dh, kStageWidth, kStageHeight);
    }
    renderer_->setViewScale(planned.scaleX, planned.scaleY);
    renderer_->prefetch(*rt.stage);
    std::string error;
    if (!finishGraphics(error)) {
        std::fprintf(stderr, "tovanix: %s\n", error.c_str());
        return false;
    }
    last_ = SDL_GetPerformanceCounter();
    due_ = 0;
    dirty_ = true;
    return true;
}

double WindowBackend::step(bool realClock) {
    Runtime& rt = runtime();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frame = 1.0 / kFrameRate;
    // The first frame goes up without waiting for the sound card (startRuntime opens it on a worker);
    // whatever could start a sound waits for it: input, the automation, any logic frame after frame 1.
    if (firstDrawn_ || driver_ || inputWaiting()) finishAudio();
    pumpEvents();
    answerAutomation();
    if (exitRequested()) return 0;

    Uint64 now = SDL_GetPerformanceCounter();
    int ran = 0;
    if (realClock) {
        due_ += static_cast<double>(now - last_) / freq;
        while (due_ >= frame && ran <= kMaxCatchUpFrames && !exitRequested()) {
            finishAudio();
            rt.frame();
            due_ -= frame;
            ++ran;
        }
        if (due_ >= frame) due_ = std::fmod(due_, frame);  // too far behind: let that time go
    } else if (rt.frameCount() != drawnFrame_ || renderer_->stats().waiting > 0 || renderer_->art().pending() > 0) {
        // The automation moved the virtual clock, or pictures are still on their way: without threads
        // they rasterise a little in each drawn frame.
        ran = 1;
    }
    last_ = now;
    drawnFrame_ = rt.frameCount();

    bool minimized = SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED;
    if ((ran > 0 || dirty_) && !minimized) {
        drawFrame();
        dirty_ = false;
        firstDrawn_ = true;
        if (opts_.startupProbe) {
            Uint8 pixel[4];
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);  // waits for the GPU
            SDL_RenderPresent(sdl_);
            reportStartup();
            exit();
            return 0;
        }
        SDL_RenderPresent(sdl_);
        if (iconMaking_.joinable()) setIcon();
        finishAudio();
        ++presented_;
        stepMs_[stepCount_++ % stepMs_.size()] = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq * 1000.0;
    }
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    return std::max(0.0, frame - due_ - spent);
}

// A pointer only moving over the window that has just opened presses nothing: it does not count.
bool WindowBackend::inputWaiting() {
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_KEYDOWN, SDL_KEYUP) || SDL_HasEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL) ||
           SDL_HasEvents(SDL_FINGERDOWN, SDL_FINGERMOTION) ||
           SDL_HasEvents(SDL_APP_TERMINATING, SDL_APP_DIDENTERFOREGROUND);
}

void WindowBackend::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void WindowBackend::answerAutomation() {
    if (driver_ && !input_.ended()) pollAutomation(*driver_);
}

int WindowBackend::run() {
    if (!startShowing()) return 1;
    while (!exitRequested()) {
        double wait = step(true);
        // Sleep until the next step is due, waking early for input.
        int waitMs = static_cast<int>(wait * 1000.0);
        if (waitMs > 0 && !exitRequested()) SDL_WaitEventTimeout(nullptr, waitMs);
    }
    return 0;
}

}  // namespace tvx
