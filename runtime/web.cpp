#include "runtime/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace tvx {

// ---- ResponseGuard ----

static bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

static std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool ResponseGuard::header(std::string_view line) {
    if (refusal_) return false;
    if (startsWithNoCase(line, "HTTP/")) {
        // A new response begins (after a redirect or an interim 1xx). The body is not reset: curl hands
        // over no body of a response it follows, and a trailer line dressed as a status line could
        // otherwise wipe the one that arrived.
        size_t sp = line.find(' ');
        status_ = 0;
        if (sp != std::string_view::npos) {
            std::string_view code = line.substr(sp + 1, 3);
            if (code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
                status_ = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
        }
        return true;
    }
    // Only a body we would keep is measured: a redirect's or an error's is never read.
    if (status_ < 200 || status_ > 299 || !startsWithNoCase(line, "content-length:")) return true;
    std::string_view v = trimmed(line.substr(15));
    if (v.empty() || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;  // malformed: curl itself rejects it or reads to the end, and data() still counts
    size_t declared = 0;
    for (char c : v) {
        auto d = static_cast<size_t>(c - '0');
        if (d > max_ || declared > (max_ - d) / 10) {  // declared * 10 + d would pass the limit; never overflows
            refusal_ = "too large";
            return false;
        }
        declared = declared * 10 + d;
    }
    return true;
}

bool ResponseGuard::data(const char* p, size_t n) {
    if (refusal_) return false;
    if (n > max_ - body_.size()) {
        refusal_ = "too large";
        return false;
    }
    body_.append(p, n);
    return true;
}

// ---- addresses ----

namespace {

struct UrlParts {
    CURLU* u = curl_url();
    ~UrlParts() { curl_url_cleanup(u); }
    bool parse(const std::string& url) {
        // A NUL would end the text curl sees early: it would fetch another address than the one given.
        return u && url.find('\0') == std::string::npos && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    }
    std::string get(CURLUPart part) const {
        char* s = nullptr;
        if (curl_url_get(u, part, &s, 0) != CURLUE_OK || !s) return "";
        std::string out = s;
        curl_free(s);
        return out;
    }
};

bool isWebScheme(std::string scheme) {
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

}  // namespace

std::string addressForLog(const std::string& url) {
    UrlParts p;
    if (!p.parse(url)) return "(bad address)";
    for (CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT})
        curl_url_set(p.u, part, nullptr, 0);
    std::string out = p.get(CURLUPART_URL);
    return out.empty() ? "(bad address)" : out;
}

// ---- transfers ----

namespace {

struct Transfer {
    Transfer(size_t maxBytes, std::shared_ptr<ScopeToken> o, FetchDone d)
        : guard(maxBytes), owner(std::move(o)), done(std::move(d)) {}
    CURL* easy = nullptr;
    ResponseGuard guard;
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    std::shared_ptr<ScopeToken> owner;
    FetchDone done;
    FetchResult result;
    bool dropped() const { return *cancelled || (owner && !owner->alive); }
};

size_t onHeader(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    return t->guard.header(std::string_view(p, size * n)) ? size * n : 0;
}

size_t onBody(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    return t->guard.data(p, size * n) ? size * n : 0;
}

std::string reasonFor(CURLcode code, const Transfer& t, long status) {
    if (t.guard.refusal()) return t.guard.refusal();
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return "timed out";
        case CURLE_FILESIZE_EXCEEDED: return "too large";
        case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
        case CURLE_UNSUPPORTED_PROTOCOL: return "address not allowed";
        case CURLE_HTTP_RETURNED_ERROR: return "HTTP " + std::to_string(status);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "unknown host";
        case CURLE_COULDNT_CONNECT: return "cannot connect";
        case CURLE_PEER_FAILED_VERIFICATION: return "untrusted certificate";
        // curl's own texts name no address, so they are safe to pass on.
        default: return curl_easy_strerror(code);
    }
}

bool globalInit() {
    static std::once_flag once;
    static bool ok = false;
    // Never paired with curl_global_cleanup: other parts of the process may use libcurl until exit.
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

}  // namespace

struct Web::Core {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> finished;  // waiting for the next poll to deliver
    bool closed = false;

    Core() {
        if (globalInit()) multi = curl_multi_init();
    }
    ~Core() { close(); }

    void release(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    void close() {
        if (closed) return;
        closed = true;
        for (auto& t : running) release(*t);
        running.clear();
        finished.clear();
        pictures.reset();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }

    void fail(std::unique_ptr<Transfer> t, std::string reason) {
        t->result.error = std::move(reason);
        finished.push_back(std::move(t));
    }

    CURLcode configure(CURL* e, Transfer& t, const std::string& url, const FetchLimits& l) {
        CURLcode rc = CURLE_OK;
        auto set = [&](CURLoption opt, auto value) {
            if (rc == CURLE_OK) rc = curl_easy_setopt(e, opt, value);
        };
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(&t));
        set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, l.maxRedirects);
        set(CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
        set(CURLOPT_TIMEOUT_MS, l.totalTimeoutMs);
        set(CURLOPT_FAILONERROR, 1L);
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBytes));
        set(CURLOPT_HEADERFUNCTION, onHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
        set(CURLOPT_WRITEFUNCTION, onBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
        set(CURLOPT_USERAGENT, "tovanix");
        // Cookies stay off (no cookie file is ever set) and so does .netrc: nothing of the player's
        // machine goes out with a request.
        set(CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
        return rc;
    }

    Handle start(const std::string& url, const FetchLimits& limits, std::shared_ptr<ScopeToken> owner, FetchDone done) {
        auto t = std::make_unique<Transfer>(limits.maxBytes, std::move(owner), std::move(done));
        Handle h(t->cancelled);
        if (closed || !multi) {
            fail(std::move(t), "web unavailable");
            return h;
        }
        UrlParts parts;
        if (!parts.parse(url)) {
            fail(std::move(t), "bad address");
            return h;
        }
        if (!isWebScheme(parts.get(CURLUPART_SCHEME))) {
            fail(std::move(t), "address not allowed");
            return h;
        }
        t->easy = curl_easy_init();
        if (!t->easy) {
            fail(std::move(t), "web unavailable");
            return h;
        }
        // A refused setting would leave a transfer without one of its limits: it does not start then.
        if (configure(t->easy, *t, parts.get(CURLUPART_URL), limits) != CURLE_OK ||
            curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
            fail(std::move(t), "web unavailable");
            return h;
        }
        running.push_back(std::move(t));
        return h;
    }

    void complete(CURL* easy, CURLcode code) {
        auto it = std::find_if(running.begin(), running.end(), [&](auto& t) { return t->easy == easy; });
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(*it);
        running.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        release(*t);
        FetchResult& r = t->result;
        r.status = status;
        if (code != CURLE_OK) {
            r.error = reasonFor(code, *t, status);
        } else if (status < 200 || status > 299) {
            // FAILONERROR covers 4xx and 5xx only: a final 3xx without a usable Location, say, lands here.
            r.error = "HTTP " + std::to_string(status);
        } else {
            r.ok = true;
            r.body = std::move(t->guard.body());
        }
        finished.push_back(std::move(t));
    }

    void poll() {
        if (closed) return;
        // An abandoned fetch frees its connection now rather than at its time limit.
        for (size_t i = running.size(); i-- > 0;) {
            if (!running[i]->dropped()) continue;
            *running[i]->cancelled = true;  // its handle reports inactive, whichever way it was dropped
            release(*running[i]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!running.empty()) {
            int still = 0;
            curl_multi_perform(multi, &still);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                // m dies with its handle: read it before completing.
                CURL* easy = m->easy_handle;
                CURLcode code = m->data.result;
                complete(easy, code);
            }
        }
        // Only what finished before this pass: a callback that starts a fetch refused at once gets its
        // answer next frame, so a loop of such callbacks cannot hold the frame. A callback that throws
        // leaves the rest queued for the next poll.
        size_t n = finished.size();
        for (size_t i = 0; i < n && !closed && !finished.empty(); ++i) {
            std::unique_ptr<Transfer> t = std::move(finished.front());
            finished.erase(finished.begin());
            bool drop = t->dropped();
            *t->cancelled = true;  // delivered or dropped: its handle reports inactive from now on
            if (drop) continue;
            FetchDone done = std::move(t->done);
            if (done) done(std::move(t->result));
        }
        if (pictures && !closed) pictures->deliver();
    }

    std::unique_ptr<PictureWorker> pictures;  // started with the first picture
};

namespace {

// The runtime's poller for one Web; it outlives the Web harmlessly, doing nothing once the Web is gone.
struct WebPoller {
    std::weak_ptr<Web::Core> core;
    void operator()() const {
        if (auto c = core.lock()) c->poll();
    }
};

}  // namespace

Web::Web() : core_(std::make_shared<Core>()) {}

Web::Web(Runtime& rt) : Web() {
    auto& slot = rt.pollers["web"];
    if (auto* existing = slot.target<WebPoller>(); existing && !existing->core.expired())
        throw std::logic_error("this runtime already has a Web");
    slot = WebPoller{core_};
}

Web::~Web() { core_->close(); }

Handle Web::fetch(const std::string& url, const FetchLimits& limits, std::shared_ptr<ScopeToken> owner,
                  FetchDone done) {
    return core_->start(url, limits, std::move(owner), std::move(done));
}

void Web::poll() {
    // Held for the whole pass: a callback may destroy this Web, which then only closes the core.
    std::shared_ptr<Core> keep = core_;
    keep->poll();
}

Handle Web::decodePicture(std::string bytes, const PictureLimits& limits, std::shared_ptr<ScopeToken> owner,
                          PictureDone done) {
    if (!core_->pictures) core_->pictures = std::make_unique<PictureWorker>();
    return core_->pictures->decode(std::move(bytes), limits, std::move(owner), std::move(done));
}

size_t Web::pending() const {
    return core_->running.size() + core_->finished.size() + (core_->pictures ? core_->pictures->pending() : 0);
}

}  // namespace tvx
