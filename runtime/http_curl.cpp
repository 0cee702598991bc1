// The native HTTP transport: libcurl's multi interface, stepped by poll() without waiting. Every transfer
// is held to http and https (redirects included), its time limits and its body limit (ResponseGuard, so a
// body over the limit is cut off as it arrives), and sends no cookie or .netrc password. libcurl is opened
// when the transport is first needed, not at start (see Curl below).
#ifndef __EMSCRIPTEN__
// Calls go through the pointers of Curl, which the header's checking macros cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/http_transport.h"
#include "runtime/web.h"

namespace tvx {
namespace {

// libcurl and what it links (TLS, Kerberos, LDAP, SSH and more) take longer to load than everything else
// the first frame needs, and a game given no server never makes a request: the library is opened at the
// first one. Null when it cannot be opened or started.
struct Curl {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

const Curl* curl() {
    static std::once_flag once;
    static Curl api{};
    static bool ok = false;
    // Never closed nor paired with curl_global_cleanup: other parts of the process may use it until exit.
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        ok = true;
        auto take = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            ok = ok && fn;
        };
        take(api.global_init, "curl_global_init");
        take(api.multi_init, "curl_multi_init");
        take(api.multi_cleanup, "curl_multi_cleanup");
        take(api.multi_add_handle, "curl_multi_add_handle");
        take(api.multi_remove_handle, "curl_multi_remove_handle");
        take(api.multi_perform, "curl_multi_perform");
        take(api.multi_info_read, "curl_multi_info_read");
        take(api.easy_init, "curl_easy_init");
        take(api.easy_cleanup, "curl_easy_cleanup");
        take(api.easy_setopt, "curl_easy_setopt");
        take(api.easy_getinfo, "curl_easy_getinfo");
        take(api.easy_strerror, "curl_easy_strerror");
        take(api.slist_append, "curl_slist_append");
        take(api.slist_free_all, "curl_slist_free_all");
        ok = ok && api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return ok ? &api : nullptr;
}

struct Transfer {
    explicit Transfer(size_t maxBytes) : guard(maxBytes) {}
    CURL* easy = nullptr;
    ResponseGuard guard;
    std::string postBody;  // libcurl reads it in place
};

size_t onHeader(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    return t->guard.header(std::string_view(p, size * n)) ? size * n : 0;
}

size_t onBody(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    return t->guard.data(p, size * n) ? size * n : 0;
}

// "" for an answer that came in whole, whatever its status: the callers judge the status.
std::string reasonFor(const Curl& curl, CURLcode code, const Transfer& t) {
    if (t.guard.refusal()) return t.guard.refusal();
    switch (code) {
        case CURLE_OK:
        case CURLE_HTTP_RETURNED_ERROR: return "";
        case CURLE_OPERATION_TIMEDOUT: return "timed out";
        case CURLE_FILESIZE_EXCEEDED: return "too large";
        case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
        case CURLE_UNSUPPORTED_PROTOCOL: return "address not allowed";
        case CURLE_URL_MALFORMAT: return "bad address";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "unknown host";
        case CURLE_COULDNT_CONNECT: return "cannot connect";
        case CURLE_PEER_FAILED_VERIFICATION: return "untrusted certificate";
        // curl's own texts name no address, so they are safe to pass on.
        default: return curl.easy_strerror(code);
    }
}

class CurlTransport final : public HttpTransport {
public:
    ~CurlTransport() override {
        for (auto& [id, t] : running_) release(*t);
        running_.clear();
        if (jsonHeaders_) curl_->slist_free_all(jsonHeaders_);
        if (multi_) curl_->multi_cleanup(multi_);
    }

    bool available() const override { return open(); }

