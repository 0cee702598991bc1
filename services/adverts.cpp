/*
 * Wraps the platform's ad network in one object reached through a static pointer, and does nothing
 * while no network is available. Construction sets up the network and loads a first interstitial.
 * When a shown advert is dismissed, the network's callback pays the host's reward screen, if there
 * is one, and loads the next advert.
 */
#include "services/adverts.h"

#include "core/game_host.h"
#include "core/platform.h"
#include "core/screen.h"
#include "runtime/settings.h"

Adverts* Adverts::singleton = nullptr;

namespace {

// Only called after available() said yes.
tvx::AdNetwork& network() { return *Platform::get().ads; }

}  // namespace

Adverts::Adverts() {
    singleton = this;
    init();
}

Adverts::~Adverts() {
    *alive_ = false;
    // A newer instance may have taken the pointer already, so only this object's own registration
    // is cleared.
    if (singleton == this) singleton = nullptr;
}

bool Adverts::available() {
    tvx::AdNetwork* net = Platform::get().ads.get();
    return net && net->available();
}

void Adverts::init() {
    // With no network the flag stays unset, so a later call can still initialise; once set, the
    // callback is not registered twice.
    if (initialised_ || !available()) return;
    initialised_ = true;
    tvx::AdNetwork& net = network();
    net.init(tvx::setting("ID"));
    net.setChildDirected(true);
    net.setBannerUnit(tvx::setting("BANNERAD"));
    loadNext();
    // The network may hold the callback longer than this object lives, so the flag is checked
    // before this is touched.
    std::weak_ptr<bool> alive = alive_;
    net.onDismissed([this, alive] {
        if (auto a = alive.lock(); a && *a) dismissed();
    });
}

void Adverts::showBanner() {
    if (!available()) return;
    if (GameHost::singleton && GameHost::singleton->adsHolder) GameHost::singleton->adsHolder->visible = true;
    network().showBanner();
}

void Adverts::showAds() {
    if (!available()) return;
    if (network().ready()) network().show();
}

void Adverts::deleteBanner() {
    if (available()) network().destroyBanner();
}

void Adverts::hideBannerForAd() {
    if (available()) network().hideBanner();
}

void Adverts::showBannerForAd() {
    if (available()) network().showBannerAgain();
}

void Adverts::loadNext() { network().load(tvx::setting("INTERSTITIALAD")); }

void Adverts::rewardWatched() {
    if (GameHost::singleton)
        if (RewardHooks* target = GameHost::singleton->rewardScreen()) target->giveAdReward();
}

void Adverts::dismissed() {
    if (!available()) return;
    rewardWatched();
    loadNext();
}
