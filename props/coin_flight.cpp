#include "props/coin_flight.h"

#include <cmath>

#include "props/self_removing.h"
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
    // The spin ends with the coin gone the frame after a flight of its own length lands. On a longer
    // flight the coin waits on its first frame, so it fades out on the counter, not short of it. A
    // delayed call runs before the frame's timelines advance: the coin shows its second frame in the
    // frame the call runs, and its last one spin frames later.
    const int flight = static_cast<int>(std::lround(seconds * tvx::kFrameRate));
    const int spin = SpinningCoin::kLastFrame - 1;
    if (flight > spin) {
        coin->stop();
        std::weak_ptr<tvx::Clip> weak = coin;
        scope.delay(static_cast<double>(flight - spin + 2) / tvx::kFrameRate, [weak] {
            if (auto c = weak.lock()) c->play();
        });
    }
    return coin;
}
