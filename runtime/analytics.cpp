/*
 * Turns screen views and events into small JSON hits and hands each one to a log file or a network
 * collector, whichever makeAnalytics() picked. A hit takes one path: names are cleaned, the
 * wall-clock time is stamped, a copy goes to the runtime's event log, and then the chosen client
 * gets it through deliver(). The file client writes into a stdio buffer and pushes it out by
 * count, age or request. The collector queues hits and has at most one post under way, moved on by
 * its poller. Both can register callbacks that capture the client, so each destructor takes its
 * own back.
 */
#include "runtime/analytics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "runtime/http_transport.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "runtime/store.h"
#include "tovanix_settings_defaults.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

constexpr size_t kMaxName = 256;
constexpr size_t kMaxReply = 64 * 1024;
constexpr size_t kMaxUrl = 2048;

// The game's names are plain ASCII; anything else is made harmless for every log and file it reaches.
std::string clean(const std::string& s) {
    std::string out = s.substr(0, kMaxName);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
    return out;
}

// The device's wall clock (which testers may move) as ISO 8601 UTC with milliseconds.
std::string isoTime(double hoursSinceEpoch) {
    // Whole milliseconds are taken first and then split, so seconds and fraction come from the
    // same number: 0.5 hours is 1800000 ms, or 1800 s and 0 ms, written as
    // 1970-01-01T00:30:00.000Z.
    auto ms = static_cast<long long>(std::floor(hoursSinceEpoch * 3600.0 * 1000.0));
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms % 1000));
    return out;
}

// One entry per client, so that two clients never take each other's place.
std::string pollerName(const CollectorAnalytics* c) {
    return "analytics." + std::to_string(reinterpret_cast<std::uintptr_t>(c));
}

}  // namespace

// ---- Analytics -----------------------------------------------------------------------------------

void Analytics::screenView(const std::string& name) { send({{"t", ""}, {"type", "screen"}, {"name", clean(name)}}); }

void Analytics::event(const std::string& category, const std::string& action) {
    send({{"t", ""}, {"type", "event"}, {"category", clean(category)}, {"action", clean(action)}});
}

void Analytics::send(ojson hit) {
    // The callers put an empty "t" in first because ordered_json keeps insertion order; assigning
    // here fills that slot, so the time stays the first field of the written line.
    hit["t"] = isoTime(rt_.device.wallClockHours());
    // The event log gets the hit without "t" and with the scheduler's time beside it. Recording
    // comes before deliver(), so a hit that cannot be written or sent is still in that log.
    nlohmann::json logged = nlohmann::json::object();
    for (auto& [key, value] : hit.items())
        if (key != "t") logged[key] = value;
    rt_.log.record("analytics", std::move(logged), rt_.scheduler.now());
    deliver(hit);
}

// ---- local log -----------------------------------------------------------------------------------

LocalAnalytics::LocalAnalytics(Runtime& rt, std::string path, size_t maxBytes)
    : Analytics(rt), path_(std::move(path)), maxBytes_(maxBytes) {
    // An app in the background may be ended without another word: what waits goes out first.
    if (rt_.stage)
        deactivateListener_ = rt_.stage->addEventListener(EventType::Deactivate, [this](Event&) { flush(); });
}

LocalAnalytics::~LocalAnalytics() {
    // The listener captures this client, so it has to go before the client does.
    if (deactivateListener_ && rt_.stage) rt_.stage->removeEventListener(deactivateListener_);
    closeFile();
}

bool LocalAnalytics::openFile() {
    if (file_) return true;
    std::error_code ec;
    fs::path p(path_);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "abe");  // e: close-on-exec, so a started browser does not inherit it
    if (!file_) return false;
    ++diskWork().writes;
    // Room for a whole batch, so that lines reach the system only when the batch is written.
    std::setvbuf(file_, nullptr, _IOFBF, 64 * 1024);
    // Append mode continues a file from an earlier run, so its present size must count towards the
    // limit.
    auto size = fs::file_size(p, ec);
    fileBytes_ = ec ? 0 : static_cast<size_t>(size);
    return true;
}

void LocalAnalytics::closeFile() {
    if (!file_) return;
    // fclose() writes out what is still buffered, so a write error may show up only here. The
    // pointer is dead even after a failed close, hence it is cleared before failed() is called.
    bool bad = std::fclose(file_) != 0;
    file_ = nullptr;
    waiting_ = 0;
    if (bad) failed();
}

void LocalAnalytics::failed() {
    if (reported_) return;
    reported_ = true;
    rt_.debug("analytics: cannot write " + path_ + ": hits go to the event log only");
}

void LocalAnalytics::deliver(const ojson& hit) {
    if (path_.empty()) return;
    if (!file_ && !openFile()) return failed();
    // The size is tested before the write, so the hit that crosses the limit still goes into the
    // old file and the next one starts a new file.
    if (fileBytes_ >= maxBytes_) {
        closeFile();  // writes out what its buffer holds first
        std::error_code ec;
        fs::rename(fs::path(path_), fs::path(path_ + ".1"), ec);
        if (!openFile()) return failed();
    }
    const std::string line = hit.dump() + '\n';
    // After a short write the file is closed, and the next hit tries to open it again; the failure
    // does not switch the client off.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) {
        closeFile();
        return failed();
    }
    fileBytes_ += line.size();
    // The age is looked at only when a hit comes in. With hits at 0, 4 and 11 s the third finds
    // the first 11 s old, past the 10 s limit, and all three are written out.
    if (waiting_++ == 0) firstWaitingAt_ = rt_.scheduler.now();
    if (waiting_ >= kBatchHits || rt_.scheduler.now() - firstWaitingAt_ >= kBatchSeconds) flush();
}

