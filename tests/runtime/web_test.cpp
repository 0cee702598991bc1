// Web fetches and picture holders against a real HTTP server on 127.0.0.1, the test playing the frame
// loop: limits, refused addresses and redirects, a server that never answers, owners that go away,
// and pictures that decode, fail or replace each other. Also the header checks that run before any
// pixel memory or body is taken.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "runtime/picture_loader.h"
#include "runtime/runtime.h"
#include "runtime/sdl/image_decode.h"
#include "runtime/web.h"
#include "tests/support/quiet_device.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

constexpr size_t kTenMiB = 10 * 1024 * 1024;

// Bytes written as a string literal, embedded NULs included.
template <size_t N>
std::string bytes(const char (&s)[N]) {
    return std::string(s, N - 1);
}

// HTTP/1.1 on an ephemeral port of 127.0.0.1, one thread per connection, a few canned paths.
class TestServer {
public:
    TestServer() {
        // Loopback never goes through a proxy, whatever the machine's environment says.
        setenv("NO_PROXY", "127.0.0.1", 1);
        setenv("no_proxy", "127.0.0.1", 1);
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(listen_, 16) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("test server cannot listen");
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~TestServer() {
        stop_ = true;
        acceptor_.join();
        for (auto& w : workers_) w.join();
        close(listen_);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Served under /pic/<name>; set before fetching.
    void addFile(const std::string& name, std::string bytes) { files_["/pic/" + name] = std::move(bytes); }

    std::atomic<int> connections{0};
    std::atomic<size_t> streamed{0};  // body bytes the big paths got out before the client stopped them
    std::atomic<int> hangsOpened{0};  // /hang requests read, never to be answered
    std::atomic<int> hangsClosed{0};  // of those, the connections the client closed

private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            ++connections;
            workers_.emplace_back([this, c] {
                serve(c);
                close(c);
            });
        }
    }

    bool sendAll(int fd, const char* p, size_t n) {
        while (n > 0) {
            ssize_t k = send(fd, p, n, MSG_NOSIGNAL);
            if (k <= 0) return false;
            p += k;
            n -= static_cast<size_t>(k);
        }
        return true;
    }
    void reply(int fd, const std::string& status, const std::string& body, const std::string& extra = "") {
        std::string r = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n" + extra + "\r\n" + body;
        sendAll(fd, r.data(), r.size());
    }
    // Sends total bytes of body; without a declared length the body ends when the connection does.
    void stream(int fd, size_t total, bool declare) {
        std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        if (declare) head += "Content-Length: " + std::to_string(total) + "\r\n";
        head += "\r\n";
        if (!sendAll(fd, head.data(), head.size())) return;
        std::string chunk(16 * 1024, 'x');
        for (size_t sent = 0; sent < total;) {
            size_t n = std::min(chunk.size(), total - sent);
            if (!sendAll(fd, chunk.data(), n)) return;
            sent += n;
            streamed += n;
        }
    }
    void hang(int fd) {
        ++hangsOpened;
        char buf[256];
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && recv(fd, buf, sizeof buf, 0) <= 0) {
                ++hangsClosed;
                return;
            }
        }
    }

    void serve(int fd) {
        timeval tv{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        // A small send buffer, so what got out shows how much the client read before it stopped.
        int sndbuf = 32 * 1024;
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
        std::string req;
        char buf[4096];
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            int r = poll(&p, 1, 20);
            if (stop_) return;
            if (r <= 0) continue;
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            req.append(buf, static_cast<size_t>(n));
        }
        size_t a = req.find(' ') + 1;
        std::string path = req.substr(a, req.find(' ', a) - a);

        if (path == "/doc") reply(fd, "200 OK", "fresh bread\n");
        else if (path == "/missing") reply(fd, "404 Not Found", "no such page");
        else if (path == "/no-location") reply(fd, "302 Found", "moved");
        else if (path == "/exact") reply(fd, "200 OK", std::string(kMaxDocumentBytes, 'a'));
        else if (path == "/over") reply(fd, "200 OK", std::string(kMaxDocumentBytes + 1, 'a'));
        else if (path == "/over-streamed") stream(fd, kMaxDocumentBytes + 1, false);
        else if (path == "/big-declared") stream(fd, kTenMiB, true);
        else if (path == "/big-streamed") stream(fd, kTenMiB, false);
        else if (path == "/hang") hang(fd);
        else if (path == "/to-file") reply(fd, "302 Found", "", "Location: file:///etc/passwd\r\n");
        else if (path.rfind("/chain/", 0) == 0) {
            int n = std::atoi(path.c_str() + 7);
            if (n == 0) reply(fd, "200 OK", "end");
            else reply(fd, "302 Found", "moved on", "Location: /chain/" + std::to_string(n - 1) + "\r\n");
        } else if (auto f = files_.find(path); f != files_.end()) reply(fd, "200 OK", f->second);
        else reply(fd, "404 Not Found", "");
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;  // touched by the acceptor only, joined after it
    std::map<std::string, std::string> files_;
};

