#include "runtime/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "runtime/automation.h"
#include "runtime/mixer.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "runtime/store.h"

// The page's side, in page_library.js.
extern "C" {
void tovanix_page_sync_saves();
void tovanix_page_first_frame();
void tovanix_page_leave();
int tovanix_page_open_link(const char* url);
int tovanix_page_real_clock();
int tovanix_page_sound_running();
}

namespace tvx {
namespace {

// The folder the page's script mounts IndexedDB on before main runs (runtime/web/page_glue.js).
constexpr const char* kSaveFolder = "/data";

Options inBrowser(Options o) {
    if (o.dataDir.empty()) o.dataDir = kSaveFolder;
    // On the virtual clock sound follows the clock too, as headless: the page's audio would play (and end) its
    // sounds in real time, far behind a clock that runs ahead, and never before a first touch.
    o.headless = o.automation && !tovanix_page_real_clock();
    return o;
}

}  // namespace

WebBackend* WebBackend::current_ = nullptr;

WebBackend::WebBackend(const Options& options) : WindowBackend(inBrowser(options)), virtualClock_(opts_.headless) {
    current_ = this;
}

WebBackend::~WebBackend() {
    if (current_ == this) current_ = nullptr;
}

bool WebBackend::launchURL(const std::string& url) { return tovanix_page_open_link(url.c_str()) != 0; }

void WebBackend::exit() { tovanix_page_leave(); }

std::string WebBackend::request(const std::string& line) {
    if (!driver()) return R"({"ok":false,"error":"automation is off: open the page with ?automation"})";
    // What the page's input did since the last animation frame reaches the game before the request, as it
    // would before the next frame: a test's tap followed by an advance sees the tap.
    pumpEvents();
    std::string reply = driver()->handleLine(line);
    keepSaves();
    return reply;
}

bool WebBackend::back() {
    Stage& st = *runtime().stage;
    bool taken = st.key(EventType::KeyDown, Key::Back);
    st.key(EventType::KeyUp, Key::Back);
    return taken;
}

void WebBackend::keepSaves() {
    long writes = diskWork().writes.load();
    if (writes == savedWrites_) return;
    savedWrites_ = writes;
    tovanix_page_sync_saves();
}

void WebBackend::tick() {
    // On the virtual clock the game moves only when a request advances it; the page still redraws.
    step(!virtualClock_);
    if (!virtualClock_) soundWhileHeld();
    keepSaves();
    if (!toldFirstFrame_ && presentedFrames() > 0) {
        toldFirstFrame_ = true;
        tovanix_page_first_frame();
    }
}

void WebBackend::soundWhileHeld() {
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = heldSince_ ? static_cast<double>(now - heldSince_) / static_cast<double>(SDL_GetPerformanceFrequency()) : 0;
    heldSince_ = now;
    Mixer* mixer = Mixer::current();
    if (!mixer || tovanix_page_sound_running()) return;
    // The browser holds the page's sound until a first touch. Meanwhile its sounds go on in silence, as
    // they would be heard, so that the touch does not release every sound started before it at once and the
    // music plays on from where it has got to.
    int frames = static_cast<int>(std::min(seconds, 0.25) * mixer->outputRate());
    heldSamples_.resize(static_cast<size_t>(std::max(frames, 0)) * 2);
    if (frames > 0) mixer->render(heldSamples_.data(), frames);
}

void WebBackend::loop(void* self) { static_cast<WebBackend*>(self)->tick(); }

int WebBackend::run() {
    if (!startShowing()) return 1;
    // The browser calls the loop at its display's rate; the logic keeps its own fixed step inside.
    emscripten_set_main_loop_arg(&WebBackend::loop, this, 0, 1);
    return 0;
}

}  // namespace tvx

// The page's script calls these (runtime/web/page_glue.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tovanix_request(const char* line) {
    static std::string reply;
    tvx::WebBackend* web = tvx::WebBackend::current();
    reply = web ? web->request(line ? line : "") : R"({"ok":false,"error":"the game is not running"})";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE int tovanix_back() {
    tvx::WebBackend* web = tvx::WebBackend::current();
    return web && web->back() ? 1 : 0;
}

}  // extern "C"
