// The game's glue to the ad network: set up for a children's app, banner calls, full-screen adverts,
// and each dismissal turned into the coin reward of the screen shown at that moment.
#pragma once
#include <memory>

class Adverts {
public:
    // Created once at start-up, before the first screen; lives for the whole run. The constructor sets
    // the singleton and runs init.
    static Adverts* singleton;
    Adverts();
    ~Adverts();
    Adverts(const Adverts&) = delete;
    Adverts& operator=(const Adverts&) = delete;

    static bool available();  // the ad network is offered by the device
    // Sets the network up and asks for the first full-screen advert; later calls do nothing, so the
    // network never holds two requests from start-up.
    void init();
    void showBanner();
    void showAds();
    void deleteBanner();
    void hideBannerForAd();
    void showBannerForAd();

    // The video reward: the screen shown now earns it, whichever screen asked for the video. Called for
    // every dismissed advert, and when the game's own cartoon stands in for one on a device without a
    // network.
    static void rewardWatched();

private:
    void dismissed();
    void loadNext();

    bool initialised_ = false;
    // The network may outlive this object: its dismissal callback checks this before calling back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
