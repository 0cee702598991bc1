/*
 * Runs a timed shooting game as a screen: items cross in two rows, a cannon turns towards the
 * pointer and a press fires one ball at a time. A callback on each frame advances the clock,
 * spawns, moves the rows and aims, in that order. The ball's flight is a tween that ends in land,
 * where hits are tested. Items come from two pools, and having no parent is what marks one as
 * free. When time runs out the frame callback is cancelled and two delays lead to close, which the
 * home button reaches directly.
 */
#include "minigames/shooting/shooting_gallery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "minigames/shooting/gallery_pieces.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "screens/minigame_registry.h"
#include "services/adverts.h"
#include "services/analytics_names.h"
#include "sound/sound_registry.h"

namespace {

constexpr double kSparkleVolume = 0.2;

void sound(const char* name) { SoundRegistry::singleton().getSound(name).play(); }

// The two item classes are tried in turn because each declares its own inner(). Callers must test
// for null, which also covers an item without an inner animation.
tvx::Clip* innerOf(tvx::Clip& item) {
    if (auto* t = dynamic_cast<UpperRowItem*>(&item)) return t->inner();
    if (auto* b = dynamic_cast<LowerRowItem*>(&item)) return b->inner();
    return nullptr;
}

}  // namespace

ShootingGallery::ShootingGallery(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    gotoAndStop(1);

    top_ = &childClip("topItems");
    bot_ = &childClip("botItems");
    ballC_ = &childClip("ballC");
    canon_ = &childClip("canon");
    if (tvx::Clip* fire = firingAnimation()) {
        fire->gotoAndStop(1);
        // One recoil per ball, then the barrel rests until the next.
        fire->addFrameScript(fire->totalFrames(), [fire] { fire->stop(); });
    }
    mask_ = &child("timer/mMask");
    // Only the positions of these two markers matter: items start there, and the pool sizes below
    // are measured from them.
    child("spawnT").visible = false;
    child("spawnB").visible = false;
    // As many items as a row holds at once: a pair comes every spawnCooldown + 1 frames and an item
    // crosses its row at kStep pixels a frame. One more each for the frame an item leaves as another comes.
    auto rowHolds = [this](double crossing) {
        // If a crossing were 1000 pixels, kStep 5 and spawnCooldown 49, an item would travel for
        // 200 frames while a pair came every 50, giving 200 / 50 + 2 = 6.
        return static_cast<size_t>(crossing / kStep) / static_cast<size_t>(spawnCooldown + 1) + 2;
    };
    size_t upper = rowHolds(child("spawnT").x - kTopLimit), lower = rowHolds(kBotLimit - child("spawnB").x);
    while (upperPool_.size() < upper) newItem(upperPool_, "UpperRowItem");
    while (lowerPool_.size() < lower) newItem(lowerPool_, "LowerRowItem");
    // Room is set aside for a full row and for the copy moveRows makes of it, so play need not
    // grow these lists unless a pool runs short.
    top_->reserveChildren(top_->children().size() + upper);
    bot_->reserveChildren(bot_->children().size() + lower);
    stepping_.reserve(std::max(top_->children().capacity(), bot_->children().capacity()));

    mouseC_ = &child("mouseC");
    // This clip is moved to the pointer on every frame, so if it took mouse events it would stand
    // in the way of whatever is pressed beneath it.
    mouseC_->mouseEnabled = false;
    if (auto* c = dynamic_cast<tvx::Container*>(mouseC_)) c->mouseChildren = false;

    outi_ = &childClip("OUTi");
    outi_->visible = false;
    outi_->gotoAndStop(1);
    outi_->addFrameScript(outi_->totalFrames(), [this] { outi_->stop(); });
    timeAnim_ = &childClip("timeAnim");
    timeAnim_->visible = false;
    timeAnim_->gotoAndStop(1);
    timeAnim_->addFrameScript(timeAnim_->totalFrames(), [this] { timeAnim_->stop(); });
    timeEnd_ = &childClip("timeEnd");
    timeEnd_->visible = false;
    timeEnd_->stop();
    timeEnd_->mouseEnabled = false;
    timeEnd_->mouseChildren = false;

    // The whole game hears presses, so a press on "home" or the music switch fires too.
    pressListener_ = addEventListener(tvx::EventType::MouseDown, [this](tvx::Event& e) { press(e.stagePos); });
    update_ = scope().onFrame([this] { eachFrame(); });

    SoundRegistry& sounds = SoundRegistry::singleton();
    sounds.getSound("Sparkle").setVolume(kSparkleVolume);
    wireMusicButton();

    sendScreenView("Shoot");

    child("home").addEventListener(tvx::EventType::Click, [this](tvx::Event&) { close(); });
    if (Adverts::available() && Adverts::singleton) Adverts::singleton->showBanner();
}

