// The coin flight of the purchase popups, the reward hooks and the customer counter: a spinning coin
// that moves from where coins were earned to a screen's coin counter.
#pragma once
#include <memory>

#include "runtime/geometry.h"

namespace tvx {
class Clip;
class Container;
class Scope;
}  // namespace tvx

// Places a new coin (the layout's "SpinningCoin") at `from`, above everything on `onto`, and moves it
// to `to` in `seconds` with a quadratic ease-out on `scope`; points are in `onto`'s coordinates. The
// coin takes itself away at the end of its own animation, which on a longer flight waits to end as the
// coin lands. Returns the coin.
std::shared_ptr<tvx::Clip> flyCoin(tvx::Container& onto, tvx::Point from, tvx::Point to, tvx::Scope& scope,
                                   double seconds = 0.5);
