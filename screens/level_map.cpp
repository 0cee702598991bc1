#include "screens/level_map.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "services/adverts.h"
#include "services/analytics_names.h"
#include "sound/sound_registry.h"

namespace {

constexpr int kOwnFrame = 3, kCounterFrame = 11;
constexpr int kUnlockFrame = 2;  // the unlock animation starts here and ends on the button's last frame
constexpr double kMusicVolume = 0.3;

GameHost& host() {
    if (!GameHost::singleton) throw std::logic_error("the level map needs the screen host");
    return *GameHost::singleton;
}

}  // namespace

LevelMap::LevelMap(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    GameHost& h = host();
    wireDrag();
    PurchasePopups::showCoinsOn(*this);

    PopupConfig popups;
    popups.frame = kOwnFrame;
    popups.price = [this](int n) { return n >= 0 && n < static_cast<int>(coinsArray.size()) ? coinsArray[n] : 0; };
    popups.flags = &Progress::unlockedLevelsArray;
    popups.picture = "form";
    popups.counterTarget = coins::kCounterTopLeft;
    popups.unlocked = [this](int n) { unlockButton(n); };
    popups_ = std::make_unique<PurchasePopups>(*this, std::move(popups));

    // The reload comes first: a recipe that the passing days have just freed shows free on this visit.
    h.uploadCookies();
    wireButtons();
    scope().onFrame([this] { update(); });
    if (h.adsHolder) h.adsHolder->visible = false;
    wireMusicButton();
    // The gift: the way to the minigames for a child who has no purchase to fall short of.
    child("moreApps").addEventListener(tvx::EventType::MouseDown, [this](tvx::Event&) {
        popups_->openMinigamePicker();
    });
    sendScreenView("LevelSelect");
    if (Adverts::available() && Adverts::singleton) Adverts::singleton->deleteBanner();
    SoundRegistry::singleton().getSound("Music").setVolume(kMusicVolume);
}

LevelMap::~LevelMap() {
    if (auto stage = stage_.lock())
        for (int id : stageListeners_) stage->removeEventListener(id);
}

void LevelMap::wireDrag() {
    scrollB_ = &child("scrollB");
    bg_ = &childClip("bg");
    tvx::Stage& stage = *tvx::Runtime::get().stage;
    stage_ = stage.weak_from_this();
    bg_->addEventListener(tvx::EventType::MouseDown, [this](tvx::Event& e) {
        pressedAt_ = globalToLocal(e.stagePos);
        travel_ = 0;
        tvx::Runtime::get().stage->startDrag(scrollB_);
    });
    // Moves and releases reach the stage wherever they land (on the top bar, over a popup): the finger
    // is followed and let go of everywhere.
    stageListeners_.push_back(
        stage.addEventListener(tvx::EventType::MouseMove, [this](tvx::Event& e) { fingerAt(e.stagePos); }));
    stageListeners_.push_back(stage.addEventListener(tvx::EventType::MouseUp, [this](tvx::Event& e) {
        fingerAt(e.stagePos);
        if (auto* s = tvx::Runtime::get().stage.get(); s && s->dragged() == scrollB_) s->stopDrag();
    }));
}

void LevelMap::fingerAt(tvx::Point stagePoint) {
    tvx::Point p = globalToLocal(stagePoint);
    travel_ = std::max(travel_, std::hypot(p.x - pressedAt_.x, p.y - pressedAt_.y));
}

void LevelMap::wireButtons() {
    const std::vector<double>& flags = host().unlockedLevelsArray;
    for (int n = 1; n <= kRecipes; ++n) {
        const std::string name = "lvl_" + std::to_string(n);
        tvx::DisplayObject* found = bg_->find(name);
        if (!found || !found->asClip())
            throw tvx::LayoutError(symbol()->file + ": symbol \"" + symbol()->name + "\": \"bg\" needs a clip \"" +
                                   name + "\"");
        tvx::Clip& button = *found->asClip();
        buttons_[n] = &button;
        // The button answers as one piece: a tap that lands on its badge and ends on its ribbon is one tap.
        button.mouseChildren = false;
        button.addFrameScript(button.totalFrames(), [&button] { button.stop(); });
        unlocked_[n] = n < static_cast<int>(flags.size()) && flags[n] != 0;
        if (unlocked_[n]) {
            button.gotoAndStop(button.totalFrames());
        } else {
            button.gotoAndStop(1);
            if (auto* price = dynamic_cast<tvx::TextField*>(findNamed(button, "price_txt")))
                price->setText(std::to_string(coinsArray[n]));
        }
        button.addEventListener(tvx::EventType::Click, [this, n](tvx::Event&) { tapped(n); });
    }
}

void LevelMap::tapped(int n) {
    // The click comes after the release, which has measured the finger's whole way.
    if (travel_ > kTapSlop) return;
    const std::vector<double>& flags = host().unlockedLevelsArray;
    if (n < static_cast<int>(flags.size()) && flags[n] != 0) unlocked_[n] = true;
    if (unlocked_[n]) startRecipe(n);
    else popups_->openFor(*buttons_[n]);
}

void LevelMap::unlockButton(int n) {
    if (n < 1 || n > kRecipes || unlocked_[n]) return;
    unlocked_[n] = true;
    buttons_[n]->gotoAndPlay(kUnlockFrame);
}

void LevelMap::startRecipe(int n) {
    GameHost& h = host();
    h.currentPhase = 1;
    h.customersServed = 0;
    levelNr = n;
    h.formSelected = n;
    // The host takes this screen off here; the tap's dispatch keeps it alive to the end of the handler.
    h.switchTo(kCounterFrame);
}

void LevelMap::update() {
    scrollB_->x = 0;
    scrollB_->y = std::clamp(scrollB_->y, kTopLimit, kBottomLimit);
    bg_->y = scrollB_->y;
}

void LevelMap::describeFields(nlohmann::json& out) const {
    Screen::describeFields(out);
    out["levelNr"] = levelNr;
    out["currentUnlock"] = popups_ ? popups_->currentUnlock() : 0;
    out["coinsArray"] = coinsArray;
}
