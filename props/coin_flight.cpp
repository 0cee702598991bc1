#include "props/coin_flight.h"

#include "runtime/clip.h"
#include "runtime/runtime.h"
#include "runtime/scope.h"

std::shared_ptr<tvx::Clip> flyCoin(tvx::Container& onto, tvx::Point from, tvx::Point to, tvx::Scope& scope,
                                   double seconds) {
    std::shared_ptr<tvx::Clip> coin = tvx::Runtime::get().library.create("SpinningCoin");
    coin->x = from.x;
    coin->y = from.y;
    coin->mouseEnabled = false;
    coin->mouseChildren = false;
    onto.addChild(coin);
    scope.tween(coin, {{tvx::Prop::X, to.x}, {tvx::Prop::Y, to.y}}, seconds, tvx::Ease::QuadOut);
    return coin;
}
