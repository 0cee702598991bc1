/*
 * Builds a curve tween on tweenFn, whose step turns progress into a point and writes it to the
 * target.
 */
#include "runtime/scope.h"

#include "runtime/display_object.h"

namespace tvx {

Handle Scope::tweenCurve(std::shared_ptr<DisplayObject> target, Point apex, Point end, double seconds, Ease e,
                         Callback<void()> done) {
    // Read before target is moved from below, so target must not be null; later steps keep this
    // start.
    Point start{target->x, target->y};
    auto set = [target = std::move(target), start, apex, end](double p) {
        Point q = curveThroughApex(start, apex, end, p);
        target->x = q.x;
        target->y = q.y;
    };
    // Counts the captured shared_ptr and three Points: adding a capture may break the build here.
    static_assert(Callback<void(double)>::fitsInline<decltype(set)>(), "a curve step must not take heap memory");
    return tweenFn(seconds, e, std::move(set), std::move(done));
}

}  // namespace tvx
