// Which ad network a run gets. Kept apart from ads.cpp: it knows every network, and the networks know ads.h.
#include <stdexcept>

#include "runtime/ads.h"
#include "runtime/ads_test_network.h"

namespace tvx {

namespace {

// No network on this device: every call does nothing, and the game's glue skips its calls anyway.
class AbsentAdNetwork final : public AdNetwork {
public:
    using AdNetwork::AdNetwork;
    bool available() const override { return false; }
    void init(const std::string&) override {}
    void setChildDirected(bool) override {}
    void setBannerUnit(const std::string&) override {}
    void showBanner() override {}
    void hideBanner() override {}
    void showBannerAgain() override {}
    void destroyBanner() override {}
    void load(const std::string&) override {}
    bool ready() const override { return false; }
    void show() override {}
};

}  // namespace

std::unique_ptr<AdNetwork> makeAdNetwork(const std::string& choice, Runtime& rt) {
    if (choice.empty() || choice == "none") return std::make_unique<AbsentAdNetwork>(rt);
    if (choice == "test") return std::make_unique<TestAdNetwork>(rt);
    throw std::invalid_argument("unknown ad network '" + choice + "' (expected \"none\" or \"test\")");
}

std::unique_ptr<AdNetwork> makeAdNetwork(Options::Ads choice, Runtime& rt) {
    return makeAdNetwork(choice == Options::Ads::Test ? "test" : "none", rt);
}

}  // namespace tvx
