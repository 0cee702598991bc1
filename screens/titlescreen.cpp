/*
 * Does the work of a visit in the constructor, then waits for taps. The handlers either switch the
 * parents' popup on and off, open a link, or pass the request to the MainMenu singleton. When
 * there is no host, play still makes its sounds and rate does nothing.
 */
#include "screens/titlescreen.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "app/main_menu.h"
#include "runtime/links.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "services/ads_class.h"
#include "services/analytics_names.h"
#include "sound/sounds_player.h"

namespace {

constexpr int kLevelMapFrame = 3;
constexpr double kHouseAdvertDelay = 1;

void sound(const char* name) { SoundsPlayer::singleton().getSound(name).play(); }

void onTap(tvx::DisplayObject& control, std::function<void()> fn) {
    control.addEventListener(tvx::EventType::Click, [fn = std::move(fn)](tvx::Event&) { fn(); });
}

}  // namespace

Titlescreen::Titlescreen(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    sendScreenView("Titlescreen");

    forParentsPop_ = &childClip("forParentsPop");
    onTap(child("playButton"), [this] { play(); });
    onTap(child("rateButton"), [this] { rate(); });
    onTap(child("forParents"), [this] { openParents(); });
    onTap(child("forParentsPop/close"), [this] { closeParents(); });
    onTap(child("forParentsPop/linkClick"), [this] { openTerms(); });

    forParentsPop_->visible = false;

    // Hides the host's holder as well as removing the network's banner below; AdsClass::showBanner
    // makes the holder visible again.
    if (MainMenu* host = MainMenu::singleton; host && host->adsHolder) host->adsHolder->visible = false;
    if (AdsClass::available() && AdsClass::singleton) AdsClass::singleton->deleteBanner();

    // On the application's scope, not the screen's: a player who presses play at once still gets the
    // advert, over the level map.
    tvx::Runtime::get().appScope.delay(kHouseAdvertDelay, [] {
        // The host is looked up when the delay ends, since it may have gone in the meantime.
        if (MainMenu::singleton) MainMenu::singleton->showXML();
    });

    sound("Title");
}

void Titlescreen::play() {
    sound("Click");
    // The host takes this screen off here; the tap's dispatch keeps it alive to the end of the handler.
    if (MainMenu::singleton) MainMenu::singleton->switchTo(kLevelMapFrame);
    // Uses no member of this screen, which the switch has just taken off.
    sound("Boil1");
}

void Titlescreen::rate() {
    if (MainMenu::singleton) MainMenu::singleton->showRatePopUp();
}

void Titlescreen::openParents() {
    sound("Click");
    forParentsPop_->visible = true;
}

void Titlescreen::closeParents() {
    sound("Click");
    forParentsPop_->visible = false;
}

void Titlescreen::openTerms() {
    sound("Click");
    tvx::openLink(tvx::Runtime::get(), termsAddress());
}

std::string Titlescreen::termsAddress() {
    // All trailing slashes are dropped, so the join below puts exactly one slash before the page
    // name.
    std::string site = tvx::setting("SITEHOST");
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site + "/terms.html";
}

void Titlescreen::describeFields(nlohmann::json& out) const {
    // The base class writes its fields first and this screen adds its own to the same object.
    Screen::describeFields(out);
    out["forParentsPopShown"] = forParentsPop_ && forParentsPop_->visible;
}
