/*
 * Builds the device services around a runtime and reaches them through one static pointer, which
 * the newest Platform takes over on construction.
 */
#include "core/platform.h"

#include <stdexcept>

#include "runtime/mixer.h"
#include "runtime/sdl/host.h"

Platform* Platform::current_ = nullptr;

std::unique_ptr<Platform> Platform::create(tvx::Runtime& rt, const std::string& dataDir, const std::string& assetsDir,
                                           tvx::Options::Ads ads) {
    // The constructor already makes this the current platform, so get() works during the calls
    // below, but services not yet assigned are null.
    auto p = std::make_unique<Platform>(rt);
    p->dataDir = dataDir;
    p->assetsDir = assetsDir;
    p->ads = tvx::makeAdNetwork(ads, rt);
    p->analytics = tvx::makeAnalytics(dataDir, rt);
    p->push = tvx::makePushService();
    p->core = tvx::makeCoreMobileService();
    p->web = std::make_unique<tvx::Web>(rt);
    return p;
}

Platform& Platform::get() {
    if (!current_) throw std::logic_error("the game's platform is not set up");
    return *current_;
}

tvx::Mixer* Platform::mixer() const { return tvx::Mixer::current(); }

const tvx::Options& Platform::options() const {
    // Static, because the returned reference must outlive the call.
    static const tvx::Options defaults;
    auto* host = dynamic_cast<tvx::Host*>(&rt.device);
    return host ? host->options() : defaults;
}
