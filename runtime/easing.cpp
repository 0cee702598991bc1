/*
 * Turns linear progress into eased progress and places points on a curved path. Timing and path
 * are separate: curveThroughApex takes p as given, so an eased movement needs p put through ease
 * first. ease clamps its input, while the curve relies on p already being in range.
 */
#include "runtime/easing.h"

#include <algorithm>

#include "runtime/geometry.h"

namespace tvx {

static double bounceOut(double t) {
    const double n = 7.5625, d = 2.75;
    // n is d squared, so the arcs meet at 1: at t = 1/d the first gives 1, and the second starts
    // from 0.25 + 0.75. Changing one constant alone breaks the joins.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
        case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::QuartIn: return t * t * t * t;
        case Ease::BounceOut: return bounceOut(t);
    }
    return t;
}

bool easeFromName(std::string_view name, Ease& out) {
    static const struct {
        const char* name;
        Ease e;
    } table[] = {
        {"linear", Ease::Linear},       {"quadIn", Ease::QuadIn},   {"quadOut", Ease::QuadOut},
        {"quadInOut", Ease::QuadInOut}, {"quartIn", Ease::QuartIn}, {"bounceOut", Ease::BounceOut},
    };
    for (auto& row : table)
        if (name == row.name) {
            out = row.e;
            return true;
        }
    return false;
}

static Point bezier(Point a, Point c, Point b, double u) {
    double v = 1 - u;
    return {v * v * a.x + 2 * v * u * c.x + u * u * b.x, v * v * a.y + 2 * v * u * c.y + u * u * b.y};
}

Point curveThroughApex(Point s, Point a, Point e, double p) {
    // From (0,0) over (50,-40) to (100,0), the controls are (25,-40) and (75,-40); p = 0.5 lands
    // on the apex.
    Point c1{a.x - (e.x - s.x) / 4, a.y - (e.y - s.y) / 4};
    Point c2{a.x + (a.x - c1.x), a.y + (a.y - c1.y)};
    if (p < 0.5) return bezier(s, c1, a, 2 * p);
    return bezier(a, c2, e, 2 * p - 1);
}

}  // namespace tvx