tvx::Clip* ShootingGallery::firingAnimation() const {
    return canon_->children().empty() ? nullptr : canon_->children().front()->asClip();
}

// ---- each display frame ---------------------------------------------------------------------------

void ShootingGallery::eachFrame() {
    tvx::Point local = globalToLocal(tvx::Runtime::get().stage->pointer());
    mouseC_->x = local.x;
    mouseC_->y = local.y;

    ++currentCooldown;
    ++stepTime;
    // The count is raised first and compared with "greater than", so a tick comes every
    // kFramesPerTick + 1 frames; a value of 29 would mean every 30th frame.
    if (stepTime > kFramesPerTick) tick();

    // A clock hit raises totalTime and can lift the remaining time above the limit again, which
    // hides the warning. playOnceF stays set, so the sound is not repeated when the warning
    // returns.
    if (totalTime - currentTime <= kLowTime) {
        if (!playOnceF) {
            playOnceF = true;
            sound("TimeSound");
        }
        timeEnd_->visible = true;
        timeEnd_->play();
    } else {
        timeEnd_->stop();
        timeEnd_->visible = false;
    }

    if (currentCooldown > spawnCooldown) {
        currentCooldown = 0;
        spawn();
    }
    // Runs after spawning, so a new pair takes its first step in the frame it appears.
    moveRows();
    aim(local);
}

void ShootingGallery::tick() {
    stepTime = 0;
    ++currentTime;
    if (currentTime == totalTime) timeUp();
    // The mask shrinks with the share of time left: 15 ticks out of 60 leave a scale of 0.75. A
    // clock hit enlarges totalTime, so the next tick can make the mask taller again.
    mask_->scaleY = totalTime > 0 ? 1.0 - static_cast<double>(currentTime) / totalTime : 0.0;
}

void ShootingGallery::timeUp() {
    // Stops new shots, while a ball already in flight still lands and can hit. This is called from
    // within eachFrame, so the rest of that frame runs once more after the cancel below.
    running_ = false;
    mouseC_->visible = false;
    if (pressListener_) removeEventListener(pressListener_);
    pressListener_ = 0;
    update_.cancel();
    scope().delay(kOverlayDelay, [this] {
        outi_->visible = true;
        outi_->gotoAndPlay(1);
        scope().delay(kCloseDelay, [this] { close(); });
    });
}

// The item returned still counts as free until place adds it to a row, so it must be placed before
// the same pool is asked again.
std::shared_ptr<tvx::Clip> ShootingGallery::freeItem(Pool& pool, const char* symbol) {
    for (const auto& item : pool)
        if (!item->parent()) return item;
    auto item = newItem(pool, symbol);
    // The pool's identity tells which row it serves. Both the row and the moving copy get room for
    // the extra item here.
    tvx::Container& row = &pool == &upperPool_ ? *top_ : *bot_;
    row.reserveChildren(row.children().size() + 1);
    stepping_.reserve(row.children().size() + 1);
    return item;
}

