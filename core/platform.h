// The outside world as the game reaches it: the runtime and the services of the device, built once per
// run by the binary (or by a test) before the game starts.
#pragma once
#include <memory>
#include <string>

#include "runtime/ads.h"
#include "runtime/analytics.h"
#include "runtime/mobile_services.h"
#include "runtime/runtime.h"
#include "runtime/web.h"

namespace tvx {
class Mixer;
}

struct Platform {
    tvx::Runtime& rt;
    std::string dataDir;    // where the local stores live
    std::string assetsDir;  // layout, art and sounds
    std::unique_ptr<tvx::AdNetwork> ads;
    std::unique_ptr<tvx::Analytics> analytics;
    std::unique_ptr<tvx::PushService> push;
    std::unique_ptr<tvx::CoreMobileService> core;
    std::unique_ptr<tvx::Web> web;  // fetches, driven by the runtime's poller

    // Services as the options choose them: the absent or test ad network, the local analytics log (or a
    // collector), and the desktop's absent push and core services.
    static std::unique_ptr<Platform> create(tvx::Runtime& rt, const std::string& dataDir, const std::string& assetsDir,
                                            tvx::Options::Ads ads);
    explicit Platform(tvx::Runtime& r) : rt(r) { current_ = this; }
    ~Platform() {
        if (current_ == this) current_ = nullptr;
    }
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& get();
    tvx::Mixer* mixer() const;  // nullptr when no sound output is open
    // The command line the game was started with (the binary's host keeps it); the defaults when the
    // runtime runs on some other device.
    const tvx::Options& options() const;

private:
    static Platform* current_;
};