void LocalAnalytics::flush() {
    if (!file_ || waiting_ == 0) return;
    waiting_ = 0;
    if (std::fflush(file_) != 0) {
        closeFile();
        failed();
    }
}

// ---- collector -----------------------------------------------------------------------------------

CollectorAnalytics::CollectorAnalytics(Runtime& rt, CollectorConfig config) : Analytics(rt), cfg_(std::move(config)) {
    // A batch size of 0 would make every batch due and empty, taking nothing from the queue, so it
    // is raised to 1. A queue limit below the batch size would keep a batch from ever filling:
    // sizes 50 and 20 become 50 and 50.
    cfg_.batchSize = std::max<size_t>(1, cfg_.batchSize);
    cfg_.maxWaiting = std::max(cfg_.maxWaiting, cfg_.batchSize);
    transport_ = makeHttpTransport();
    if (!transport_->available()) {
        transport_.reset();
        rt_.debug("analytics: the network library did not start: no hits are sent");
        return;
    }
    // Registered only once the transport works; without one the client has no poller and drops its
    // hits in deliver().
    rt_.pollers[pollerName(this)] = [this] { poll(); };
}

// The transport goes with the client, and with it the post under way.
CollectorAnalytics::~CollectorAnalytics() { rt_.pollers.erase(pollerName(this)); }

bool CollectorAnalytics::available() const { return transport_ != nullptr; }

void CollectorAnalytics::deliver(const ojson& hit) {
    if (!transport_) return;
    if (waiting_.empty()) firstWaitingAt_ = rt_.scheduler.now();
    waiting_.push_back(hit);
    if (waiting_.size() > cfg_.maxWaiting) waiting_.erase(waiting_.begin());
}

void CollectorAnalytics::flush() {
    if (!transport_ || waiting_.empty()) return;
    // With a post under way the request is only remembered, and poll() starts the next batch once
    // that post has ended.
    flushAsked_ = true;
    if (!post_) start();
}

void CollectorAnalytics::poll() {
    if (post_)
        transport_->poll([this](HttpTransport::Id id, const HttpReply& reply) {
            if (id == post_) finish(reply);
        });
    // finish() may just have cleared post_ in the call above, so the next batch can start in the
    // same step.
    if (post_ || waiting_.empty()) return;
    // The 1e-9 lets a wait that rounding leaves a hair under batchSeconds count as complete.
    bool due = flushAsked_ || waiting_.size() >= cfg_.batchSize ||
               rt_.scheduler.now() - firstWaitingAt_ >= cfg_.batchSeconds - 1e-9;
    if (due) start();
}

void CollectorAnalytics::start() {
    size_t n = std::min(waiting_.size(), cfg_.batchSize);
    ojson batch = {{"property", cfg_.propertyId}, {"hits", ojson::array()}};
    for (size_t i = 0; i < n; ++i) batch["hits"].push_back(std::move(waiting_[i]));
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(n));
    // The hits left over start their own wait now; a flush covers only what waited when it was asked.
    firstWaitingAt_ = rt_.scheduler.now();
    // The flag stays up while hits are left, so a flush with 47 waiting and a batch size of 20
    // goes out as 20, 20 and 7 if no more arrive.
    flushAsked_ = flushAsked_ && !waiting_.empty();
    bodyHits_ = n;

    HttpRequest r;
    r.url = cfg_.url;
    r.postJson = batch.dump();
    r.totalTimeoutMs = cfg_.timeoutMs;
    r.connectTimeoutMs = std::min(cfg_.timeoutMs, 5000L);
    r.maxBytes = kMaxReply;  // a collector that talks on and on is cut off
    r.maxRedirects = 0;
    r.userAgent = "tovanix/" TOVANIX_VERSION;
    std::string why;
    // The hits have already left the queue, so a post that cannot start loses them and counts as a
    // dropped batch.
    post_ = transport_->start(r, why);
    if (!post_) {
        ++dropped_;
        rt_.debug("analytics: a batch of " + std::to_string(n) + " hits was dropped (" + why + ")");
    }
}

void CollectorAnalytics::finish(const HttpReply& reply) {
    post_ = 0;
    if (reply.error.empty() && reply.status >= 200 && reply.status < 300) {
        ++sent_;
        return;
    }
    ++dropped_;
    // Neither the address nor the reply is logged: either may carry what is not the log's to keep.
    std::string why = !reply.error.empty() ? reply.error : "HTTP status " + std::to_string(reply.status);
    rt_.debug("analytics: a batch of " + std::to_string(bodyHits_) + " hits was dropped (" + why + ")");
}

// ---- choice --------------------------------------------------------------------------------------

bool isCollectorUrl(const std::string& url) {
    if (url.size() > kMaxUrl) return false;
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t rest = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
    if (rest == 0 || rest == url.size()) return false;
    return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > ' ' && c <= '~'; });
}

std::unique_ptr<Analytics> makeAnalytics(const std::string& dataDir, Runtime& rt) {
    const char* url = std::getenv("TOVANIX_ANALYTICS_URL");
    // Unset and empty both mean the local log, without a message. Once the address passes the
    // check the collector is returned even if its transport fails to start; it then reports itself
    // unavailable and no log file takes over.
    if (url && *url) {
        if (isCollectorUrl(url)) {
            CollectorConfig cfg;
            cfg.url = url;
            cfg.propertyId = setting("ANALYTICSID");
            return std::make_unique<CollectorAnalytics>(rt, std::move(cfg));
        }
        rt.debug("analytics: TOVANIX_ANALYTICS_URL is not an http or https address: using the local log");
    }
    std::string path = dataDir.empty() ? "" : (fs::path(dataDir) / "analytics.jsonl").string();
    return std::make_unique<LocalAnalytics>(rt, std::move(path));
}

}  // namespace tvx
