/*
 * Moves the shelf between two fixed stops with one tween at a time, started at construction and by
 * each arrow press.
 */
#include "stations/sliding_shelf.h"

#include "runtime/display_object.h"
#include "runtime/scope.h"
#include "stations/station.h"

// home_ takes the layout's x before the body overwrites it with slideFrom.
SlidingShelf::SlidingShelf(tvx::Scope& scope, tvx::DisplayObject& shelf, tvx::DisplayObject& left,
                           tvx::DisplayObject& right, Setup setup)
    : scope_(scope), shelf_(shelf), left_(left), right_(right), setup_(setup), home_(shelf.x) {
    shelf_.x = setup_.slideFrom;
    slideTo(home_, setup_.slideIn);
    left_.visible = true;
    right_.visible = false;
    onPress(left_, [this] { arrow(true); });
    onPress(right_, [this] { arrow(false); });
}

void SlidingShelf::slideTo(double x, double seconds) {
    // The old tween ends first, or two would set x together.
    slide_.cancel();
    slide_ = scope_.tween(shelf_.shared_from_this(), {{tvx::Prop::X, x}}, seconds);
}

void SlidingShelf::arrow(bool towardsFar) {
    far_ = towardsFar;
    // With home_ at 100 and a step of 400 the far stop is -300.
    slideTo(towardsFar ? home_ - setup_.step : home_, setup_.stepTime);
    left_.visible = !towardsFar;
    right_.visible = towardsFar;
}
