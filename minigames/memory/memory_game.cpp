/*
 * Runs a game of pairs on twelve cards. The constructor deals the faces and gives each card a
 * click listener; from then on turn() handles the clicks and uses onePicked to tell the first card
 * of a turn from the second. A match leads to pairFound() and, at the sixth, to win(); a mismatch
 * silences the whole table until coverWrongPair() runs after a delay. The cover is the record of a
 * card's state: hidden means face up, and only covered cards are given a listener.
 */
#include "minigames/memory/memory_game.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/game_host.h"
#include "minigames/memory/memory_deal.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "screens/minigame_registry.h"
#include "services/adverts.h"
#include "sound/sound_registry.h"

namespace {

constexpr double kSparkleVolume = 0.2;

void sound(const char* name) { SoundRegistry::singleton().getSound(name).play(); }

std::string cardPath(int card) { return "game_3/tile_" + std::to_string(card); }

void askCoinFlight() {
    RewardHooks* r = GameHost::singleton ? GameHost::singleton->rewardScreen() : nullptr;
    if (r) r->doMinigameAnim(MemoryGame::kGameNumber);
}

}  // namespace

MemoryGame::MemoryGame(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {
    gotoAndStop(1);
    childClip("game_3").gotoAndStop(1);

    outWin_ = &childClip("OUTw");
    outWin_->visible = false;
    outWin_->gotoAndStop(1);
    // The win overlay plays through once; the end step takes the game away about when it is over.
    outWin_->addFrameScript(outWin_->totalFrames(), [this] { outWin_->stop(); });

    // Filled from index 1, so that the count of pairs found is also the index of the star to
    // light.
    for (int i = 1; i <= kPairs; ++i) {
        pairStars_[i] = &childClip("pair_" + std::to_string(i));
        pairStars_[i]->gotoAndStop(1);
    }

    deal();

    SoundRegistry& sounds = SoundRegistry::singleton();
    sounds.getSound("Sparkle").setVolume(kSparkleVolume);

    if (GameHost::singleton) GameHost::singleton->uploadCookies();

    wireMusicButton();

    child("home").addEventListener(tvx::EventType::Click, [this](tvx::Event&) { close(); });

    if (Adverts::available() && Adverts::singleton) Adverts::singleton->showBanner();
}

void MemoryGame::deal() {
    MemoryDeal d = dealMemoryCards(tvx::Runtime::get().random);
    tilesToChoose = std::move(d.tilesToChoose);
    tileType = std::move(d.tileType);
    for (int k = 1; k <= kCards; ++k) {
        Card& c = cards_[k];
        c.clip = &childClip(cardPath(k));
        // The face number is also the frame number: with tileType[4] == 9, card 5 stops on frame
        // 9.
        c.clip->gotoAndStop(tileType[k - 1]);
        c.cover = &child(cardPath(k) + "/cover");
        c.cover->visible = true;
        c.look = CardLook(*c.clip);
        listen(k);
    }
}

// ---- turning cards --------------------------------------------------------------------------------

void MemoryGame::listen(int card) {
    Card& c = cards_[card];
    // At most one listener per card: a second id would overwrite the first, which could then no
    // longer be removed.
    if (c.listener) return;
    c.listener = c.clip->addEventListener(tvx::EventType::Click, [this, card](tvx::Event&) { turn(card); });
}

void MemoryGame::stopListening(int card) {
    Card& c = cards_[card];
    if (!c.listener) return;
    c.clip->removeEventListener(c.listener);
    c.listener = 0;
}

void MemoryGame::listenToCovered() {
    for (int k = 1; k <= kCards; ++k)
        if (cards_[k].cover->visible) listen(k);
}

// With face 4 on cards 2 and 7, clicking card 2 stores 4 in onePicked and clicking card 7 then
// matches it. Had card 7 shown 9, secondPicked would become 9 and both cards would be covered
// again after kCoverDelay.
void MemoryGame::turn(int card) {
    Card& c = cards_[card];
    if (closed_ || !c.listener || !c.cover->visible) return;
    sound("Pop");
    c.cover->visible = false;
    // An open card goes deaf, so it cannot be picked as its own partner.
    stopListening(card);
    int face = tileType[card - 1];

    if (onePicked == 0) {
        onePicked = face;
        c.look.open(scope());
        return;
    }

    if (face == onePicked) {
        int first = openFaceCard(face, card);
        onePicked = 0;
        secondPicked = 0;
        ++correctChosen3;
        pairStars_[correctChosen3]->gotoAndStop(2);
        c.look.open(scope(), [this, first, card] { pairFound(first, card); });
        // Counted from the click, not from the end of the card's turn, so the overlay does not
        // wait for the last pair's hop.
        if (correctChosen3 == kPairs) win();
        return;
    }

    secondPicked = face;
    c.look.open(scope());
    // No third card may be turned while onePicked and secondPicked still hold the wrong pair.
    for (int k = 1; k <= kCards; ++k) stopListening(k);
    scope().delay(kCoverDelay, [this] { coverWrongPair(); });
}

// The first pick is remembered by face, not by card, so its card is searched for here. The card
// just clicked is already uncovered and must be left out through `except`. A result of 0 means
// none, and pairFound() then skips that hop.
int MemoryGame::openFaceCard(int face, int except) const {
    for (int k = 1; k <= kCards; ++k)
        if (k != except && tileType[k - 1] == face && !cards_[k].cover->visible) return k;
    return 0;
}

void MemoryGame::pairFound(int first, int second) {
    // Seen once the second card has turned: the two hop together with a sparkle.
    sound("Sparkle");
    if (first) cards_[first].look.hop(scope());
    cards_[second].look.hop(scope());
}

void MemoryGame::coverWrongPair() {
    for (int k = 1; k <= kCards; ++k) {
        Card& c = cards_[k];
        int face = tileType[k - 1];
        // Matching by face is enough: pairs found earlier have other faces, and the covered twin
        // of each wrong card is skipped by the cover check.
        if ((face == onePicked || face == secondPicked) && !c.cover->visible) {
            c.cover->visible = true;
            c.look.shut(scope());
        }
    }
    onePicked = 0;
    secondPicked = 0;
    // Has to follow the covering above, or the two cards just turned back would stay deaf.
    listenToCovered();
}

// ---- the end --------------------------------------------------------------------------------------

void MemoryGame::win() {
    outWin_->visible = true;
    outWin_->gotoAndPlay(1);
    // On the application's scope: a game closed with "home" while this is pending still gets its coin
    // flight, and then has nothing left to take off.
    std::weak_ptr<tvx::DisplayObject> weak = weak_from_this();
    tvx::Runtime::get().appScope.delay(kEndDelay, [weak] {
        askCoinFlight();
        // The lock gives null once the game is freed; if it is closed but still held, close()
        // returns early.
        if (auto game = std::dynamic_pointer_cast<MemoryGame>(weak.lock())) game->close();
    });
}

void MemoryGame::close() {
    if (closed_) return;
    closed_ = true;
    // Leaving the parent may drop the last owner, so this reference holds the object until the
    // method returns.
    auto keepAlive = weak_from_this().lock();
    leave();
    removeFromParent();
}

// ---- automation -----------------------------------------------------------------------------------

bool MemoryGame::faceUp(int card) const {
    return card >= 1 && card <= kCards && cards_[card].cover && !cards_[card].cover->visible;
}

bool MemoryGame::listening(int card) const { return card >= 1 && card <= kCards && cards_[card].listener != 0; }

void MemoryGame::describeFields(nlohmann::json& out) const {
    Screen::describeFields(out);
    out["tilesToChoose"] = tilesToChoose;
    out["tileType"] = tileType;
    out["onePicked"] = onePicked;
    out["secondPicked"] = secondPicked;
    out["correctChosen3"] = correctChosen3;
    // Both arrays count from 0, so entry 0 tells about card 1.
    nlohmann::json up = nlohmann::json::array(), ears = nlohmann::json::array();
    for (int k = 1; k <= kCards; ++k) {
        up.push_back(faceUp(k));
        ears.push_back(listening(k));
    }
    out["faceUp"] = up;
    out["listening"] = ears;
    out["winShown"] = outWin_ && outWin_->visible;
}

void MemoryGame::registerGame(tvx::Library& library) {
    library.bindClass<MemoryGame>("MemoryGame");
    minigames::replace(kGameNumber, minigameOf<MemoryGame>("MemoryGame"));
}
