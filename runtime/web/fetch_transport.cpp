// The HTTP transport of a web build: the browser's own fetching through emscripten_fetch, asynchronous on
// the page's one thread. The browser calls back between frames; what it reports waits here until the
// game's poll() hands it on, so the callers see the same order of events as natively. Compiled only for
// the web (the native build uses http_curl.cpp).
//
// What the browser decides for itself: redirects are followed (up to its own limit, and never to an
// address outside the web), the time limit covers the whole transfer, connecting included, and an address
// of another site answers only when that server allows the page's origin. A refused or failed connection
// gives no reason: it is reported as "cannot connect".
#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/http_transport.h"

namespace tvx {
namespace {

// emscripten_fetch_close frees a fetch that is still under way but leaves its request running, and the
// request's later events would write into the freed memory: the request is stopped first. Its id is the
// one the fetch holds once the request was sent.
// clang-format off
EM_JS(void, tvx_stop_fetch_request, (unsigned id), {
    var xhrs = typeof Fetch !== 'undefined' ? Fetch.xhrs : undefined;
    var xhr = xhrs ? xhrs[id - 1] : undefined;
    if (xhr && xhr.readyState > 0 && xhr.readyState < 4) xhr.abort();
});
// clang-format on

class FetchTransport;

struct Transfer {
    FetchTransport* owner = nullptr;
    HttpTransport::Id id = 0;
    emscripten_fetch_t* fetch = nullptr;  // known from its first callback or once emscripten_fetch returns
    bool closed = false;
    size_t maxBytes = 0;
    double startedMs = 0;
    long timeoutMs = 0;
    std::string postBody;  // the request's body, read by the browser when the request is sent
    bool finished = false;
    HttpReply reply;
};

// Closes a fetch without hearing from it again: whatever it was doing is over.
void closeFetch(Transfer& t) {
    emscripten_fetch_t* f = t.fetch;
    if (!f || t.closed) return;
    // emscripten_fetch_close reports an unfinished fetch as failed: not heard, being closed.
    t.closed = true;
    t.fetch = nullptr;
    if (f->readyState != 4) tvx_stop_fetch_request(f->id);
    emscripten_fetch_close(f);
}

class FetchTransport final : public HttpTransport {
public:
    ~FetchTransport() override {
        for (auto& [id, t] : transfers_) closeFetch(*t);
    }

    bool available() const override { return true; }

    Id start(const HttpRequest& r, std::string& error) override {
        auto t = std::make_unique<Transfer>();
        t->owner = this;
        t->id = ++lastId_;
        t->maxBytes = r.maxBytes;
        t->timeoutMs = std::clamp(r.totalTimeoutMs, 1L, static_cast<long>(INT_MAX));
        t->postBody = r.postJson;
        t->startedMs = emscripten_get_now();

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        // REPLACE: straight to the network, past the browser-side store emscripten can keep fetches in.
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = static_cast<unsigned>(t->timeoutMs);
        attr.userData = t.get();
        attr.onsuccess = onSuccess;
        attr.onerror = onError;
        attr.onprogress = onProgress;
        static const char* const kJsonHeaders[] = {"Content-Type", "application/json", nullptr};
        if (!t->postBody.empty()) {
            std::strcpy(attr.requestMethod, "POST");
            attr.requestHeaders = kJsonHeaders;
            attr.requestData = t->postBody.data();
            attr.requestDataSize = t->postBody.size();
        } else {
            std::strcpy(attr.requestMethod, "GET");
        }
        Transfer* raw = t.get();
        transfers_.emplace(raw->id, std::move(t));
        // A request the browser refuses to send fails inside this call: it is reported at the next poll
        // like any other.
        emscripten_fetch_t* f = emscripten_fetch(&attr, r.url.c_str());
        if (!raw->closed) raw->fetch = f;
        if (!f && !raw->finished) {
            transfers_.erase(raw->id);
            error = "web unavailable";
            return 0;
        }
        return raw->id;
    }

    void cancel(Id id) override {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        closeFetch(*it->second);
        transfers_.erase(it);
    }

    void poll(const Done& done) override {
        std::vector<std::pair<Id, HttpReply>> ready;
        while (!order_.empty()) {
            Id id = order_.front();
            order_.pop_front();
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;  // cancelled after it finished
            closeFetch(*it->second);
            ready.emplace_back(id, std::move(it->second->reply));
            transfers_.erase(it);
        }
        for (auto& [id, reply] : ready) done(id, std::move(reply));
    }

    size_t running() const override { return transfers_.size(); }

private:
    // The transfer a callback is about, nullptr once it is closed or finished. A request the browser
    // refuses at once is reported from inside emscripten_fetch, before it returns the fetch.
    static Transfer* transferOf(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        if (!t || t->closed || t->finished) return nullptr;
        t->fetch = f;
        return t;
    }

    void finish(Transfer& t) {
        t.finished = true;
        order_.push_back(t.id);
    }

    static void onSuccess(emscripten_fetch_t* f) {
        Transfer* t = transferOf(f);
        if (!t) return;
        t->reply.status = f->status;
        if (f->numBytes > t->maxBytes) t->reply.error = "too large";
        else if (f->data) t->reply.body.assign(f->data, static_cast<size_t>(f->numBytes));
        closeFetch(*t);  // the body's copy in the fetch goes now, not a frame later
        t->owner->finish(*t);
    }

    static void onError(emscripten_fetch_t* f) {
        Transfer* t = transferOf(f);
        if (!t) return;
        // The browser says neither why a request failed nor that it ran out of time: the clock does.
        bool late = emscripten_get_now() - t->startedMs + 50 >= static_cast<double>(t->timeoutMs);
        bool answered = f->status >= 100 && f->status <= 599;
        t->reply.status = answered ? f->status : 0;
        if (late) t->reply.error = "timed out";
        else if (!answered) t->reply.error = "cannot connect";
        else if (f->status >= 200 && f->status <= 299) t->reply.error = "connection lost";
        // Otherwise an answer with an error status, judged by the caller. The fetch is closed by the next
        // poll: this may run inside emscripten_fetch itself, before the fetch is even known.
        t->owner->finish(*t);
    }

    // The body grows in the browser's memory until the end: a body that passes the limit, or a successful
    // answer that declares more, is stopped as soon as it shows.
    static void onProgress(emscripten_fetch_t* f) {
        Transfer* t = transferOf(f);
        if (!t) return;
        uint64_t have = f->dataOffset + f->numBytes;
        bool declaredOver = f->status >= 200 && f->status <= 299 && f->totalBytes > t->maxBytes;
        if (have <= t->maxBytes && !declaredOver) return;
        t->reply.status = f->status;
        t->reply.error = "too large";
        closeFetch(*t);
        t->owner->finish(*t);
    }

    Id lastId_ = 0;
    std::unordered_map<Id, std::unique_ptr<Transfer>> transfers_;
    std::deque<Id> order_;  // finished transfers, in the order they finished
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace tvx
#endif
