// The analytics collector against a small HTTP server on 127.0.0.1: batches as they are posted, what a
// batch holds, batches dropped on failure without holding up the game, and the choice of client.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/analytics.h"
#include "runtime/runtime.h"
#include "tests/support/quiet_device.h"

namespace tvx {
namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

using QuietDevice = tvx::test::QuietDevice;

// Answers the n-th connection with replies[n] (an HTTP status), or keeps it open without a word when
// that is 0. Records each request as it arrived.
class TinyServer {
public:
    // Listening starts here, in the constructing thread, and the serving thread starts last. By
    // the time the constructor returns the port is known, and a connection made before the first
    // accept waits in the backlog.
    explicit TinyServer(std::vector<int> replies) : replies_(std::move(replies)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The zeroed address leaves the port at 0, so bind takes any free port. getsockname then
        // writes the chosen one back into the same struct for url() to use.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("test server cannot listen");
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The join must come before the closes: serve() uses fd_ and held_ without a lock. It wakes
    // from its polls at least every 20 ms, so it soon sees stop_.
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(fd_);
    }
    std::string url(const std::string& path = "/collect") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, as the serving thread may be appending meanwhile.
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mu_);
        return requests_;
    }

private:
    // Waits at most ms for something to accept or read, so that neither call blocks a loop that
    // has to look at stop_. A hang-up counts as readable too; the read that follows then ends the
    // request.
    bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void serve() {
        size_t n = 0;
        while (!stop_) {
            if (!readable(fd_, 20)) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string req = readRequest(c);
            {
                // The request is recorded before it is answered. Once a client has counted its
                // batch as sent, the request is therefore already in requests().
                std::lock_guard<std::mutex> lock(mu_);
                requests_.push_back(req);
            }
            // Connections beyond the list get 200: with replies {500}, the first batch fails and
            // the next one succeeds.
            int status = n < replies_.size() ? replies_[n] : 200;
            ++n;
            if (status == 0) {
                // Left open and unanswered until the destructor, so the client sees neither data
                // nor a close and has to run into its own timeout.
                held_.push_back(c);
                continue;
            }
            std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)!::write(c, reply.data(), reply.size());
            ::close(c);
        }
    }
    // Reads until the whole request is in, however the bytes are split. The length is unknown
    // until the blank line arrives; with that line at offset 120 and Content-Length 50, want
    // becomes 120 + 4 + 50 = 174. Returns what it has if the peer closes or the server stops.
    std::string readRequest(int c) {
        std::string data;
        char buf[4096];
        size_t want = std::string::npos;
        while (!stop_ && (want == std::string::npos || data.size() < want)) {
            if (!readable(c, 20)) continue;
            ssize_t got = ::read(c, buf, sizeof buf);
            if (got <= 0) break;
            data.append(buf, static_cast<size_t>(got));
            size_t head = data.find("\r\n\r\n");
            if (want == std::string::npos && head != std::string::npos) {
                size_t cl = data.find("Content-Length: ");
                size_t body = cl == std::string::npos ? 0 : std::stoul(data.substr(cl + 16));
                want = head + 4 + body;
            }
        }
        return data;
    }

    int fd_ = -1, port_ = 0;
    // held_ belongs to the serving thread until it is joined; mu_ guards only requests_.
    std::vector<int> replies_, held_;
    std::atomic<bool> stop_{false};
    std::mutex mu_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