using FakeDevice = tvx::test::QuietDevice;

struct Outcome {
    int calls = 0;
    FetchResult result;
    std::thread::id thread;
};

struct Played {
    int frames = 0;
    double seconds = 0, longestFrame = 0;
};

class WebTest : public ::testing::Test {
protected:
    FakeDevice device;
    Runtime rt{device};
    std::unique_ptr<Web> web = std::make_unique<Web>(rt);
    TestServer server;

    // The frame loop: a display frame (pollers first), then a sleep to the next tick.
    Played play(const std::function<bool()>& until, double maxSeconds, double period = 0.002) {
        Played p;
        auto start = Clock::now(), next = start;
        while (!until() && secondsSince(start) < maxSeconds) {
            auto t = Clock::now();
            rt.frame();
            p.longestFrame = std::max(p.longestFrame, secondsSince(t));
            ++p.frames;
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
            std::this_thread::sleep_until(next);
        }
        p.seconds = secondsSince(start);
        return p;
    }
    std::shared_ptr<Outcome> start(const std::string& url, const FetchLimits& limits = FetchLimits::document(),
                                   std::shared_ptr<ScopeToken> owner = nullptr, Handle* handle = nullptr) {
        auto o = std::make_shared<Outcome>();
        Handle h = web->fetch(url, limits, std::move(owner), [o](FetchResult r) {
            ++o->calls;
            o->result = std::move(r);
            o->thread = std::this_thread::get_id();
        });
        if (handle) *handle = h;
        return o;
    }
    Outcome fetchPath(const std::string& path) {
        auto o = start(server.url(path));
        play([&] { return o->calls > 0; }, 10);
        return *o;
    }
};

TEST_F(WebTest, TransfersSucceedOnlyWithinTheirLimits) {
    struct Case {
        const char* path;
        bool ok;
        const char* reason;  // when not ok
        size_t bodySize;     // when ok
    } cases[] = {
        {"/doc", true, "", 12},
        {"/exact", true, "", kMaxDocumentBytes},
        {"/over", false, "too large", 0},
        {"/over-streamed", false, "too large", 0},
        {"/missing", false, "HTTP 404", 0},
        {"/no-location", false, "HTTP 302", 0},
        {"/to-file", false, "address not allowed", 0},
        {"/chain/3", true, "", 3},  // "end" alone: no redirect's body is kept
        {"/chain/4", false, "too many redirects", 0},
    };
    for (const Case& c : cases) {
        Outcome o = fetchPath(c.path);
        EXPECT_EQ(o.calls, 1) << c.path;
        EXPECT_EQ(o.thread, std::this_thread::get_id()) << c.path;
        EXPECT_EQ(o.result.ok, c.ok) << c.path << ": " << o.result.error;
        if (c.ok) {
            EXPECT_EQ(o.result.body.size(), c.bodySize) << c.path;
            EXPECT_EQ(o.result.status, 200) << c.path;
        } else {
            EXPECT_EQ(o.result.error, c.reason) << c.path;
        }
    }
    EXPECT_EQ(fetchPath("/doc").result.body, "fresh bread\n");
    EXPECT_EQ(web->pending(), 0u);
}

