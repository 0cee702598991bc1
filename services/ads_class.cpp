/*
 * Keeps full-screen adverts coming in a cycle: init loads the first, showAds shows it once ready,
 * and its dismissal pays the reward and loads the next. Platform owns the network, so its
 * availability is asked afresh before it is used.
 */
#include "services/ads_class.h"

#include "app/main_menu.h"
#include "app/platform.h"
#include "app/screen.h"
#include "runtime/settings.h"

AdsClass* AdsClass::singleton = nullptr;

namespace {

// Only called after available() said yes.
tvx::AdNetwork& network() { return *Platform::get().ads; }

}  // namespace

AdsClass::AdsClass() {
    singleton = this;
    init();
}

AdsClass::~AdsClass() {
    *alive_ = false;
    // Leaves the pointer alone if a later instance has taken it over.
    if (singleton == this) singleton = nullptr;
}

bool AdsClass::available() {
    tvx::AdNetwork* net = Platform::get().ads.get();
    return net && net->available();
}

void AdsClass::init() {
    // With no network the flag stays false, so a later call can still do the set-up.
    if (initialised_ || !available()) return;
    initialised_ = true;
    tvx::AdNetwork& net = network();
    net.init(tvx::setting("ID"));
    net.setChildDirected(true);
    net.setBannerUnit(tvx::setting("BANNERAD"));
    loadNext();
    std::weak_ptr<bool> alive = alive_;
    net.onDismissed([this, alive] {
        if (auto a = alive.lock(); a && *a) dismissed();
    });
}

void AdsClass::showBanner() {
    if (!available()) return;
    if (MainMenu::singleton && MainMenu::singleton->adsHolder) MainMenu::singleton->adsHolder->visible = true;
    network().showBanner();
}

void AdsClass::showAds() {
    if (!available()) return;
    // An advert that is not ready is skipped, not queued for later.
    if (network().ready()) network().show();
}

void AdsClass::deleteBanner() {
    if (available()) network().destroyBanner();
}

void AdsClass::hideBannerForAd() {
    if (available()) network().hideBanner();
}

void AdsClass::showBannerForAd() {
    if (available()) network().showBannerAgain();
}

// Does not check availability; both callers have done so before.
void AdsClass::loadNext() { network().load(tvx::setting("INTERSTITIALAD")); }

void AdsClass::dismissed() {
    if (!available()) return;
    // The screen shown now earns the reward, whichever screen asked for the advert.
    if (MainMenu::singleton)
        if (RewardHooks* target = MainMenu::singleton->rewardScreen()) target->giveAdReward();
    // Reached even when no screen took the reward, so the next advert is still requested.
    loadNext();
}