// The pool's shared pointer keeps an item alive after it leaves its row, so it can be used again.
std::shared_ptr<tvx::Clip> ShootingGallery::newItem(Pool& pool, const char* symbol) {
    auto item = tvx::Runtime::get().library.create(symbol);
    // Every kind's content built now and kept aside by the item, to be shown when its kind comes up.
    for (int kind = 2; kind <= item->totalFrames(); ++kind) item->buildAhead(kind);
    pool.push_back(item);
    return item;
}

// The item shows its kind (its frame) from the start of its content's animation, which runs only for the
// kind that moves as it travels.
void ShootingGallery::place(const std::shared_ptr<tvx::Clip>& item, tvx::Container& row, const tvx::DisplayObject& at,
                            int runningFrame) {
    item->x = at.x;
    item->y = at.y;
    if (tvx::Clip* in = innerOf(*item)) {
        if (item->currentFrame() == runningFrame) in->gotoAndPlay(1);
        else in->gotoAndStop(1);
    }
    row.addChild(item);
}

void ShootingGallery::spawn() {
    tvx::Random& random = tvx::Runtime::get().random;

    auto upper = freeItem(upperPool_, "UpperRowItem");
    // The kind is chosen before place, which reads the current frame to decide whether the inner
    // animation runs.
    upper->gotoAndStop(random.between(1, upper->totalFrames()));
    place(upper, *top_, child("spawnT"), UpperRowItem::kRunningFrame);

    auto lower = freeItem(lowerPool_, "LowerRowItem");
    lower->gotoAndStop(random.between(1, lower->totalFrames()));
    place(lower, *bot_, child("spawnB"), LowerRowItem::kRunningFrame);
}

void ShootingGallery::planLaterArt() {
    Screen::planLaterArt();
    // Pooled items have no parent to take a scale from, so the row's full matrix supplies the size
    // at which they will be drawn.
    planArt("UpperRowItem", top_->concatenatedMatrix().maxScale());
    planArt("LowerRowItem", bot_->concatenatedMatrix().maxScale());
}

void ShootingGallery::moveRows() {
    // Copies: an item taken off must not make the next one skip its step.
    stepping_ = top_->children();
    for (auto& item : stepping_) {
        item->x -= kStep;
        if (item->x < kTopLimit) top_->removeChild(item.get());
    }
    stepping_ = bot_->children();
    for (auto& item : stepping_) {
        item->x += kStep;
        if (item->x > kBotLimit) bot_->removeChild(item.get());
    }
    // Releases the copied pointers but keeps the vector's capacity for the next frame.
    stepping_.clear();
}

void ShootingGallery::aim(tvx::Point local) {
    // atan2 gives radians and rotation takes degrees. A pointer 100 across and 100 down from the
    // cannon gives 45, and one straight to the left gives 180.
    canon_->rotation = std::atan2(local.y - canon_->y, local.x - canon_->x) * 180.0 / std::numbers::pi;
}

// ---- firing ---------------------------------------------------------------------------------------

void ShootingGallery::press(tvx::Point stagePoint) {
    if (!canShoot || !running_ || closed_) return;
    sound("ShootBall");
    // Stays false until land sets it again, which limits the game to one ball in the air.
    canShoot = false;

    // The target and the cannon's position are in this screen's coordinates, but the ball becomes
    // a child of ballC. It reaches the pressed point only while ballC has no offset or scale of
    // its own.
    tvx::Point to = globalToLocal(stagePoint);
    auto ball = tvx::Runtime::get().library.create("CannonBall");
    ball->x = canon_->x;
    ball->y = canon_->y;
    ball->mouseEnabled = false;
    ball->mouseChildren = false;
    ballC_->addChild(ball);
    ball_ = ball;
    // Frame 1 is the resting barrel, so the recoil starts at 2 and stops itself on the last frame.
    if (tvx::Clip* fire = firingAnimation()) fire->gotoAndPlay(2);

    // The ball shrinks to half its scale on the way, and that smaller ball is what land tests
    // against the items.
    scope().tween(ball,
                  {{tvx::Prop::X, to.x},
                   {tvx::Prop::Y, to.y},
                   {tvx::Prop::ScaleX, ball->scaleX / 2},
                   {tvx::Prop::ScaleY, ball->scaleY / 2}},
                  kFlightSeconds, tvx::Ease::Linear, [this] { land(); });
}

