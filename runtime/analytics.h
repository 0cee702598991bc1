// The analytics client: named screen views and events (category, action). By default hits go to a local
// JSON-lines log in the data folder; TOVANIX_ANALYTICS_URL (http or https) sends them in batches to a
// collector instead. Every hit is also recorded in the runtime's event log as "analytics".
//
// Privacy: a hit holds its time, its kind and the game's own names, nothing else. The one identifier
// sent is the property id (ANALYTICSID), which names the game, not the player: no client or install
// id, no device name or model, no address. The user agent names only the game and its version.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tvx {

class Runtime;
class HttpTransport;
struct HttpReply;

class Analytics {
public:
    // The runtime must outlive the client.
    explicit Analytics(Runtime& rt) : rt_(rt) {}
    virtual ~Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    virtual bool available() const { return true; }
    void screenView(const std::string& name);
    void event(const std::string& category, const std::string& action);
    // Sends what waits now instead of with the next batch (the app going to the background).
    virtual void flush() {}

protected:
    // One hit: {"t": ISO 8601 UTC time, "type": "screen", "name"} or {"t", "type": "event", "category", "action"}.
    virtual void deliver(const nlohmann::ordered_json& hit) = 0;
    Runtime& rt_;

private:
    void send(nlohmann::ordered_json hit);
};

// Appends one line per hit to a file (none with an empty path: then hits reach only the event log),
// creating its folder when needed. The file stays open; lines reach it in batches (every kBatchHits hits,
// when the oldest waiting hit is kBatchSeconds old at the next one, when the app goes to the background, on
// flush() and when the client ends),
// so a hit costs no system call of its own on the frame thread. A file grown past maxBytes is moved to
// "<path>.1" (replacing the one there), so the log never takes more than twice that. A failed write costs
// only the hits it held.
class LocalAnalytics final : public Analytics {
public:
    static constexpr size_t kBatchHits = 20;
    static constexpr double kBatchSeconds = 10;  // game time

    LocalAnalytics(Runtime& rt, std::string path, size_t maxBytes = 1 << 20);
    ~LocalAnalytics() override;
    const std::string& path() const { return path_; }
    void flush() override;

protected:
    void deliver(const nlohmann::ordered_json& hit) override;

private:
    bool openFile();
    void closeFile();
    void failed();

    std::string path_;
    size_t maxBytes_;
    std::FILE* file_ = nullptr;
    size_t fileBytes_ = 0;  // what the file holds, with what its buffer holds for it
    size_t waiting_ = 0;    // hits in the buffer, not yet handed to the system
    double firstWaitingAt_ = 0;
    bool reported_ = false;  // a failing file is reported once, not on every hit
    int deactivateListener_ = 0;
};

struct CollectorConfig {
    std::string url;           // http or https
    std::string propertyId;    // ANALYTICSID
    size_t batchSize = 20;     // a batch goes as soon as this many hits wait...
    double batchSeconds = 10;  // ...or when its first hit has waited this long (game time)
    long timeoutMs = 10000;    // a post not done by then is dropped
    size_t maxWaiting = 500;   // hits kept while a post is under way; the oldest go beyond this
};

// Posts batches as {"property": id, "hits": [...]} (JSON) through the platform's HTTP transport
// (http_transport.h), stepped by the runtime poller "analytics" between frames, so the game never waits on
// the network.
// One post at a time; a batch that fails (no connection, time limit, HTTP status outside 2xx) is
// dropped, not retried. What waits when the client ends is not sent.
class CollectorAnalytics final : public Analytics {
public:
    CollectorAnalytics(Runtime& rt, CollectorConfig config);
    ~CollectorAnalytics() override;

    bool available() const override;
    void flush() override;

    size_t waiting() const { return waiting_.size(); }
    bool posting() const { return post_ != 0; }
    int sentBatches() const { return sent_; }
    int droppedBatches() const { return dropped_; }

    // Steps the transfer and starts the next batch when one is due: the poller's work.
    void poll();

protected:
    void deliver(const nlohmann::ordered_json& hit) override;

private:
    void start();
    void finish(const HttpReply& reply);

    CollectorConfig cfg_;
    std::unique_ptr<HttpTransport> transport_;  // nullptr when it did not start
    uint64_t post_ = 0;                         // the transfer under way, 0 when none
    size_t bodyHits_ = 0;
    std::vector<nlohmann::ordered_json> waiting_;
    double firstWaitingAt_ = 0;
    bool flushAsked_ = false;
    int sent_ = 0, dropped_ = 0;
};

// The collector when TOVANIX_ANALYTICS_URL holds an http or https address, otherwise the local log
// <dataDir>/analytics.jsonl (no file with an empty dataDir). A malformed address is reported, without
// itself, and the local log used.
std::unique_ptr<Analytics> makeAnalytics(const std::string& dataDir, Runtime& rt);

// True for an http:// or https:// address of printable ASCII without spaces, at most 2048 characters.
bool isCollectorUrl(const std::string& url);

}  // namespace tvx