bool curlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// The network library and all it pulls in load at the first request, not with the game: a game given no
// server never loads it.
TEST_F(WebTest, TheNetworkLibraryLoadsWithTheFirstRequest) {
    if (curlLoaded()) GTEST_SKIP() << "an earlier test of this process made a request";
    EXPECT_EQ(web->pending(), 0u);
    rt.frame();
    EXPECT_FALSE(curlLoaded()) << "loaded before any request";
    EXPECT_TRUE(fetchPath("/doc").result.ok);
    EXPECT_TRUE(curlLoaded());
}

TEST_F(WebTest, ATenMebibyteBodyIsCutOffAtTheLimitWithoutReadingIt) {
    for (const char* path : {"/big-declared", "/big-streamed"}) {
        server.streamed = 0;
        auto t = Clock::now();
        Outcome o = fetchPath(path);
        EXPECT_EQ(o.result.error, "too large") << path;
        EXPECT_LT(secondsSince(t), 2.0) << path;
        // Only what the socket buffers take (128 KiB here) got out before the client closed.
        EXPECT_LT(server.streamed.load(), 1024u * 1024) << path;
    }
}

TEST_F(WebTest, AddressesOutsideTheWebAreRefusedWithoutAConnection) {
    struct Case {
        std::string url;
        const char* reason;
    } cases[] = {
        {"file:///etc/passwd", "address not allowed"},
        {"ftp://127.0.0.1/doc", "address not allowed"},
        {"gopher://127.0.0.1/doc", "address not allowed"},
        {"127.0.0.1/doc", "bad address"},
        {"", "bad address"},
        {"javascript:alert(1)", "bad address"},
        {server.url("/doc") + bytes("\0file:///etc/passwd"), "bad address"},
        {server.url("/ doc"), "bad address"},
        {"http:///doc", "bad address"},
    };
    for (const Case& c : cases) {
        auto o = start(c.url);
        EXPECT_EQ(o->calls, 0) << "answered inside fetch(): " << c.url;
        rt.frame();
        EXPECT_EQ(o->calls, 1) << c.url;
        EXPECT_FALSE(o->result.ok) << c.url;
        EXPECT_EQ(o->result.error, c.reason) << c.url;
    }
    EXPECT_EQ(server.connections.load(), 0);
    // The scheme is matched without regard to case.
    auto upper = start("HTTP" + server.url("/doc").substr(4));
    play([&] { return upper->calls > 0; }, 10);
    EXPECT_TRUE(upper->result.ok) << upper->result.error;
}

TEST_F(WebTest, AServerThatNeverAnswersTimesOutWhileFramesKeepRunning) {
    FetchLimits limits;
    limits.totalTimeoutMs = 1000;
    auto o = start(server.url("/hang"), limits);
    Played p = play([&] { return o->calls > 0; }, 10, 1.0 / kFrameRate);
    EXPECT_EQ(o->result.error, "timed out");
    EXPECT_GE(p.seconds, 0.95);
    EXPECT_LT(p.seconds, 2.0);
    // Full rate: every tick of the wall clock got its frame, and no frame waited on the network.
    EXPECT_GE(p.frames, static_cast<int>(p.seconds * kFrameRate * 0.9)) << p.frames << " frames in " << p.seconds;
    EXPECT_LT(p.longestFrame, 0.010);
    play([&] { return server.hangsClosed > 0; }, 2);
    EXPECT_EQ(server.hangsClosed.load(), 1) << "the timed-out connection was left open";
}