// Hits are tested only here, so items the ball passes over in flight are untouched. One ball can
// hit several items, in both rows.
void ShootingGallery::land() {
    if (!ball_) return;
    // Copies: hits do not change the rows now, but a hit's sound or script must not invalidate the walk.
    std::vector<std::shared_ptr<tvx::DisplayObject>> upper = top_->children(), lower = bot_->children();
    for (auto& item : upper)
        if (auto* c = item->asClip(); c && ball_->hitTestObject(*item)) hit(*c, true);
    for (auto& item : lower)
        if (auto* c = item->asClip(); c && ball_->hitTestObject(*item)) hit(*c, false);
    ball_->removeFromParent();
    ball_.reset();
    canShoot = true;
}

// Only starts the hit animation; the item leaves its row when that content reaches its end frame.
// Frame numbers mean different kinds in the two rows, hence the flag.
void ShootingGallery::hit(tvx::Clip& item, bool upper) {
    if (tvx::Clip* in = innerOf(item)) in->gotoAndPlay("hit");
    int kind = item.currentFrame();
    if (upper) {
        if (kind == 1 || kind == 2) sound("ShootCar");
        else if (kind == kClockFrame) {
            sound("ShootClock");
            sound("TimeWinSound");
            // Lengthens the game instead of turning the clock back; currentTime keeps counting as
            // before.
            totalTime += kClockBonus;
            timeAnim_->visible = true;
            timeAnim_->gotoAndPlay(2);
        } else if (kind == 6) sound("ShootBoot");
    } else if (kind == 3) {
        sound("ShootBalloon");
    }
}

// ---- closing --------------------------------------------------------------------------------------

void ShootingGallery::close() {
    // The home button and the delay after time runs out can both lead here, and only the first
    // call goes through.
    if (closed_) return;
    closed_ = true;
    running_ = false;
    // There may be no host or no reward screen; the game then closes without reporting.
    RewardHooks* r = GameHost::singleton ? GameHost::singleton->rewardScreen() : nullptr;
    if (r) r->doMinigameAnim(kGameNumber);
    // Leaving the parent may drop the last owner, so this pointer keeps the object alive until the
    // function returns.
    auto keepAlive = weak_from_this().lock();
    update_.cancel();
    leave();
    removeFromParent();
}

// ---- automation -----------------------------------------------------------------------------------

void ShootingGallery::describeFields(nlohmann::json& out) const {
    Screen::describeFields(out);
    out["totalTime"] = totalTime;
    out["currentTime"] = currentTime;
    out["stepTime"] = stepTime;
    out["canShoot"] = canShoot;
    out["currentCooldown"] = currentCooldown;
    out["playOnceF"] = playOnceF;
    // A child that is not a clip is reported with frame 0, which no clip shows because frames
    // start at 1.
    auto row = [](const tvx::Container& c) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : c.children()) {
            const tvx::Clip* clip = item->asClip();
            items.push_back({{"frame", clip ? clip->currentFrame() : 0}, {"x", item->x}});
        }
        return items;
    };
    out["topItems"] = row(*top_);
    out["botItems"] = row(*bot_);
}

void ShootingGallery::registerGame(tvx::Library& library) {
    library.bindClass<ShootingGallery>("ShootingGallery");
    bindShootPieces(library);
    // Uses the same number that close reports to the reward screen, so the two must stay in step.
    minigames::replace(kGameNumber, minigameOf<ShootingGallery>("ShootingGallery"));
}
