// The whole game in the test's process: the real headless host on a fresh data folder, the platform's
// services, the real layout from TOVANIX_ASSETS, and the automation driver. Restarting on the same data
// folder (reopen) is how a test sees what survives an app restart.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/automation.h"
#include "runtime/options.h"
#include "runtime/sdl/host.h"

struct Platform;
class ScreenHost;
class AppRoot;

namespace tvx::test {

struct GameOptions {
    int width = 0, height = 0;  // device size; 0 for the backend's default (800 x 1280)
    Options::Ads ads = Options::Ads::None;
    std::string assetsDir;  // "" for the build's assets (TOVANIX_ASSETS)
    bool mute = false;      // --mute
    bool kiosk = false;     // --kiosk
    // Starts as the game binary does with threads (startGameSplashFirst: the document's layout file first,
    // the rest while the splash is built) instead of startGame.
    bool splashFirst = false;
    // Deployment settings by name ("PROMOHOST" -> TOVANIX_PROMOHOST), set while the game runs. Unless given,
    // PROMOHOST is empty (no promotion server) and TOVANIX_ANALYTICS_URL is unset, so no test goes online;
    // ALLOW_HTTP_LOOPBACK is "1", so a test's own http server on 127.0.0.1 may stand in for a real one.
    std::map<std::string, std::string> settings;
};

// The assets the game is built with (TOVANIX_ASSETS, else the build folder's).
std::string buildAssetsDir();

class Game {
public:
    Game();  // makes the data folder; the game starts with start()
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts the game (the splash shows; the host comes after 9 s). Throws what start-up throws.
    void start(GameOptions options = {});
    // Ends the game and starts it again on the same data folder, options and clock offset.
    void reopen();
    void stop();
    bool running() const { return host_ != nullptr; }

    Host& host() const;
    Runtime& rt() const;
    Driver& driver() const;
    Platform& platform() const;
    AppRoot* root() const;
    ScreenHost* screenHost() const;  // nullptr before the splash ends

    double advanceSeconds(double s);
    void advanceFrames(int n);
    // Past the 9 s splash: the host shows its first screen afterwards.
    void skipSplash();
    // The host's frame, or 0 before the host exists.
    int hostFrame() const;
    nlohmann::json state() const;

    // The wall clock as the game reads it moves by this many hours, now and in every later start.
    void setClockOffsetHours(double hours);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // <data folder>/<store>.json, the file of a local store.
    std::filesystem::path storePath(const std::string& store = "unlockedArray") const;
    // The store's content as the game would load it, or nullopt when the file is missing.
    std::optional<nlohmann::json> storeJson(const std::string& store = "unlockedArray") const;

    // Events since start (the event log is drained into these): debug lines, opened addresses, sounds played.
    std::vector<std::string> debugLines();
    bool debugMentions(const std::string& text);
    std::vector<std::string> urls();
    std::vector<nlohmann::json> events(const std::string& kind);

private:
    void boot();
    void collect();
    void applySettings();
    void restoreSettings();

    std::filesystem::path dataDir_;
    GameOptions options_;
    double clockOffset_ = 0;
    std::unique_ptr<Host> host_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Driver> driver_;
    std::map<std::string, std::vector<nlohmann::json>> events_;
    std::map<std::string, std::optional<std::string>> savedEnv_;
};

}  // namespace tvx::test