TEST_F(WebTest, AFetchWhoseOwnerIsGoneDeliversNothing) {
    struct Case {
        const char* name;
        std::function<void(Handle&, ScopeToken&)> goAway;
    } ways[] = {
        {"handle cancelled", [](Handle& h, ScopeToken&) { h.cancel(); }},
        {"owner's scope ended", [](Handle&, ScopeToken& t) { t.alive = false; }},
    };
    struct Fetch {
        std::string url;
        bool connected;  // dropped once the server holds the connection, which must then close
    } fetches[] = {
        {server.url("/doc"), false},
        {server.url("/hang"), true},
        {"file:///etc/passwd", false},  // refused at once, its answer queued
    };
    for (const Case& c : ways) {
        for (const Fetch& f : fetches) {
            auto owner = std::make_shared<ScopeToken>();
            Handle h;
            int before = server.hangsOpened;
            auto gone = start(f.url, FetchLimits::document(), owner, &h);
            if (f.connected) play([&] { return server.hangsOpened > before; }, 5);
            c.goAway(h, *owner);
            auto control = start(server.url("/doc"));
            play([&] { return control->calls > 0; }, 10);
            play([] { return false; }, 0.1);
            EXPECT_EQ(gone->calls, 0) << c.name << " " << f.url;
            EXPECT_FALSE(h.active()) << c.name << " " << f.url;
            EXPECT_EQ(web->pending(), 0u) << c.name << " " << f.url << ": the transfer was not dropped";
        }
    }
    EXPECT_EQ(server.hangsClosed.load(), 2) << "a dropped fetch kept its connection";
}

TEST_F(WebTest, ShutdownAbortsTransfersAndDeliversNothing) {
    auto hanging = start(server.url("/hang"));
    play([&] { return server.hangsOpened > 0; }, 5);
    auto refused = start("ftp://127.0.0.1/x");  // answered at the next poll, which never comes
    web.reset();
    play([&] { return server.hangsClosed > 0; }, 2);  // the runtime's poller outlives the Web harmlessly
    EXPECT_EQ(server.hangsClosed.load(), 1);
    EXPECT_EQ(hanging->calls + refused->calls, 0);

    // A callback that ends the Web stops the deliveries queued behind it.
    web = std::make_unique<Web>(rt);
    int later = 0;
    web->fetch("ftp://a/", {}, nullptr, [&](FetchResult) { web.reset(); });
    web->fetch("ftp://b/", {}, nullptr, [&](FetchResult) { ++later; });
    rt.frame();
    rt.frame();
    EXPECT_FALSE(web);
    EXPECT_EQ(later, 0);
}

// ---- pictures ----

// Distinct colours and alpha for each pixel of a small picture.
std::vector<uint8_t> tinyPixels(int count = 6) {
    std::vector<uint8_t> px;
    for (int i = 0; i < count; ++i)
        px.insert(px.end(), {uint8_t(40 * i), uint8_t(255 - 30 * i), 7, uint8_t(255 - 40 * i)});
    return px;
}

