// What carries the game's HTTP requests, the web's fetches (web.h) and the analytics posts (analytics.h):
// libcurl's multi interface natively (http_curl.cpp), the browser's fetch in a web build
// (web/fetch_transport.cpp). The address checks, limits, queues and callbacks stay with the callers; a
// transport only moves bytes. It is driven from the game thread: started there and stepped by poll()
// between frames, it never waits and starts no thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tvx {

struct HttpRequest {
    std::string url;       // http or https, checked by the caller
    std::string postJson;  // a POST of this body as application/json when not empty, else a GET
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;  // from the start to the last byte, redirects included
    size_t maxBytes = 64 * 1024;  // a longer body fails the transfer as "too large"
    long maxRedirects = 0;        // 0: a redirect is the final answer (the browser always follows them)
    std::string userAgent;        // where the platform lets us name one
};

struct HttpReply {
    long status = 0;    // of the last response, 0 when none arrived
    std::string body;   // a 2xx response's whole body, when error is empty
    std::string error;  // "" when a response came in whole (any status); else a short reason that
                        // never names the address: "timed out", "too large", "cannot connect", ...
};

class HttpTransport {
public:
    using Id = uint64_t;
    using Done = std::function<void(Id, HttpReply)>;

    // Aborts what still runs; none of it is reported.
    virtual ~HttpTransport() = default;
    // False when the network layer did not start: start() then always fails.
    virtual bool available() const = 0;
    // Starts a transfer and returns its id, or 0 with the reason in error. Never reports from inside.
    virtual Id start(const HttpRequest& request, std::string& error) = 0;
    // Aborts a transfer not reported yet: its reply never comes. Unknown ids are ignored.
    virtual void cancel(Id id) = 0;
    // Moves transfers along without waiting, then hands each one finished since the last call to done,
    // in the order they finished. done may start and cancel transfers.
    virtual void poll(const Done& done) = 0;
    // Started and not yet reported or cancelled.
    virtual size_t running() const = 0;
};

// The platform's transport.
std::unique_ptr<HttpTransport> makeHttpTransport();

}  // namespace tvx
