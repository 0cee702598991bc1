// The ad network client behind the game's advert glue: set-up for a children's app, a bottom banner and
// full-screen adverts with a ready test and a dismissal report. Desktop runs have no network unless the
// local test network is chosen (--ads test, ads_test_network.h).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/options.h"

namespace tvx {

class Runtime;

class AdNetwork {
public:
    enum class Banner { Absent, Shown, Hidden, Destroyed };
    enum class FullScreen { None, Loading, Ready, Showing };

    // Registers the automation command "ads" on rt, which answers for this network until it is
    // destroyed. The runtime must outlive the network.
    explicit AdNetwork(Runtime& rt);
    virtual ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // False where the device offers no network; every other call is then a no-op.
    virtual bool available() const = 0;
    virtual void init(const std::string& appId) = 0;
    // Marks every advert request as directed at children.
    virtual void setChildDirected(bool on) = 0;

    // The banner: adaptive full width, at the bottom, centred. hideBanner makes it invisible and keeps
    // it loaded; showBannerAgain brings a hidden one back; after destroyBanner only showBanner does.
    virtual void setBannerUnit(const std::string& unitId) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showBannerAgain() = 0;
    virtual void destroyBanner() = 0;

    // Full-screen adverts: load asks for one (never shown by itself when it arrives), ready() says it
    // has arrived, show() shows a ready one and does nothing otherwise.
    virtual void load(const std::string& unitId) = 0;
    virtual bool ready() const = 0;
    virtual void show() = 0;

    // Called on the game thread once per dismissed full-screen advert, after it has left the screen.
    // Replaces any earlier callback.
    void onDismissed(std::function<void()> fn) { dismissed_ = std::move(fn); }

    // What testers and tests see ("ads" command): the absent network reports nothing set up.
    virtual bool childDirected() const { return false; }
    virtual Banner bannerState() const { return Banner::Absent; }
    virtual FullScreen fullScreenState() const { return FullScreen::None; }
    virtual int loadRequests() const { return 0; }
    // Closes a showing full-screen advert as the player would; false when none shows.
    virtual bool dismissShowing() { return false; }

protected:
    // For implementations: delivers the dismissal to the callback.
    void reportDismissed();
    Runtime& rt_;

private:
    std::function<void()> dismissed_;
};

const char* toString(AdNetwork::Banner b);
const char* toString(AdNetwork::FullScreen f);

// "none" (or "") gives the absent network, "test" the local test network; any other choice throws
// std::invalid_argument.
std::unique_ptr<AdNetwork> makeAdNetwork(const std::string& choice, Runtime& rt);
std::unique_ptr<AdNetwork> makeAdNetwork(Options::Ads choice, Runtime& rt);

}  // namespace tvx
