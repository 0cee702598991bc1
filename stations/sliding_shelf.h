// A station's shelf that slides in from the left when the screen opens and shows its far part with two
// arrows. It has two stops, its place in the layout and one step further left; each arrow heads for its
// stop from wherever the shelf is, so a press during a slide never pushes the shelf off the screen.
#pragma once
#include "runtime/scheduler.h"

namespace tvx {
class DisplayObject;
class Scope;
}  // namespace tvx

class SlidingShelf {
public:
    struct Setup {
        double step = 400;         // the far stop is this far left of the shelf's place
        double stepTime = 1;       // seconds an arrow's slide takes
        double slideFrom = -1200;  // x the shelf slides in from
        double slideIn = 2;        // seconds the slide-in takes
    };
    // Starts the slide-in and wires the arrows ("left" shown, "right" hidden at first). Everything moves
    // on `scope`; the shelf and the arrows must live as long as it.
    SlidingShelf(tvx::Scope& scope, tvx::DisplayObject& shelf, tvx::DisplayObject& left, tvx::DisplayObject& right,
                 Setup setup);

    double home() const { return home_; }
    bool atFarStop() const { return far_; }

private:
    void slideTo(double x, double seconds);
    void arrow(bool towardsFar);

    tvx::Scope& scope_;
    tvx::DisplayObject& shelf_;
    tvx::DisplayObject& left_;
    tvx::DisplayObject& right_;
    Setup setup_;
    double home_ = 0;
    bool far_ = false;
    tvx::Handle slide_;
};
