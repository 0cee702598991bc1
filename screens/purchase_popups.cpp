#include "screens/purchase_popups.h"

#include <charconv>
#include <cmath>
#include <deque>

#include "core/game_host.h"
#include "core/screen.h"
#include "props/coin_flight.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "screens/house_cartoon.h"
#include "screens/minigame_registry.h"
#include "screens/save_sign.h"
#include "services/adverts.h"

namespace {

constexpr int kOpenFrame = 10;    // where an opening ends when the art has no "open" label
constexpr int kOpeningFrame = 2;  // likewise for "aparut"

std::string symbolOf(const tvx::Clip& c) { return c.symbol() ? c.symbol()->name : c.name; }

// The first match in breadth-first order decides: if it is not a clip this throws, even when a
// clip of that name lies deeper.
tvx::Clip& needClip(const tvx::Container& in, const std::string& inName, const std::string& name) {
    tvx::DisplayObject* o = findNamed(in, name);
    if (!o || !o->asClip())
        throw tvx::LayoutError("layout: \"" + inName + "\" needs a child clip \"" + name + "\" (purchase popups)");
    return *o->asClip();
}

// Fires on the press itself, not on a completed click. The callers capture raw pointers, so the
// PurchasePopups must live as long as its controls can be pressed.
void onPress(tvx::DisplayObject& control, std::function<void()> fn) {
    control.addEventListener(tvx::EventType::MouseDown, [fn = std::move(fn)](tvx::Event&) { fn(); });
}

// Closed: back on its empty frame 1 and hidden, so that a closed popup holds nothing below it.
void closeNow(tvx::Clip& pop) {
    pop.gotoAndStop(1);
    pop.visible = false;
}

// A frame of 0 is taken to mean that the label is missing, and the fallback is played instead.
void playFrom(tvx::Clip& pop, const std::string& label, int fallback) {
    int f = pop.frameOfLabel(label);
    pop.gotoAndPlay(f ? f : fallback);
}

GameHost& host() {
    if (!GameHost::singleton) throw std::logic_error("purchase popups need the screen host");
    return *GameHost::singleton;
}

void debug(const std::string& line) { tvx::Runtime::get().debug(line); }

}  // namespace

// Breadth first, so a control placed directly in the popup wins over a namesake deeper in its art.
tvx::DisplayObject* findNamed(const tvx::Container& in, const std::string& name) {
    // Containers join the back of the queue, so one level is tested in full before the next. `in`
    // itself is never a match.
    std::deque<const tvx::Container*> todo{&in};
    while (!todo.empty()) {
        const tvx::Container* c = todo.front();
        todo.pop_front();
        for (const auto& child : c->children()) {
            if (child->name == name) return child.get();
            if (auto* sub = child->asContainer()) todo.push_back(sub);
        }
    }
    return nullptr;
}

PurchasePopups::PurchasePopups(Screen& screen, PopupConfig config) : screen_(screen), config_(std::move(config)) {
    // open and buy use both without testing them again; `unlocked` may stay empty.
    if (!config_.flags || !config_.price) throw std::logic_error("purchase popups need a price and a flag list");
    const std::string where = screen_.screenClass();
    buyPop_ = &needClip(screen_, where, "buyPop");
    choosePop_ = &needClip(screen_, where, "choosePop");
    minigPop_ = &needClip(screen_, where, "minigPop");
    picture_ = &needClip(*buyPop_, "buyPop", config_.picture);
    // The cast turns a missing child, or one that is not a text field, into null, and open then
    // skips the price.
    price_ = dynamic_cast<tvx::TextField*>(findNamed(*buyPop_, "price_txt"));

    onPress(needClip(*buyPop_, "buyPop", "buy"), [this] { buy(); });
    onPress(needClip(*choosePop_, "choosePop", "minigames"), [this] { toMinigames(); });
    onPress(needClip(*choosePop_, "choosePop", "watchvideo"), [this] { watchVideo(); });
    for (int k = minigames::kFirst; k <= minigames::kLast; ++k)
        onPress(needClip(*minigPop_, "minigPop", "mg_" + std::to_string(k)), [this, k] { launch(k); });
    for (tvx::Clip* pop : {buyPop_, choosePop_, minigPop_}) {
        // Each popup has its own "close", so it is looked up inside that popup. Without a "close"
        // label the closing plays from frame 11, right after the default open frame 10.
        onPress(needClip(*pop, symbolOf(*pop), "close"), [pop] { playFrom(*pop, "close", kOpenFrame + 1); });
        setUpPopup(*pop);
    }
    picture_->gotoAndStop(1);
    showCoins();
}

void PurchasePopups::setUpPopup(tvx::Clip& pop) {
    // An open popup is the only thing the child can touch, and the screen under it waits.
    pop.modal = true;
    int open = pop.frameOfLabel("open");
    pop.addFrameScript(open ? open : kOpenFrame, [&pop] { pop.stop(); });
    // The closing ends on the last frame, which puts the popup back to its closed frame.
    pop.addFrameScript(pop.totalFrames(), [&pop] { closeNow(pop); });
    closeNow(pop);
}

int PurchasePopups::numberIn(const std::string& name) {
    size_t at = name.find('_');
    if (at == std::string::npos) return 0;
    const char* first = name.data() + at + 1;
    const char* last = name.data() + name.size();
    int n = 0;
    // from_chars stops at the first character that is not part of the number. "lvl_3" gives 3,
    // while "lvl_3b" stops at the b and gives 0, as do a negative number and one too large for
    // int.
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end == first || (end != last && *end != '_') || n < 0) return 0;
    return n;
}

