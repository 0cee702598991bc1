#include "runtime/web.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/http_transport.h"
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

// An absolute address split into what the checks and the log need.
struct Address {
    std::string scheme;  // lower case
    std::string host;    // as written; an IPv6 literal keeps its brackets
    std::string port;    // digits, "" when none
    std::string path;    // from the first '/' up to the query or fragment, "" when none
};

bool isHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}

// False for text that is not "scheme://authority[path][?query][#fragment]" in printable ASCII without
// spaces. A NUL would end the text a network library sees early, and so fetch another address than the
// one checked; a space or a control character has no place in an address at all.
bool parseAddress(std::string_view url, Address& out) {
    constexpr size_t kLongest = 8192;
    if (url.empty() || url.size() > kLongest) return false;
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c <= '~'; })) return false;
    size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    std::string_view scheme = url.substr(0, sep);
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return false;
    out.scheme.assign(scheme);
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view rest = url.substr(sep + 3);
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    out.path.assign(tail.substr(0, tail.find_first_of("?#")));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // The host (a name, an IPv4 address or an IPv6 literal in brackets), then an optional ":port".
    size_t hostLen = authority.rfind(':');
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        hostLen = close + 1;
        if (hostLen < authority.size() && authority[hostLen] != ':') return false;
        std::string_view inside = authority.substr(1, close - 1);
        if (inside.empty() || !std::all_of(inside.begin(), inside.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            }))
            return false;
    } else {
        if (hostLen == std::string_view::npos) hostLen = authority.size();
        if (!std::all_of(authority.begin(), authority.begin() + static_cast<std::ptrdiff_t>(hostLen), isHostChar))
            return false;
    }
    std::string_view host = authority.substr(0, hostLen), port;
    if (hostLen < authority.size()) {
        port = authority.substr(hostLen + 1);
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), digit) ||
            std::stol(std::string(port)) > 65535)
            return false;
    }
    out.host.assign(host);
    out.port.assign(port);
    return true;
}

}  // namespace

std::string addressForLog(const std::string& url) {
    Address a;
    if (!parseAddress(url, a)) return "(bad address)";
    return a.scheme + "://" + a.host + (a.port.empty() ? "" : ":" + a.port) + (a.path.empty() ? "/" : a.path);
}

// ---- transfers ----

namespace {

struct Transfer {
    Transfer(std::shared_ptr<ScopeToken> o, FetchDone d) : owner(std::move(o)), done(std::move(d)) {}
    HttpTransport::Id id = 0;  // 0 once the transport is done with it
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    std::shared_ptr<ScopeToken> owner;
    FetchDone done;
    FetchResult result;
    bool dropped() const { return *cancelled || (owner && !owner->alive); }
};

}  // namespace

struct Web::Core {
    std::unique_ptr<HttpTransport> transport = makeHttpTransport();
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> finished;  // waiting for the next poll to deliver
    std::unique_ptr<PictureWorker> pictures;          // started with the first picture
    bool closed = false;

    ~Core() { close(); }

    void close() {
        if (closed) return;
        closed = true;
        for (auto& t : running) transport->cancel(t->id);
        running.clear();
        finished.clear();
        pictures.reset();
        transport.reset();
    }

    void fail(std::unique_ptr<Transfer> t, std::string reason) {
        t->result.error = std::move(reason);
        finished.push_back(std::move(t));
    }

    Handle start(const std::string& url, const FetchLimits& limits, std::shared_ptr<ScopeToken> owner, FetchDone done) {
        auto t = std::make_unique<Transfer>(std::move(owner), std::move(done));
        Handle h(t->cancelled);
        if (closed || !transport->available()) {
            fail(std::move(t), "web unavailable");
            return h;
        }
        Address a;
        if (!parseAddress(url, a)) {
            fail(std::move(t), "bad address");
            return h;
        }
        if (a.scheme != "http" && a.scheme != "https") {
            fail(std::move(t), "address not allowed");
            return h;
        }
        if (a.host.empty()) {
            fail(std::move(t), "bad address");
            return h;
        }
        HttpRequest r;
        r.url = url;
        r.connectTimeoutMs = limits.connectTimeoutMs;
        r.totalTimeoutMs = limits.totalTimeoutMs;
        r.maxBytes = limits.maxBytes;
        r.maxRedirects = limits.maxRedirects;
        r.userAgent = "tovanix";
        std::string why;
        t->id = transport->start(r, why);
        if (!t->id) {
            fail(std::move(t), why.empty() ? "web unavailable" : why);
            return h;
        }
        running.push_back(std::move(t));
        return h;
    }

    void complete(HttpTransport::Id id, HttpReply reply) {
        auto it = std::find_if(running.begin(), running.end(), [&](auto& t) { return t->id == id; });
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(*it);
        running.erase(it);
        t->id = 0;
        FetchResult& r = t->result;
        r.status = reply.status;
        if (!reply.error.empty()) {
            r.error = std::move(reply.error);
        } else if (reply.status < 200 || reply.status > 299) {
            r.error = "HTTP " + std::to_string(reply.status);
        } else {
            r.ok = true;
            r.body = std::move(reply.body);
        }
        finished.push_back(std::move(t));
    }

    void poll() {
        if (closed) return;
        // An abandoned fetch frees its connection now rather than at its time limit.
        for (size_t i = running.size(); i-- > 0;) {
            if (!running[i]->dropped()) continue;
            *running[i]->cancelled = true;  // its handle reports inactive, whichever way it was dropped
            transport->cancel(running[i]->id);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!running.empty())
            transport->poll([this](HttpTransport::Id id, HttpReply r) { complete(id, std::move(r)); });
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