// A w x h picture encoded by SDL_image.
std::string encode(bool jpeg, int w = 3, int h = 2) {
    std::vector<uint8_t> px = tinyPixels(w * h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<char> buf(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(IMG_GetError());
    return std::string(buf.data(), size);
}

std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s = bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR");
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s + bytes("\x08\x06\0\0\0\0\0\0\0");
}

// A whole 1 x 1 GIF: screen, two-colour table, one image. Refused: see decodeImage.
const std::string kTinyGif =
    bytes("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;");

class PictureTest : public WebTest {
protected:
    void SetUp() override {
        png = encode(false);
        server.addFile("tiny.png", png);
        server.addFile("tiny.jpg", encode(true));
        server.addFile("dot.png", encode(false, 1, 1));
        server.addFile("tiny.gif", kTinyGif);
        server.addFile("huge.png", pngHeader(5000, 5000));
        server.addFile("cut.png", png.substr(0, png.size() / 2 + 8));
        server.addFile("text", "<html>not a picture</html>");
    }
    std::string png;
};

TEST_F(PictureTest, AHolderShowsItsPictureOrStaysEmptyWithTheReason) {
    struct Case {
        const char* path;
        const char* reason;  // "" for a picture that shows
        int w, h;
    } cases[] = {
        {"/pic/tiny.png", "", 3, 2},
        {"/pic/tiny.jpg", "", 3, 2},
        {"/pic/tiny.gif", "not a picture", 0, 0},
        {"/pic/huge.png", "too large", 0, 0},
        {"/pic/cut.png", "corrupt picture", 0, 0},
        {"/pic/text", "not a picture", 0, 0},
        {"/missing", "HTTP 404", 0, 0},
    };
    for (const Case& c : cases) {
        auto holder = PictureLoader::create();
        holder->x = 10;
        rt.stage->addChild(holder);
        int calls = 0;
        std::string reason = "(none)";
        holder->load(*web, server.url(c.path), [&](bool ok, const std::string& why) {
            ++calls;
            reason = why;
            EXPECT_EQ(ok, holder->bitmap() != nullptr) << c.path;  // the picture is in place before done
        });
        EXPECT_EQ(holder->state(), PictureLoader::State::Loading);
        play([&] { return calls > 0; }, 10);
        EXPECT_EQ(calls, 1) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        bool shows = c.w > 0;
        EXPECT_EQ(holder->state(), shows ? PictureLoader::State::Loaded : PictureLoader::State::Failed) << c.path;
        EXPECT_EQ(holder->numChildren(), shows ? 1 : 0) << c.path;
        Rect b = holder->getBounds();
        EXPECT_EQ(b.x, 10) << c.path;
        EXPECT_EQ(b.w, c.w) << c.path;
        EXPECT_EQ(b.h, c.h) << c.path;
        rt.stage->removeChild(holder.get());
    }
}

TEST_F(PictureTest, DecodedPixelsAreStraightRgbaRowsTopToBottom) {
    DecodedImage img;
    std::string why;
    ASSERT_TRUE(decodeImage(reinterpret_cast<const uint8_t*>(png.data()), png.size(), img, why)) << why;
    EXPECT_EQ(img.rgba, tinyPixels());
    auto bmp = Bitmap::create(img.width, img.height, std::make_shared<const std::vector<uint8_t>>(img.rgba));
    EXPECT_EQ(std::vector<uint8_t>(bmp->pixels(), bmp->pixels() + 24), tinyPixels());
    unsigned v = bmp->version();
    EXPECT_THROW(bmp->setPixels(3, 3, bmp->buffer()), std::invalid_argument);
    bmp->clear();
    EXPECT_GT(bmp->version(), v);
    EXPECT_EQ(bmp->pixels(), nullptr);
}

TEST_F(PictureTest, ALaterLoadReplacesTheEarlier) {
    auto holder = PictureLoader::create();
    std::vector<std::string> done;
    auto note = [&](const char* name) { return [&done, name](bool, const std::string&) { done.push_back(name); }; };
    auto settle = [&] { play([&] { return holder->state() != PictureLoader::State::Loading; }, 10); };

    holder->load(*web, server.url("/pic/tiny.png"), note("png"));
    settle();
    holder->load(*web, server.url("/pic/cut.png"), note("cut"));
    EXPECT_EQ(holder->bitmap(), nullptr) << "the old picture stays while its successor loads";
    settle();
    EXPECT_EQ(holder->numChildren(), 0);

    holder->load(*web, server.url("/pic/tiny.png"), note("overtaken"));
    holder->load(*web, server.url("/pic/dot.png"), note("dot"));
    settle();
    play([] { return false; }, 0.1);
    EXPECT_EQ(done, (std::vector<std::string>{"png", "cut", "dot"}));
    ASSERT_NE(holder->bitmap(), nullptr);
    EXPECT_EQ(holder->bitmap()->width(), 1);
    EXPECT_EQ(holder->numChildren(), 1);

    // A holder that goes away mid-load hears nothing, and the fetch is dropped.
    holder->load(*web, server.url("/pic/tiny.png"), note("orphan"));
    holder.reset();
    play([] { return false; }, 0.1);
    EXPECT_EQ(done.size(), 3u);
    EXPECT_EQ(web->pending(), 0u);
}

// ---- checks before the body or the pixels ----

TEST(ImageHeader, SizeIsKnownBeforeDecodingOrTheFormatIsRefused) {
    std::string jpeg =
        bytes("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xff\xff\xc0\0\x11\x08\x00\x1e\x00\x28");
    std::string progressive = jpeg;
    progressive[22] = '\xc2';
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"png", pngHeader(5000, 5000), std::pair{5000, 5000}},
        {"png past int", pngHeader(0x80000000u, 1), std::pair{INT_MAX, 1}},
        {"png without width", pngHeader(0, 5), std::nullopt},
        {"png cut short", pngHeader(5, 5).substr(0, 20), std::nullopt},
        {"jpeg", jpeg, std::pair{40, 30}},
        {"progressive jpeg", progressive, std::pair{40, 30}},
        {"jpeg without a frame", bytes("\xff\xd8\xff\xda\0\x02"), std::nullopt},
        {"gif", kTinyGif, std::nullopt},
        {"bmp", bytes("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x10\0\0\0\x10\0\0\0"), std::nullopt},
        {"svg", "<svg width='90000' height='90000'/>", std::nullopt},
    };
    for (const Case& c : cases) {
        auto h = readImageHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        ASSERT_EQ(h.has_value(), c.size.has_value()) << c.name;
        if (h) {
            EXPECT_EQ(std::pair(h->width, h->height), *c.size) << c.name;
        }
        DecodedImage img;
        std::string why;
        bool big = c.size && (c.size->first > kMaxPictureSide || c.size->second > kMaxPictureSide ||
                              int64_t{c.size->first} * c.size->second > kMaxPicturePixels);
        if (big || !c.size) {
            EXPECT_FALSE(decodeImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), img, why));
            EXPECT_EQ(why, big ? "too large" : "not a picture") << c.name;
        }
    }
}

