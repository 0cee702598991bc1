#include "minigames/shell_game/pan_swap.h"

#include <cmath>

#include "minigames/shell_game/shell_game_data.h"
#include "minigames/shell_game/table_pieces.h"
#include "runtime/random.h"
#include "runtime/scope.h"

namespace shellgame {

namespace {
constexpr int kFeintDraw = 1;  // of 0 .. 4
// Pans end exactly on their places, but a distance is still compared with a little slack.
constexpr double kSlack = 1e-3;
}  // namespace

PanSwap::PanSwap(ShellGameData& data, tvx::Scope& scope, tvx::Random& random)
    : data_(data), scope_(scope), random_(random) {}

double PanSwap::riseFor(double distance, double k) const {
    auto is = [&](double gaps) { return std::abs(distance - gaps * data_.xGap) < kSlack; };
    if (is(1)) return k;
    if (is(2)) return 2 * k;
    if (is(3)) return 2.5 * k;
    return 0;
}

void PanSwap::startMove(Pan& first, Pan& second, double k, double time) {
    tvx::Point from1{first.x, first.y}, from2{second.x, second.y};
    double rise = riseFor(std::abs(from2.x - from1.x), k);
    double midX = (from1.x + from2.x) / 2;
    // The pan travelling right arcs above the row, the other below it, so the two never meet.
    auto apexFor = [&](double fromX, double toX) {
        return tvx::Point{midX, toX > fromX ? data_.YPosition - rise : data_.YPosition + rise};
    };
    tvx::Point apex1 = apexFor(from1.x, from2.x), apex2 = apexFor(from2.x, from1.x);
    drawNearerInFront(from1.x < from2.x ? second : first, from1.x < from2.x ? first : second);
    data_.flag1 = false;
    data_.flag2 = false;
    bool feint = random_.between(0, 4) == kFeintDraw;
    moveOne(first, apex1, from2, feint, time, [this] {
        data_.flag1 = true;
        data_.dispatchEvent(ShellGameData::kLoopMoveEvent);
    });
    moveOne(second, apex2, from1, feint, time, [this] {
        data_.flag2 = true;
        data_.dispatchEvent(ShellGameData::kLoopMoveEvent);
    });
}

void PanSwap::drawNearerInFront(Pan& below, Pan& above) {
    // The pan passing below the row comes nearer the child, so it is drawn over the other; the two only
    // trade depths, so the pans stay together beneath the texts and buttons.
    tvx::Container* parent = below.parent();
    if (!parent || parent != above.parent()) return;
    int b = parent->getChildIndex(&below), a = parent->getChildIndex(&above);
    if (b < a) parent->setChildIndex(&below, a);
}

void PanSwap::moveOne(Pan& pan, tvx::Point apex, tvx::Point end, bool feint, double time,
                      std::function<void()> arrived) {
    std::shared_ptr<tvx::DisplayObject> target = pan.shared_from_this();
    if (!feint) {
        scope_.tweenCurve(target, apex, end, time, tvx::Ease::QuadOut, std::move(arrived));
        return;
    }
    // The apex is both the point passed through and the end, then a straight way home.
    tvx::Point home{pan.x, pan.y};
    double half = time / 2;
    scope_.tweenCurve(target, apex, apex, half, tvx::Ease::QuadOut, [this, target, home, half, arrived] {
        scope_.tween(target, {{tvx::Prop::X, home.x}, {tvx::Prop::Y, home.y}}, half, tvx::Ease::QuadOut,
                     [target, home, arrived] {
                         target->x = home.x;
                         target->y = home.y;
                         arrived();
                     });
    });
}

}  // namespace shellgame
