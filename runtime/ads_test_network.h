// A local stand-in for an ad network (--ads test), drawn by the runtime: a full-screen test card with a
// close button and a bottom test banner. Nothing leaves the machine. It records the child-directed flag
// and every call, so tests and testers can check what the game's glue asked for.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/ads.h"
#include "runtime/scheduler.h"

namespace tvx {

class Container;
struct ArtDef;

class TestAdNetwork final : public AdNetwork {
public:
    // A full-screen advert arrives this long (game time) after load().
    static constexpr double kLoadSeconds = 1.0;

    explicit TestAdNetwork(Runtime& rt);
    ~TestAdNetwork() override;

    bool available() const override { return true; }
    void init(const std::string& appId) override;
    void setChildDirected(bool on) override;
    void setBannerUnit(const std::string& unitId) override;
    void showBanner() override;
    void hideBanner() override;
    void showBannerAgain() override;
    void destroyBanner() override;
    // Counted every time; a request while one is loading or ready keeps that one, a request while one
    // shows loads the next behind it.
    void load(const std::string& unitId) override;
    bool ready() const override { return slot_ == FullScreen::Ready; }
    void show() override;

    bool childDirected() const override { return childDirected_; }
    Banner bannerState() const override { return banner_; }
    FullScreen fullScreenState() const override { return showing_ ? FullScreen::Showing : slot_; }
    int loadRequests() const override { return loadRequests_; }
    bool dismissShowing() override;

    // Every call by name ("init", "setChildDirected", "load", ...), in order.
    const std::vector<std::string>& calls() const { return calls_; }
    const std::string& appId() const { return appId_; }
    const std::string& bannerUnit() const { return bannerUnit_; }
    // While set, loads end without an advert, as a network with nothing to offer does.
    bool failLoads = false;

    // The drawn parts, on the stage while they show ("testAdvert" with its child "close", "testBanner").
    Container* card() const { return card_.get(); }
    Container* banner() const { return bannerView_.get(); }

private:
    void buildCard();
    void buildBanner();
    // Sizes both to the stage (device pixels) whenever it changes, and keeps them above the game.
    void fit();
    void keepOnTop();
    const ArtDef* sizedArt(const std::string& kind, int w, int h, const std::string& svg);

    std::string appId_, bannerUnit_;
    bool childDirected_ = false;
    Banner banner_ = Banner::Absent;
    FullScreen slot_ = FullScreen::None;  // None, Loading or Ready: the advert waiting to be shown
    bool showing_ = false;
    int loadRequests_ = 0;
    std::vector<std::string> calls_;

    Handle loading_, frameWatch_;
    std::shared_ptr<Container> card_, bannerView_;
    int fittedW_ = 0, fittedH_ = 0;
};

}  // namespace tvx