std::string bodyOf(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

// Runs frames until done() holds or the wall-clock limit passes, checking that no frame waits.
struct Game {
    // The device is declared before the runtime because rt is built on it, and so it is also
    // destroyed after it.
    QuietDevice dev;
    Runtime rt{dev};
    double slowestFrameMs = 0;

    // The network needs real time, hence the short sleep between frames; it lies outside the
    // measured span, so slowestFrameMs holds the cost of rt.frame() alone. The maximum carries
    // over from one call to the next.
    template <class Pred>
    bool framesUntil(Pred done, double seconds = 5) {
        auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            auto t0 = Clock::now();
            rt.frame();
            slowestFrameMs = std::max(slowestFrameMs,
                                      std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Runs exactly n frames with no pause, for checks that count game time rather than wait for
    // the network.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
};

// A test picks what sets a batch off: a small batch size with 10 s to wait, or a large size with a
// short wait.
CollectorConfig config(const std::string& url, size_t batch = 3, double seconds = 10, long timeoutMs = 3000) {
    CollectorConfig c;
    c.url = url;
    c.propertyId = "UA-12345678-9";
    c.batchSize = batch;
    c.batchSeconds = seconds;
    c.timeoutMs = timeoutMs;
    return c;
}

TEST(AnalyticsCollector, PostsAFullBatchWithNothingButTheHits) {
    TinyServer server({200});
    Game g;
    CollectorAnalytics a(g.rt, config(server.url(), 3));
    a.screenView("Titlescreen");
    a.event("FullScreenBanner", "showed");
    g.frames(5);
    EXPECT_FALSE(a.posting());
    EXPECT_EQ(a.waiting(), 2u);
    a.screenView("LevelSelect");
    ASSERT_TRUE(g.framesUntil([&] { return a.sentBatches() == 1; }));
    EXPECT_EQ(a.waiting(), 0u);

    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const std::string& r = reqs[0];
    // rfind with position 0 matches only at the very start, so this checks the request line.
    EXPECT_EQ(r.rfind("POST /collect HTTP/1.1\r\n", 0), 0u) << r;
    EXPECT_NE(r.find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(r.find("User-Agent: tovanix/"), std::string::npos);
    json body = json::parse(bodyOf(r));
    // Only the game's property id identifies anything: no client, device or install id rides along.
    ASSERT_EQ(body.size(), 2u) << body.dump();
    EXPECT_EQ(body["property"], "UA-12345678-9");
    ASSERT_EQ(body["hits"].size(), 3u);
    const char* expected[][3] = {
        {"screen", "Titlescreen", ""}, {"event", "FullScreenBanner", "showed"}, {"screen", "LevelSelect", ""}};
    for (size_t i = 0; i < 3; ++i) {
        json hit = body["hits"][i];
        // The time differs from run to run, so only its type is checked. With it removed the whole
        // hit is compared, and an extra field would fail the test.
        EXPECT_TRUE(hit["t"].is_string());
        hit.erase("t");
        json want = expected[i][0] == std::string("screen")
                        ? json{{"type", "screen"}, {"name", expected[i][1]}}
                        : json{{"type", "event"}, {"category", expected[i][1]}, {"action", expected[i][2]}};
        EXPECT_EQ(hit, want);
    }
}

TEST(AnalyticsCollector, ABatchAlsoGoesWhenItsFirstHitHasWaitedOrOnFlush) {
    TinyServer server({200, 200});
    Game g;
    CollectorAnalytics a(g.rt, config(server.url(), 20, 1.0));
    // A batch of 20 is never filled here, which leaves the waiting time and flush() as the only
    // triggers.
    a.screenView("Kitchen3");
    // At 30 frames a second, 29 frames are about 0.97 s, just short of the limit.
    g.frames(29);
    EXPECT_FALSE(a.posting());
    // Pollers run at the start of a frame, before the clock moves: the post starts in the frame after
    // the one that reached 1 s.
    g.frames(2);
    // The local server may have answered within these frames already, so either state is right.
    EXPECT_TRUE(a.posting() || a.sentBatches() == 1);
    ASSERT_TRUE(g.framesUntil([&] { return a.sentBatches() == 1; }));

    a.screenView("Fridge3");
    // flush() starts the post itself: no frame runs before the next check.
    a.flush();
    EXPECT_TRUE(a.posting());
    ASSERT_TRUE(g.framesUntil([&] { return a.sentBatches() == 2; }));
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(json::parse(bodyOf(reqs[1]))["hits"][0]["name"], "Fridge3");
}

TEST(AnalyticsCollector, AFailedBatchIsDroppedWithoutHoldingUpTheGame) {
    // A port nobody listens on: taken, then given back.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
    // The port is bound but never listened on, so connecting to it after the close is refused. The
    // query's key is there to be looked for in the log below.
    std::string closedUrl = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/collect?key=secret";
    ::close(probe);

    struct Case {
        const char* what;
        std::vector<int> replies;  // empty: no server at all
    };
    const Case cases[] = {
        {"server down", {}},
        {"server that never answers", {0}},
        {"server error", {500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the game and the client, so it outlives both.
        std::optional<TinyServer> server;
        if (!c.replies.empty()) server.emplace(c.replies);
        std::string url = server ? server->url("/collect?key=secret") : closedUrl;
        Game g;
        // Two hits fill the batch. The 400 ms timeout ends the silent case well inside the 5 s
        // that framesUntil allows.
        CollectorAnalytics client(g.rt, config(url, 2, 10, 400));
        client.screenView("A");
        client.screenView("B");
        ASSERT_TRUE(g.framesUntil([&] { return client.droppedBatches() == 1; }));
        EXPECT_EQ(client.sentBatches(), 0);
        EXPECT_EQ(client.waiting(), 0u);
        // A frame that blocked until the timeout would take about 400 ms, far over this bound.
        EXPECT_LT(g.slowestFrameMs, 100) << "a frame waited on the network";
        bool reported = false;
        for (auto& e : g.rt.log.drain()) {
            if (e.kind != "debug") continue;
            std::string line = e.data.get<std::string>();
            reported = reported || line.find("dropped") != std::string::npos;
            EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        }
        EXPECT_TRUE(reported);
        if (!server) continue;
        // The dropped hits are not tried again; the next batch carries only its own.
        client.screenView("C");
        // One hit is below the batch size of 2, so it has to be flushed.
        client.flush();
        ASSERT_TRUE(g.framesUntil([&] { return client.sentBatches() == 1; }));
        auto reqs = server->requests();
        ASSERT_EQ(reqs.size(), 2u);
        json hits = json::parse(bodyOf(reqs[1]))["hits"];
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0]["name"], "C");
    }
}

TEST(AnalyticsChoice, CollectorOnlyForAWebAddress) {
    struct Case {
        std::optional<std::string> url;
        bool collector;
    };
    // Unset and empty both mean no collector and no complaint. The scheme may be in either case,
    // but an address with another scheme, no host or a space is refused with a debug line.
    const Case cases[] = {
        {std::nullopt, false},
        {"", false},
        {"http://127.0.0.1:9/collect", true},
        {"HTTPS://collector.example/c", true},
        {"ftp://collector.example/c", false},
        {"file:///tmp/x", false},
        {"http://", false},
        {"https://collector.example/a b", false},
    };
    const char* name = "TOVANIX_ANALYTICS_URL";
    std::optional<std::string> old;
    // Copied, because the setenv calls below may invalidate the pointer getenv returned.
    if (const char* v = std::getenv(name)) old = v;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.value_or("(unset)"));
        if (c.url) ::setenv(name, c.url->c_str(), 1);
        else ::unsetenv(name);
        // A new runtime for each case, so the log drained below holds only this case's lines.
        Game g;
        auto a = makeAnalytics("", g.rt);
        EXPECT_EQ(dynamic_cast<CollectorAnalytics*>(a.get()) != nullptr, c.collector);
        bool complained = false;
        for (auto& e : g.rt.log.drain()) complained = complained || e.kind == "debug";
        EXPECT_EQ(complained, c.url && !c.url->empty() && !c.collector);
    }
    // The environment is shared by the whole process, so later tests must find it as it was. The
    // loop uses only EXPECT checks, which do not return early, so a failed case still gets here.
    if (old) ::setenv(name, old->c_str(), 1);
    else ::unsetenv(name);
}

}  // namespace
}  // namespace tvx
