// Easing curves for timed animations: progress t in [0, 1] to eased progress.
#pragma once
#include <string_view>

namespace tvx {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, QuartIn, BounceOut };

double ease(Ease e, double t);

// Layout files name easings ("linear", "quadOut", ...); unknown names return false.
bool easeFromName(std::string_view name, Ease& out);

struct Point;
// The curve through an apex from start to end: two quadratic Bezier pieces, the first from start to
// apex with control apex - (end - start) / 4, the second from apex to end with its control mirrored
// through the apex, so the path is smooth where the pieces meet. p in [0, 1].
Point curveThroughApex(Point start, Point apex, Point end, double p);

}  // namespace tvx