    Id start(const HttpRequest& r, std::string& error) override {
        error = "web unavailable";
        if (!open()) return 0;
        auto t = std::make_unique<Transfer>(r.maxBytes);
        t->easy = curl_->easy_init();
        if (!t->easy) return 0;
        t->postBody = r.postJson;
        // A refused setting would leave a transfer without one of its limits: it does not start then.
        if (configure(*t, r) != CURLE_OK || curl_->multi_add_handle(multi_, t->easy) != CURLM_OK) {
            curl_->easy_cleanup(t->easy);
            return 0;
        }
        error.clear();
        Id id = ++lastId_;
        running_.emplace(id, std::move(t));
        return id;
    }

    void cancel(Id id) override {
        auto it = running_.find(id);
        if (it == running_.end()) return;
        release(*it->second);
        running_.erase(it);
    }

    void poll(const Done& done) override {
        if (running_.empty()) return;
        int still = 0;
        curl_->multi_perform(multi_, &still);
        std::vector<std::pair<Id, HttpReply>> finished;
        int left = 0;
        while (CURLMsg* m = curl_->multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // m dies with its handle: read it before releasing.
            CURL* easy = m->easy_handle;
            CURLcode code = m->data.result;
            void* priv = nullptr;
            curl_->easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
            auto it = running_.find(static_cast<Id>(reinterpret_cast<uintptr_t>(priv)));
            if (it == running_.end()) continue;
            Transfer& t = *it->second;
            HttpReply reply;
            curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
            reply.error = reasonFor(*curl_, code, t);
            if (reply.error.empty() && reply.status >= 200 && reply.status <= 299)
                reply.body = std::move(t.guard.body());
            release(t);
            finished.emplace_back(it->first, std::move(reply));
            running_.erase(it);
        }
        for (auto& [id, reply] : finished) done(id, std::move(reply));
    }

    size_t running() const override { return running_.size(); }

private:
    // The library and the multi handle, made at the first ask; false when they cannot be.
    bool open() const {
        if (opened_) return multi_ != nullptr;
        opened_ = true;
        curl_ = curl();
        if (!curl_ || !(multi_ = curl_->multi_init())) return false;
        // "Expect:" stops libcurl from holding bodies over 1 kB back until the server says "continue".
        curl_slist* h = curl_->slist_append(nullptr, "Content-Type: application/json");
        if (curl_slist* both = h ? curl_->slist_append(h, "Expect:") : nullptr) h = both;
        jsonHeaders_ = h;
        return true;
    }

    void release(Transfer& t) {
        if (!t.easy) return;
        curl_->multi_remove_handle(multi_, t.easy);
        curl_->easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    CURLcode configure(Transfer& t, const HttpRequest& r) {
        CURL* e = t.easy;
        CURLcode rc = CURLE_OK;
        auto set = [&](CURLoption opt, auto value) {
            if (rc == CURLE_OK) rc = curl_->easy_setopt(e, opt, value);
        };
        set(CURLOPT_URL, r.url.c_str());
        set(CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(lastId_ + 1)));
        set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        set(CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
        if (r.maxRedirects > 0) set(CURLOPT_MAXREDIRS, r.maxRedirects);
        set(CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
        set(CURLOPT_TIMEOUT_MS, r.totalTimeoutMs);
        set(CURLOPT_FAILONERROR, 1L);
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
        set(CURLOPT_HEADERFUNCTION, onHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
        set(CURLOPT_WRITEFUNCTION, onBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
        if (!r.userAgent.empty()) set(CURLOPT_USERAGENT, r.userAgent.c_str());
        // Cookies stay off (no cookie file is ever set) and so does .netrc: nothing of the player's
        // machine goes out with a request.
        set(CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
        if (!t.postBody.empty()) {
            set(CURLOPT_HTTPHEADER, jsonHeaders_);
            set(CURLOPT_POSTFIELDS, t.postBody.data());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        }
        return rc;
    }

    mutable bool opened_ = false;
    mutable const Curl* curl_ = nullptr;
    mutable CURLM* multi_ = nullptr;
    mutable curl_slist* jsonHeaders_ = nullptr;
    Id lastId_ = 0;
    std::unordered_map<Id, std::unique_ptr<Transfer>> running_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace tvx
#endif
