/*
 * Runs one round of a tapping game on two frame counters: eachFrame raises both, one leads to
 * tick, which moves the clock and the time bar, the other to spawn, which fills an empty hole.
 * What stands in a hole is read from its clip's current frame, so no second record has to be kept
 * in step. press scores a tap and leaves the hole deaf until the occupant calls reactivateHole.
 * Play starts when the constructor's delay sets update_ and stops when timeUp cancels it; timeUp
 * and the home button both finish in closeGame.
 */
#include "minigames/whack/whack_game.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "minigames/whack/whack_occupants.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "screens/minigame_registry.h"
#include "services/adverts.h"
#include "services/analytics_names.h"
#include "sound/sound_registry.h"

namespace {

constexpr double kSparkleVolume = 0.2;
constexpr int kFramesPerTick = 30;  // a tick once stepTime exceeds this: every 31 display frames

void sound(const char* name) { SoundRegistry::singleton().getSound(name).play(); }

std::string holeName(int hole) { return "hole_" + std::to_string(hole); }

// Hidden and stopped until the game shows it; never in the way of the holes or the buttons.
void prepare(tvx::Clip& clip) {
    clip.visible = false;
    clip.gotoAndStop(1);
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
}

// An animation that plays once when shown and then hides again.
void hideAtEnd(tvx::Clip& clip) {
    // Stopping on the last frame keeps the clip from looping unseen; a later gotoAndPlay starts it
    // afresh.
    clip.addFrameScript(clip.totalFrames(), [&clip] {
        clip.stop();
        clip.visible = false;
    });
}

}  // namespace

WhackGame::WhackGame(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    gotoAndStop(1);

    goo_ = &childClip("gooAnim");
    out_ = &childClip("OUTi");
    timeAnim_ = &childClip("timeAnim");
    timeEnd_ = &childClip("timeEnd");
    prepare(*goo_);
    // The end overlay lets presses through: the holes keep playing and "home" closes until the game goes.
    prepare(*out_);
    prepare(*timeAnim_);
    prepare(*timeEnd_);
    hideAtEnd(*goo_);
    hideAtEnd(*timeAnim_);
    out_->addFrameScript(out_->totalFrames(), [this] { out_->stop(); });
    mask_ = &childClip("timer/mMask");

    for (int k = 1; k <= kHoles; ++k) {
        holes_[k].clip = &childClip(holeName(k));
        holes_[k].clip->stop();
        // Every occupant a hole can show, built now: appearing takes no heap memory in play.
        for (int what : {kWitch, kGoo, kBomb}) holes_[k].clip->buildAhead(what);
        listen(k);
    }

    // Until this delay ends update_ is inactive, so running() is false and nothing appears; a
    // press then finds kEmpty and does nothing.
    scope().delay(kStartDelay, [this] { update_ = scope().onFrame([this] { eachFrame(); }); });

    SoundRegistry& sounds = SoundRegistry::singleton();
    sounds.getSound("Sparkle").setVolume(kSparkleVolume);
    wireMusicButton();

    sendScreenView("Witch");

    child("home").addEventListener(tvx::EventType::Click, [this](tvx::Event&) { closeGame(); });
    if (Adverts::available() && Adverts::singleton) Adverts::singleton->showBanner();
}

// ---- the clock and the appearances ----------------------------------------------------------------

void WhackGame::eachFrame() {
    ++currentCooldown;
    ++stepTime;
    // The tick comes first because it may end the game: timeUp cancels update_, and the running()
    // test below then keeps this frame from showing the warning or filling a hole.
    if (stepTime > kFramesPerTick) tick();
    if (!running()) return;

    // The warning follows the time left, so a bonus can take it away: at 31 of 40 ticks 9 are left
    // and it shows, five more make 14 and it hides. playOnceF is not reset, so the sound plays
    // once a game even if the warning returns.
    if (totalTime - currentTime <= kLowTime) {
        if (!playOnceF) {
            playOnceF = true;
            sound("TimeSound");
        }
        if (!timeEnd_->visible) {
            timeEnd_->visible = true;
            timeEnd_->play();
        }
    } else {
        timeEnd_->stop();
        timeEnd_->visible = false;
    }

    // With spawnCooldown at 30 this passes on the 31st frame. That first pass only sets firstShow,
    // so the first occupant comes on frame 62 of play.
    if (currentCooldown > spawnCooldown) {
        currentCooldown = 0;
        if (!firstShow) firstShow = true;
        else spawn();
    }
}

void WhackGame::tick() {
    stepTime = 0;
    ++currentTime;
    // A bomb can leave less time than has passed; the bar then stays empty rather than turn over.
    double left = totalTime > 0 ? 1.0 - static_cast<double>(currentTime) / totalTime : 0.0;
    // After 10 of 40 ticks the mask is at 0.75 of its height. A bomb that cuts 40 to 35 at tick 37
    // gives 1 - 38/35 on the next tick, which is below zero and clamped to an empty bar.
    mask_->scaleY = std::clamp(left, 0.0, 1.0);
    if (currentTime >= totalTime) timeUp();
}

