#include "runtime/sdl/window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/automation.h"
#include "runtime/runtime.h"
#include "runtime/sdl/renderer.h"
#include "runtime/sdl/screenshot.h"

namespace tvx {
namespace {

// Portrait 5:8, the shape of the 800 x 1280 layout.
constexpr int kAspectW = 5, kAspectH = 8;

bool isBackKey(const SDL_KeyboardEvent& k) {
    return k.keysym.scancode == SDL_SCANCODE_ESCAPE || k.keysym.scancode == SDL_SCANCODE_AC_BACK;
}

}  // namespace

WindowBackend::WindowBackend(const Options& options) : Host(options) {
    // Touch drives the pointer through finger events; SDL's doubles of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no window can be opened: ") + SDL_GetError());

    int w = options.width, h = options.height;
    bool askedLandscape = w > h;
    if (askedLandscape) std::swap(w, h);
    if (w <= 0) {
        SDL_Rect usable{0, 0, 800, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        h = std::max(320, usable.h * 85 / 100);
        w = h * kAspectW / kAspectH;
        if (w > usable.w * 95 / 100 && usable.w > 0) {
            w = std::max(200, usable.w * 95 / 100);
            h = w * kAspectH / kAspectW;
        }
    }
    fullscreen_ = options.screen == Options::Screen::Fullscreen;
    planned_ = {0, 0, w, h};
    view_ = planned_;
    startRuntime(w, h);
    runtime().log.keep = options.automation;  // nothing else reads the log in a window
    if (askedLandscape)
        runtime().debug("the window is kept upright: --size is taken as " + std::to_string(w) + "x" +
                        std::to_string(h));
    renderer_ = std::make_unique<Renderer>(nullptr, opts_.assetsDir,
                                           [this](const std::string& line) { debugLine(line); });
}

void WindowBackend::openWindow() {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Tovanix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, planned_.w, planned_.h,
                               flags);
    if (!window_) throw std::runtime_error(std::string("no window can be opened: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 5 * 40, 8 * 40);
    sdl_ = createGameRenderer(window_, [this](const std::string& line) { debugLine(line); });
    if (!sdl_) throw std::runtime_error(std::string("nothing can be drawn: ") + SDL_GetError());
    renderer_->attach(sdl_);
    updateView();
}

WindowBackend::~WindowBackend() {
    stopRuntime();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool WindowBackend::launchURL(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void WindowBackend::updateView() {
    int dw = 0, dh = 0;
    if (SDL_GetRendererOutputSize(sdl_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) return;
    // Full screen on a landscape display: the game keeps an upright stage in the middle.
    if (dw > dh) {
        int vw = std::min(dw, dh * kAspectW / kAspectH);
        view_ = {(dw - vw) / 2, 0, vw, dh};
    } else {
        view_ = {0, 0, dw, dh};
    }
    runtime().stage->stageWidth = view_.w;
    runtime().stage->stageHeight = view_.h;
    dirty_ = true;
}

Point WindowBackend::toStage(float windowX, float windowY) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &dw, &dh);
    return {windowX * dw / std::max(ww, 1) - view_.x, windowY * dh / std::max(wh, 1) - view_.y};
}

void WindowBackend::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Stage& st = *runtime().stage;
    // A press cannot end while the window is away: release it, or a drag would stay stuck to the pointer.
    if (!active && st.pointerIsDown()) st.pointerUp(st.pointer());
    finger_ = -1;
    mouseDown_ = false;
    st.appState(active ? EventType::Activate : EventType::Deactivate);
}

void WindowBackend::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
            if (!full && e.data1 > e.data2) {
                // Never landscape: keep the height the user chose and give it an upright width.
                SDL_SetWindowSize(window_, std::max(1, e.data2 * kAspectW / kAspectH), e.data2);
            }
            updateView();
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED: dirty_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
        default: break;
    }
}

void WindowBackend::handle(const SDL_Event& e) {
    Stage& st = *runtime().stage;
    switch (e.type) {
        case SDL_QUIT: exit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(e.window); break;
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        case SDL_KEYDOWN:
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
            int dw = 1, dh = 1;
            SDL_GetRendererOutputSize(sdl_, &dw, &dh);
            Point p{e.tfinger.x * dw - view_.x, e.tfinger.y * dh - view_.y};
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
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_RenderSetViewport(sdl_, &view_);
    renderer_->draw(*runtime().stage);
}

bool WindowBackend::screenshot(const std::string& path, std::string& error) {
    if (!sdl_) {
        error = "the window is not open yet";
        return false;
    }
    bool ok = renderStageToPng(*renderer_, *runtime().stage, view_.w, view_.h, path, error);
    dirty_ = true;
    return ok;
}

int WindowBackend::run() {
    Runtime& rt = runtime();
    std::unique_ptr<Driver> driver;
    if (opts_.automation) driver = std::make_unique<Driver>(*this);
    // Frame 1's scripts come before the first picture; its art rasterises while the window opens.
    rt.frame();
    renderer_->prefetch(*rt.stage);
    try {
        openWindow();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovanix: %s\n", e.what());
        return 1;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double step = 1.0 / kFrameRate;
    Uint64 last = SDL_GetPerformanceCounter();
    double due = 0;
    dirty_ = true;
    SDL_Event e;
    while (!exitRequested()) {
        while (SDL_PollEvent(&e)) handle(e);
        if (driver && !input_.ended()) pollAutomation(*driver);
        if (exitRequested()) break;

        Uint64 now = SDL_GetPerformanceCounter();
        due += static_cast<double>(now - last) / freq;
        last = now;
        int ran = 0;
        while (due >= step && ran <= kMaxCatchUpFrames && !exitRequested()) {
            rt.frame();
            due -= step;
            ++ran;
        }
        if (due >= step) due = std::fmod(due, step);  // too far behind: let that time go

        bool minimized = SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED;
        if ((ran > 0 || dirty_) && !minimized) {
            drawFrame();
            dirty_ = false;
            if (opts_.startupProbe) {
                Uint8 pixel[4];
                SDL_Rect one{0, 0, 1, 1};
                SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);  // waits for the GPU
                SDL_RenderPresent(sdl_);
                reportStartup();
                return 0;
            }
            SDL_RenderPresent(sdl_);
        }
        // Sleep until the next step is due, waking early for input.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        int waitMs = static_cast<int>((step - due - spent) * 1000.0);
        if (waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
    }
    return 0;
}

}  // namespace tvx
