// Web fetches by address over http or https, driven by a runtime poller through the platform's HTTP
// transport (http_transport.h): the frame loop never waits on the network, and results arrive as callbacks
// on the game thread. The addresses, limits and callbacks are the same on every platform.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/picture_worker.h"
#include "runtime/scheduler.h"

namespace tvx {

class Runtime;

constexpr size_t kMaxDocumentBytes = 64 * 1024;
constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;

struct FetchLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;  // from the start of the fetch to the last byte, redirects included
    size_t maxBytes = kMaxDocumentBytes;
    long maxRedirects = 3;

    static FetchLimits document() { return {}; }
    static FetchLimits picture() {
        FetchLimits l;
        l.maxBytes = kMaxPictureBytes;
        return l;
    }
};

struct FetchResult {
    bool ok = false;
    long status = 0;    // HTTP status of the last response, 0 when none arrived
    std::string body;   // the whole body when ok
    std::string error;  // short reason when not ok ("HTTP 404", "too large", "timed out", ...); never the address
};

using FetchDone = std::function<void(FetchResult)>;

// Watches one response as a transport hands it over: status lines, Content-Length and the body as it grows.
// Refuses the moment the body would pass the limit, and early when a successful response declares more.
class ResponseGuard {
public:
    explicit ResponseGuard(size_t maxBytes) : max_(maxBytes) {}
    // One raw header line, CR LF included or not. False: abort the transfer now.
    bool header(std::string_view line);
    // A piece of body. False: abort the transfer now (nothing of the piece is kept).
    bool data(const char* p, size_t n);

    long status() const { return status_; }
    std::string& body() { return body_; }
    // Why the guard refused, nullptr while it has not.
    const char* refusal() const { return refusal_; }

private:
    size_t max_;
    long status_ = 0;
    std::string body_;
    const char* refusal_ = nullptr;
};

// The address with user name, password, query and fragment taken out, for log lines; "(bad address)"
// when it does not parse.
std::string addressForLog(const std::string& url);

class Web {
public:
    // Without a runtime the owner calls poll(); with one, a "web" poller does it before every frame.
    Web();
    explicit Web(Runtime& rt);
    // Aborts every transfer still running; none of their callbacks runs.
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // Starts fetching url. done runs exactly once, from a later poll(), unless the fetch is cancelled
    // through the handle or owner (when given) has died by then; it never runs inside fetch() itself,
    // even for an address refused at once.
    Handle fetch(const std::string& url, const FetchLimits& limits, std::shared_ptr<ScopeToken> owner, FetchDone done);

    // Decodes downloaded picture bytes off the game thread, within limits. done runs exactly once, from a
    // later poll(), unless cancelled through the handle or owner (when given) has died by then.
    Handle decodePicture(std::string bytes, const PictureLimits& limits, std::shared_ptr<ScopeToken> owner,
                         PictureDone done);

    // Moves every transfer along without waiting and delivers the finished ones, then the decoded
    // pictures. Game thread only.
    void poll();
    // Transfers and picture decodes started and not yet delivered or dropped.
    size_t pending() const;

    struct Core;  // the transfers and the transport, in web.cpp

private:
    std::shared_ptr<Core> core_;
};

}  // namespace tvx
