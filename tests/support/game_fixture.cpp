/*
 * Runs the game inside the test process and puts the environment variables it changed back
 * afterwards. start sets the environment, then boot builds the host, the driver and the platform
 * services on it; stop takes them down in a fixed order and restores the environment. The data
 * folder, clock offset and gathered events belong to the Game object, so they outlast a stop and
 * carry over into a reopen. Asking for the host, driver or platform while no host exists throws
 * std::logic_error, and the event queries drain the runtime's log first.
 */
#include "tests/support/game_fixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "app/app_root.h"
#include "app/game.h"
#include "app/screen_host.h"
#include "core/platform.h"
#include "runtime/runtime.h"
#include "sound/sound_registry.h"

namespace tvx::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

fs::path makeTempFolder() {
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name when it is
    // returned.
    std::string pattern = (fs::temp_directory_path() / "tovanix-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    return pattern;
}

}  // namespace

std::string buildAssetsDir() {
    const char* env = std::getenv("TOVANIX_ASSETS");
    return env && *env ? env : TOVANIX_BINARY_DIR "/assets";
}

Game::Game() : dataDir_(makeTempFolder()) {}

Game::~Game() {
    // The game goes down before its folder is deleted, and the error_code overload keeps a failed
    // delete from throwing out of the destructor.
    stop();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void Game::applySettings() {
    std::map<std::string, std::optional<std::string>> wanted;
    wanted["TOVANIX_PROMOHOST"] = "";
    // The tests' own servers listen on 127.0.0.1 over plain http; a test turns this off through
    // settings["ALLOW_HTTP_LOOPBACK"] = "".
    wanted["TOVANIX_ALLOW_HTTP_LOOPBACK"] = "1";
    wanted["TOVANIX_ANALYTICS_URL"] = std::nullopt;
    // Applied after the defaults so a test's value wins; an empty string leaves the variable set
    // but empty, while nullopt unsets it.
    for (const auto& [name, value] : options_.settings) wanted["TOVANIX_" + name] = value;
    for (const auto& [var, value] : wanted) {
        // Only the first value seen is kept, so another pass before a restore cannot record the
        // fixture's own setting as the original.
        if (!savedEnv_.count(var)) {
            const char* old = std::getenv(var.c_str());
            savedEnv_[var] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(var.c_str(), value->c_str(), 1);
        else unsetenv(var.c_str());
    }
}

void Game::restoreSettings() {
    for (const auto& [var, value] : savedEnv_) {
        if (value) setenv(var.c_str(), value->c_str(), 1);
        else unsetenv(var.c_str());
    }
    savedEnv_.clear();
}

void Game::start(GameOptions options) {
    if (running()) throw std::logic_error("the game is already running");
    options_ = std::move(options);
    applySettings();
    try {
        boot();
    } catch (...) {
        stop();
        // If Host::create threw, stop returned early and restored nothing, hence this call; after
        // a full stop the saved map is already empty and it does nothing.
        restoreSettings();
        throw;
    }
}

void Game::boot() {
    Options o;
    o.headless = true;
    o.dataDir = dataDir_.string();
    o.assetsDir = options_.assetsDir.empty() ? buildAssetsDir() : options_.assetsDir;
    o.width = options_.width;
    o.height = options_.height;
    o.ads = options_.ads;
    o.mute = options_.mute;
    o.kiosk = options_.kiosk;
    // Each run of the app starts from an empty registry, as a fresh process would.
    SoundRegistry::reset();
    host_ = Host::create(o);
    host_->runtime().device.clockOffsetHours = clockOffset_;
    driver_ = std::make_unique<Driver>(*host_);
    platform_ = Platform::create(host_->runtime(), o.dataDir, o.assetsDir, o.ads);
    if (options_.splashFirst) startGameSplashFirst(*platform_, [] {});
    else startGame(*platform_);
}

void Game::stop() {
    if (!host_) return;
    // The log is reached through the runtime, so it is drained while the host still exists. Driver
    // and platform were both built on the host and go before it.
    collect();
    driver_.reset();
    if (platform_) stopGame(*platform_);
    platform_.reset();
    SoundRegistry::reset();
    host_.reset();
    restoreSettings();
}

void Game::reopen() {
    GameOptions o = options_;
    stop();
    start(std::move(o));
}

Host& Game::host() const {
    if (!host_) throw std::logic_error("the game is not running");
    return *host_;
}
Runtime& Game::rt() const { return host().runtime(); }
Driver& Game::driver() const {
    host();
    return *driver_;
}
Platform& Game::platform() const {
    host();
    return *platform_;
}
AppRoot* Game::root() const { return AppRoot::singleton; }
ScreenHost* Game::screenHost() const { return ScreenHost::singleton; }

double Game::advanceSeconds(double s) { return driver().advanceSeconds(s); }
void Game::advanceFrames(int n) { driver().advanceFrames(n); }

void Game::skipSplash() {
    // The host is built at 9 s; one more frame lets its first screen run its frame scripts.
    double now = rt().scheduler.now();
    // From 2.5 s this advances 6.5 s; a game already past 9 s gets only the extra frame.
    if (now < 9) advanceSeconds(9 - now);
    advanceFrames(1);
}

int Game::hostFrame() const { return screenHost() ? screenHost()->currentFrame() : 0; }
json Game::state() const { return driver().state(); }

void Game::setClockOffsetHours(double hours) {
    clockOffset_ = hours;
    if (host_) host_->runtime().device.clockOffsetHours = hours;
}

fs::path Game::storePath(const std::string& store) const { return dataDir_ / (store + ".json"); }

std::optional<json> Game::storeJson(const std::string& store) const {
    std::ifstream in(storePath(store));
    if (!in) return std::nullopt;
    return json::parse(in);
}

void Game::collect() {
    if (!host_) return;
    // Drained events are kept here by kind; nothing clears events_, so the lists keep growing
    // across a reopen.
    for (auto& e : rt().log.drain()) events_[e.kind].push_back(std::move(e.data));
}

std::vector<json> Game::events(const std::string& kind) {
    collect();
    return events_[kind];
}

std::vector<std::string> Game::debugLines() {
    std::vector<std::string> out;
    for (const json& d : events("debug")) out.push_back(d.is_string() ? d.get<std::string>() : d.dump());
    return out;
}

bool Game::debugMentions(const std::string& text) {
    for (const std::string& line : debugLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Game::urls() {
    std::vector<std::string> out;
    for (const json& d : events("urls")) out.push_back(d.value("url", ""));
    return out;
}

}  // namespace tvx::test
