// The replay button starts the screen it is on over, from scratch, and leaves the order in hand alone.
#include <gtest/gtest.h>

#include "tests/props/prop_game.h"

namespace tvx::test {
namespace {

using ReplayButtonTest = PropGame;

TEST_F(ReplayButtonTest, ATapRebuildsTheSameScreenAndKeepsTheOrderInHand) {
    ScreenHost& h = host();
    // The five numbers and two lists are set apart from one another where it matters: bodyForm
    // holds askedBodyForm's entries 1 to 6 in reverse, so a mix-up of the two lists would show.
    h.formSelected = 5;
    h.currentPhase = 2;
    h.customersServed = 2;
    h.currentChar = 3;
    h.fruitSelected = 4;
    h.askedBodyForm = {0, 2, 3, 4, 5, 6, 7};
    h.bodyForm = {0, 7, 6, 5, 4, 3, 2};
    // Copied by value once, ahead of both rounds, so a change made by either replay shows up
    // against it.
    const OrderState before = h;

    // The second round replays a screen that was itself built by a replay.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Holding a shared_ptr keeps the replaced screen alive, so left() can still be read and
        // the new screen cannot reuse its address, which would defeat the pointer comparison.
        auto old = std::static_pointer_cast<Screen>(title()->shared_from_this());
        auto button = make("ReplayButton");
        // The tap path "screen/replay" finds the button by this name.
        button->name = "replay";
        button->x = 400;
        button->y = 640;
        old->addChild(button);
        game.advanceFrames(1);

        ASSERT_TRUE(game.driver().tap("screen/replay"));
        EXPECT_EQ(h.frame(), 2);
        EXPECT_TRUE(old->left());
        ASSERT_NE(title(), nullptr);
        EXPECT_NE(title(), old.get());
        EXPECT_EQ(title()->screenClass(), "TitleScreen");
        EXPECT_EQ(h.formSelected, before.formSelected);
        EXPECT_EQ(h.currentPhase, before.currentPhase);
        EXPECT_EQ(h.customersServed, before.customersServed);
        EXPECT_EQ(h.currentChar, before.currentChar);
        EXPECT_EQ(h.fruitSelected, before.fruitSelected);
        EXPECT_EQ(h.askedBodyForm, before.askedBodyForm);
        EXPECT_EQ(h.bodyForm, before.bodyForm);
    }
}

}  // namespace
}  // namespace tvx::test
