#include "minigames/memory/card_look.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/clip.h"
#include "runtime/scope.h"

namespace {
constexpr double kHopHeight = 0.12;  // the hop grows the card by this fraction at its top
}

CardLook::CardLook(tvx::Clip& card) : card_(card.weak_from_this()) {}

void CardLook::setScale(double sx, double sy) const {
    auto card = card_.lock();
    auto* c = card ? card->asContainer() : nullptr;
    if (!c) return;
    // The pictures are found afresh each time: the picture of the face is rebuilt when the card changes
    // frame at dealing.
    for (const auto& part : c->children()) {
        if (part->name == "hit") continue;
        part->scaleX = sx;
        part->scaleY = sy;
    }
}

void CardLook::settle() {
    running_.cancel();
    setScale(1, 1);
    if (auto card = card_.lock())
        if (auto* c = card->asContainer())
            for (const char* name : {"flip", "cover"}) {
                if (auto* part = c->getChildByName(name)) {
                    part->alpha = 1;
                    if (part->name == "flip") part->visible = false;
                }
            }
}

void CardLook::halfTurn(tvx::Scope& scope, bool closing, std::function<void()> atEdge, std::function<void()> done) {
    running_ = scope.tweenFn(
        kHalfTurn, closing ? tvx::Ease::QuadIn : tvx::Ease::QuadOut,
        [this, closing](double p) { setScale(closing ? 1 - p : p, 1); },
        [this, &scope, closing, atEdge = std::move(atEdge), done = std::move(done)]() mutable {
            if (!closing) {
                if (done) done();
                return;
            }
            if (atEdge) atEdge();
            halfTurn(scope, false, {}, std::move(done));
        });
}

void CardLook::open(tvx::Scope& scope, std::function<void()> done) {
    settle();
    auto card = card_.lock();
    auto* c = card ? card->asContainer() : nullptr;
    tvx::DisplayObject* flip = c ? c->getChildByName("flip") : nullptr;
    if (!flip) {
        if (done) done();
        return;
    }
    // A stand-in back turns away, so that the cover itself can be gone the moment the card is tapped.
    flip->visible = true;
    std::weak_ptr<tvx::DisplayObject> weakFlip = flip->weak_from_this();
    halfTurn(
        scope, true,
        [weakFlip] {
            if (auto f = weakFlip.lock()) f->visible = false;
        },
        std::move(done));
}

void CardLook::shut(tvx::Scope& scope) {
    settle();
    auto card = card_.lock();
    auto* c = card ? card->asContainer() : nullptr;
    tvx::DisplayObject* cover = c ? c->getChildByName("cover") : nullptr;
    if (!cover) return;
    // The cover is already in place; it stays see-through until the picture has turned away.
    cover->alpha = 0;
    std::weak_ptr<tvx::DisplayObject> weakCover = cover->weak_from_this();
    auto showCover = [weakCover] {
        if (auto cv = weakCover.lock()) cv->alpha = 1;
    };
    halfTurn(scope, true, showCover, {});
}

void CardLook::hop(tvx::Scope& scope) {
    settle();
    running_ = scope.tweenFn(
        kHop, tvx::Ease::Linear,
        [this](double p) {
            double s = 1 + kHopHeight * std::sin(std::numbers::pi * p);
            setScale(s, s);
        },
        [this] { setScale(1, 1); });
}
