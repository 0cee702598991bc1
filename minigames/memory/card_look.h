// How a memory card turns on screen: its pictures squeeze to an edge and open out again showing the
// other side, and a found pair gives a little hop. Only the look moves: the card's "cover" already says
// which side is up, and the card's unmoving "hit" area keeps taking the finger all the while.
#pragma once
#include <functional>
#include <memory>

#include "runtime/scheduler.h"

namespace tvx {
class Clip;
class DisplayObject;
class Scope;
}  // namespace tvx

class CardLook {
public:
    static constexpr double kHalfTurn = 0.1;  // seconds to squeeze to the edge, and again to open out
    static constexpr double kHop = 0.35;

    CardLook() = default;
    explicit CardLook(tvx::Clip& card);

    // The card has just been uncovered: show its back turning over to the picture.
    void open(tvx::Scope& scope, std::function<void()> done = {});
    // The card has just been covered again: show the picture turning over to the back.
    void shut(tvx::Scope& scope);
    void hop(tvx::Scope& scope);

private:
    // Stops what is under way and puts every picture back at rest.
    void settle();
    void setScale(double sx, double sy) const;
    void halfTurn(tvx::Scope& scope, bool closing, std::function<void()> atEdge, std::function<void()> done);

    std::weak_ptr<tvx::DisplayObject> card_;
    tvx::Handle running_;
};
