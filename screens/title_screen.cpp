#include "screens/title_screen.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "core/platform.h"
#include "runtime/links.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "services/adverts.h"
#include "services/analytics_names.h"
#include "sound/sound_registry.h"

namespace {

constexpr int kLevelMapFrame = 3;
constexpr double kHouseAdvertDelay = 1;

void sound(const char* name) { SoundRegistry::singleton().getSound(name).play(); }

void onTap(tvx::DisplayObject& control, std::function<void()> fn) {
    control.addEventListener(tvx::EventType::Click, [fn = std::move(fn)](tvx::Event&) { fn(); });
}

}  // namespace

TitleScreen::TitleScreen(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    sendScreenView("Titlescreen");

    forParentsPop_ = &childClip("forParentsPop");
    onTap(child("playButton"), [this] { play(); });
    onTap(child("rateButton"), [this] { rate(); });
    onTap(child("forParents"), [this] { openParents(); });
    onTap(child("forParentsPop/close"), [this] { closeParents(); });
    onTap(child("forParentsPop/linkClick"), [this] { openTerms(); });

    forParentsPop_->visible = false;
    showRateButton();

    if (GameHost* host = GameHost::singleton; host && host->adsHolder) host->adsHolder->visible = false;
    if (Adverts::available() && Adverts::singleton) Adverts::singleton->deleteBanner();

    // On the application's scope, not the screen's: a player who presses play at once still gets the
    // advert, over the level map.
    tvx::Runtime::get().appScope.delay(kHouseAdvertDelay, [] {
        if (GameHost::singleton) GameHost::singleton->showHouseAdvert(1);
    });

    sound("Title");
}

void TitleScreen::play() {
    sound("Click");
    // The host takes this screen off here; the tap's dispatch keeps it alive to the end of the handler.
    if (GameHost::singleton) GameHost::singleton->switchTo(kLevelMapFrame);
    sound("Boil1");
}

void TitleScreen::rate() {
    if (GameHost::singleton) GameHost::singleton->showRatePopUp();
}

void TitleScreen::showRateButton() {
    child("rateButton").visible = GameHost::singleton && GameHost::singleton->rateOffered();
}

void TitleScreen::openParents() {
    sound("Click");
    forParentsPop_->visible = true;
}

void TitleScreen::closeParents() {
    sound("Click");
    forParentsPop_->visible = false;
    child("rateButton").visible = GameHost::singleton && GameHost::singleton->rateOffered();
}

void TitleScreen::openTerms() {
    sound("Click");
    if (!GameHost::singleton) return;
    // The card stays open under the gate, and when the player comes back from the browser.
    GameHost::singleton->askGrownUp(
        [] { tvx::openLink(tvx::Runtime::get(), termsAddress(), tvx::shippedPageAddress(Platform::get().assetsDir)); });
}

std::string TitleScreen::termsAddress() {
    std::string site = tvx::setting("SITEHOST");
    while (!site.empty() && site.back() == '/') site.pop_back();
    if (!site.empty()) return site + "/terms.html";
    return tvx::shippedPageAddress(Platform::get().assetsDir);
}

void TitleScreen::describeFields(nlohmann::json& out) const {
    Screen::describeFields(out);
    out["forParentsPopShown"] = forParentsPop_ && forParentsPop_->visible;
}