void WhackGame::spawn() {
    tvx::Random& random = tvx::Runtime::get().random;
    // At most five holes are ever taken at once (one appearance per 31 frames, 146 frames at most in a
    // hole), so the draw ends; the guard only keeps a broken layout from hanging the game.
    int hole = random.between(1, kHoles);
    for (int tries = 0; holes_[hole].clip->currentFrame() != kEmpty; ++tries) {
        if (tries > 1000) return;
        hole = random.between(1, kHoles);
    }
    int kind = random.between(1, 4);
    tvx::Clip& clip = *holes_[hole].clip;
    if (kind <= 2) {
        clip.gotoAndStop(kWitch);
        sound("WitchPop");
    } else {
        clip.gotoAndStop(kind == 3 ? kGoo : kBomb);
    }
}

void WhackGame::timeUp() {
    // Ends the ticks and appearances for good: a witch hit after this can still add to totalTime
    // but cannot bring the game back.
    update_.cancel();
    scope().delay(kOverlayDelay, [this] {
        out_->visible = true;
        out_->gotoAndPlay(1);
        scope().delay(kCloseDelay, [this] { closeGame(); });
    });
}

// ---- presses --------------------------------------------------------------------------------------

void WhackGame::planLaterArt() {
    Screen::planLaterArt();
    for (int k = 1; k <= kHoles; ++k)
        if (const tvx::SymbolDef* def = holes_[k].clip->symbol())
            planArt(def->name, holes_[k].clip->concatenatedMatrix().maxScale());
}

// A nonzero listener marks the hole as open to presses and is also the handle that press removes.
// The early return keeps a second call from adding another listener, which would be lost track of.
void WhackGame::listen(int hole) {
    Hole& h = holes_[hole];
    if (h.listener) return;
    h.listener = h.clip->addEventListener(tvx::EventType::MouseDown, [this, hole](tvx::Event&) { press(hole); });
}

void WhackGame::press(int hole) {
    Hole& h = holes_[hole];
    int what = h.clip->currentFrame();
    if (closed_ || !h.listener || what == kEmpty) return;

    if (what == kWitch) {
        ++currentWitchC;
        sound("WitchHit");
        // The 5th, 10th, 15th witch and so on add kBonusTicks, so with no bomb hit the first bonus
        // lifts totalTime from 40 to 45. The bar shows it at the next tick.
        if (currentWitchC % kBonusEvery == 0) {
            sound("TimeWinSound");
            totalTime += kBonusTicks;
            timeAnim_->visible = true;
            timeAnim_->gotoAndPlay(2);
        }
    } else if (what == kGoo) {
        sound("WitchSplash");
        goo_->visible = true;
        goo_->gotoAndPlay(1);
    } else if (what == kBomb) {
        sound("WitchBomb");
        totalTime -= kPenaltyTicks;
        if (auto minus = tvx::Runtime::get().library.create("PenaltyText")) {
            minus->x = h.clip->x;
            minus->y = h.clip->y;
            addChild(minus);
        }
    }

    if (auto* occupant = dynamic_cast<tvx::Clip*>(h.clip->getChildByName("occupant"))) occupant->gotoAndPlay("hit");
    // The hole stays deaf through the hit animation, so one occupant counts once. An occupant that
    // sinks unhit never gets here, and its hole goes on listening.
    h.clip->removeEventListener(h.listener);
    h.listener = 0;
}

void WhackGame::reactivateHole(tvx::Container* hole) {
    for (int k = 1; k <= kHoles; ++k)
        if (holes_[k].clip == hole) listen(k);
}

// ---- the end --------------------------------------------------------------------------------------

void WhackGame::closeGame() {
    if (closed_) return;
    closed_ = true;
    RewardHooks* r = GameHost::singleton ? GameHost::singleton->rewardScreen() : nullptr;
    if (r) r->doMinigameAnim(kGameNumber);
    // The parent may hold the last reference, so removing the game could destroy it inside its own
    // method; this one lasts until the function returns.
    auto keepAlive = weak_from_this().lock();
    leave();
    removeFromParent();
}

// ---- automation -----------------------------------------------------------------------------------

bool WhackGame::listening(int hole) const { return hole >= 1 && hole <= kHoles && holes_[hole].listener != 0; }

void WhackGame::describeFields(nlohmann::json& out) const {
    Screen::describeFields(out);
    out["totalTime"] = totalTime;
    out["currentTime"] = currentTime;
    out["stepTime"] = stepTime;
    out["spawnCooldown"] = spawnCooldown;
    out["currentCooldown"] = currentCooldown;
    out["currentWitchC"] = currentWitchC;
    out["firstShow"] = firstShow;
    out["playOnceF"] = playOnceF;
    nlohmann::json holes = nlohmann::json::array(), ears = nlohmann::json::array();
    for (int k = 1; k <= kHoles; ++k) {
        // JSON entry 0 is hole 1, since index 0 of holes_ is left out. A hole without a clip is
        // given as 0, which is no Occupant value.
        holes.push_back(holes_[k].clip ? holes_[k].clip->currentFrame() : 0);
        ears.push_back(listening(k));
    }
    out["holes"] = holes;
    out["listening"] = ears;
    out["running"] = running();
}

void WhackGame::registerGame(tvx::Library& library) {
    library.bindClass<WhackGame>("WhackGame");
    library.bindClass<WitchOccupant>("WitchOccupant");
    library.bindClass<GooOccupant>("GooOccupant");
    library.bindClass<BombOccupant>("BombOccupant");
    minigames::replace(kGameNumber, minigameOf<WhackGame>("WhackGame"));
}
