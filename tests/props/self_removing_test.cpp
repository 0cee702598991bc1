// The clips that take themselves away at the end of their animation, and the coin flight built on one.
#include <gtest/gtest.h>

#include <cmath>

#include "props/coin_flight.h"
#include "props/self_removing.h"
#include "runtime/scope.h"
#include "tests/props/prop_game.h"

namespace tvx::test {
namespace {

using SelfRemoving = PropGame;

TEST_F(SelfRemoving, EachLeavesItsParentOnItsLastFrameAndOnlySomeStopFirst) {
    struct Case {
        const char* symbol;
        int lastFrame;
        bool stops;
    };
    const Case cases[] = {
        {"SpinningCoin", SpinningCoin::kLastFrame, true},
        {"PenaltyText", PenaltyText::kLastFrame, true},
        {"Sparkles", Sparkles::kLastFrame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        auto clip = make(c.symbol);
        ASSERT_NE(clip, nullptr);
        // The artwork must end where the script acts, or the clip would leave early or loop first.
        EXPECT_EQ(clip->totalFrames(), c.lastFrame);
        title()->addChild(clip);
        game.advanceFrames(c.lastFrame - 1);
        EXPECT_EQ(clip->parent(), title());
        EXPECT_EQ(clip->currentFrame(), c.lastFrame - 1);
        game.advanceFrames(1);
        EXPECT_EQ(clip->parent(), nullptr);
        EXPECT_EQ(clip->currentFrame(), c.lastFrame);
        EXPECT_EQ(clip->isPlaying(), !c.stops);
    }
}

TEST_F(SelfRemoving, ACoinGoesAtItsFrame16WhetherOrNotItsFlightArrived) {
    const Point from{556, 640}, to{179, 65};
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "flight cut short" : "flight arrives");
        Scope flight(game.rt().scheduler);
        auto coin = flyCoin(*title(), from, to, flight);
        ASSERT_NE(dynamic_cast<SpinningCoin*>(coin.get()), nullptr);
        EXPECT_EQ(title()->getChildAt(title()->numChildren() - 1), coin.get());  // on top of everything
        EXPECT_DOUBLE_EQ(coin->x, from.x);
        EXPECT_DOUBLE_EQ(coin->y, from.y);

        // A third of the way in time, a quadratic ease-out has covered 1 - (2/3)^2 of the way.
        game.advanceFrames(5);
        EXPECT_NEAR((coin->x - from.x) / (to.x - from.x), 5.0 / 9, 0.01);
        EXPECT_NEAR((coin->y - from.y) / (to.y - from.y), 5.0 / 9, 0.01);
        if (cutShort) flight.end();

        game.advanceFrames(10);  // 0.5 s: the flight's whole length
        ASSERT_EQ(coin->parent(), title());
        EXPECT_EQ(coin->x == to.x && coin->y == to.y, !cutShort);
        game.advanceFrames(1);
        EXPECT_EQ(coin->parent(), nullptr);
    }
}

// However long the flight (the counter's payment flies 0.6 s), the coin is still seen when it reaches the
// counter and goes the frame after.
TEST_F(SelfRemoving, ACoinFadesWhereItLandsWhateverItsFlightsLength) {
    const Point from{400, 900}, to{162, 69};
    for (double seconds : {0.5, 0.6, 1.0}) {
        SCOPED_TRACE(std::to_string(seconds) + " s");
        Scope flight(game.rt().scheduler);
        auto coin = flyCoin(*title(), from, to, flight, seconds);
        const int landing = static_cast<int>(std::lround(seconds * 30));
        double alphaBefore = 1;
        for (int f = 1; f <= landing; ++f) {
            game.advanceFrames(1);
            ASSERT_EQ(coin->parent(), title()) << "gone " << landing - f << " frames short of the counter";
            double alpha = coin->getChildAt(0)->alpha;
            if (f == landing - 1) alphaBefore = alpha;
        }
        EXPECT_DOUBLE_EQ(coin->x, to.x);
        EXPECT_DOUBLE_EQ(coin->y, to.y);
        EXPECT_GT(alphaBefore, 0) << "invisible before it landed";
        game.advanceFrames(1);
        EXPECT_EQ(coin->parent(), nullptr);
    }
}

TEST_F(SelfRemoving, AFlyingCoinDoesNotCatchTaps) {
    auto coin = flyCoin(*title(), {400, 1040}, {400, 1040}, title()->scope());
    game.advanceFrames(1);
    ASSERT_EQ(coin->parent(), title());
    ASSERT_TRUE(game.driver().tap("screen/playButton"));
    EXPECT_EQ(game.hostFrame(), 3);
}

}  // namespace
}  // namespace tvx::test