TEST(ResponseGuard, RefusesABodyThatWouldPassItsLimit) {
    struct Case {
        const char* name;
        std::vector<std::string> headers;
        std::vector<size_t> pieces;
        bool refused;
    } cases[] = {
        {"declared at the limit", {"HTTP/1.1 200 OK\r\n", "Content-Length: 100\r\n"}, {60, 40}, false},
        {"declared past it", {"HTTP/1.1 200 OK\r\n", "content-length:   101\r\n"}, {}, true},
        {"declared beyond any number", {"HTTP/2 200\r\n", "Content-Length: 99999999999999999999999\r\n"}, {}, true},
        {"undeclared, growing past it", {"HTTP/1.1 200 OK\r\n"}, {60, 40, 1}, true},
        {"a redirect's own length",
         {"HTTP/1.1 302 Found\r\n", "Content-Length: 5000\r\n", "HTTP/1.1 200 OK\r\n"},
         {100},
         false},
        {"length that is no number", {"HTTP/1.1 200 OK\r\n", "Content-Length: lots\r\n"}, {100}, false},
    };
    for (const Case& c : cases) {
        ResponseGuard g(100);
        bool ok = true;
        for (auto& h : c.headers) ok = ok && g.header(h);
        for (size_t n : c.pieces) ok = ok && g.data(std::string(n, 'x').data(), n);
        EXPECT_EQ(!ok, c.refused) << c.name;
        EXPECT_EQ(g.refusal() != nullptr, c.refused) << c.name;
        if (!c.refused) {
            EXPECT_EQ(g.status(), 200) << c.name;
        }
    }
}

TEST(AddressForLog, KeepsNoCredentialsOrQueryAndTakesOnlyPrintableAbsoluteAddresses) {
    struct Case {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://baker:s3cret@promo.example/xml/a.xml?token=abc#top", "https://promo.example/xml/a.xml"},
        {"http://promo.example:8080/p.png", "http://promo.example:8080/p.png"},
        {"HTTPS://Promo.example", "https://Promo.example/"},
        {"http://[::1]:8080/a?b", "http://[::1]:8080/a"},
        {"http://user@[fe80::1]/x#y", "http://[fe80::1]/x"},
        {"not an address", "(bad address)"},
        {"http://promo.example:65536/", "(bad address)"},
        {"http://promo.example:/", "(bad address)"},
        {"http://[::1/x", "(bad address)"},
        {"http://[::1]x/", "(bad address)"},
        {"http://pro mo.example/", "(bad address)"},
        {"http://promo.example/caf\xc3\xa9", "(bad address)"},  // raw bytes: only a percent-escape goes out
        {"http://pr\x01omo.example/", "(bad address)"},
        {"http://promo,example/", "(bad address)"},
    };
    for (const Case& c : cases) EXPECT_EQ(addressForLog(c.url), c.logged) << c.url;
}

}  // namespace
}  // namespace tvx