// A name without a number yields 0, which open refuses.
void PurchasePopups::openFor(const tvx::DisplayObject& pressed) { open(numberIn(pressed.name)); }

// Slot 0 never stands for a thing: a list of 5 flags allows n from 1 to 4.
bool PurchasePopups::validFlag(int n) const {
    const std::vector<double>& flags = host().*config_.flags;
    return n >= 1 && n < static_cast<int>(flags.size());
}

void PurchasePopups::open(int n) {
    if (!validFlag(n)) {
        debug("purchase popup (frame " + std::to_string(config_.frame) + "): nothing to buy as number " +
              std::to_string(n));
        return;
    }
    // Remembered for buy, which gets no argument. A refused n returns earlier and leaves the
    // previous value.
    currentUnlock_ = n;
    buyPop_->visible = true;
    picture_->gotoAndStop(n);
    if (price_) price_->setText(std::to_string(config_.price(n)));
    buyPop_->gotoAndPlay(kOpeningFrame);
}

void PurchasePopups::buy() {
    GameHost& h = host();
    int n = currentUnlock_;
    closeNow(*buyPop_);
    if (!validFlag(n)) return;
    std::vector<double>& flags = h.*config_.flags;
    // Owned already (a second press in the same frame, or freed meanwhile): never charge twice, but
    // the thing is the child's, so it is made available.
    if (flags[n] != 0) {
        if (config_.unlocked) config_.unlocked(n);
        return;
    }
    int price = config_.price(n);
    if (h.totalMoney >= price) {
        h.totalMoney -= price;
        flags[n] = 1;
        h.saveCookies();
        showCoins();
        if (config_.unlocked) config_.unlocked(n);
        return;
    }
    choosePop_->visible = true;
    playFrom(*choosePop_, "aparut", kOpeningFrame);
}

void PurchasePopups::toMinigames() {
    closeNow(*choosePop_);
    openMinigamePicker();
}

void PurchasePopups::openMinigamePicker() {
    minigPop_->visible = true;
    playFrom(*minigPop_, "aparut", kOpeningFrame);
}

void PurchasePopups::watchVideo() {
    closeNow(*choosePop_);
    // The reward comes when the video is over (the advert dismissed or the cartoon closed), not from here.
    showRewardVideo(screen_);
}

void PurchasePopups::launch(int k) {
    if (const MinigameEntry* entry = minigames::find(k)) {
        auto start = entry->start;  // the entry may be replaced while the game is built
        std::shared_ptr<Screen> game = entry->create();
        // Over the screen it is the only thing played: the screen waits below until it ends.
        game->modal = true;
        screen_.addChild(game);
        if (start) start(*game);
    } else {
        debug("minigame " + std::to_string(k) + " is not available yet (screen frame " + std::to_string(config_.frame) +
              "); its launch coins are paid");
    }
    GameHost& h = host();
    h.totalMoney += coins::kMinigameLaunch;
    h.saveCookies();
    showCoins();
    closeNow(*minigPop_);
}

void PurchasePopups::giveAdReward() {
    std::weak_ptr<tvx::DisplayObject> weak = screen_.weak_from_this();
    tvx::Point target = config_.counterTarget;
    // On the application's scope: the coins are paid even when the screen is left meanwhile.
    tvx::Runtime::get().appScope.delay(coins::kVideoRewardDelay, [weak, target] {
        GameHost* h = GameHost::singleton;
        if (!h) return;
        h->totalMoney += coins::kVideoReward;
        h->saveCookies();
        auto screen = std::dynamic_pointer_cast<Screen>(weak.lock());
        if (screen && !screen->left()) {
            showCoinsOn(*screen);
            flyCoin(*screen, coins::kVideoRewardStart, target, screen->scope());
        } else if (Screen* now = h->currentScreen()) {
            // The screen shown now read the total before these coins came: keep its counter true.
            showCoinsOn(*now);
        }
    });
}

void PurchasePopups::doMinigameAnim(int k) {
    // Games count from 1 and the start points from 0: k = 3 reads index 2, the point (304, 640).
    // Only the flight is started; launch has already added the coins.
    if (k < minigames::kFirst || k > minigames::kLast) return;
    flyCoin(screen_, coins::kMinigameStart[k - 1], config_.counterTarget, screen_.scope());
}

void PurchasePopups::showCoins() const { showCoinsOn(screen_); }

void PurchasePopups::showCoinsOn(const tvx::Container& screen) {
    if (!GameHost::singleton) return;
    if (auto* text = dynamic_cast<tvx::TextField*>(findNamed(screen, "coin_txt"))) {
        text->setText(std::to_string(std::llround(GameHost::singleton->totalMoney)));
        showSaveSignBeside(*text);
    }
}

// The returned action owns `container` and calls it at each purchase, so whatever that function
// captured must still be valid then.
std::function<void(int)> PurchasePopups::hideLockIn(std::function<tvx::Container*()> container) {
    return [container = std::move(container)](int n) {
        tvx::Container* c = container ? container() : nullptr;
        if (!c) return;
        if (tvx::DisplayObject* lock = c->getChildByName("lock_" + std::to_string(n))) lock->visible = false;
    };
}
