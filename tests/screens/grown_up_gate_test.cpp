// The grown-up gate on the real host: a grown-up's answer runs the action once, a child's wrong press
// closes it without, nothing below takes the pointer while it is up, and its challenges come from the
// seeded random numbers without giving away their order.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screen_host.h"
#include "runtime/runtime.h"
#include "screens/grown_up_gate.h"
#include "tests/support/game_fixture.h"
#include "tests/support/grown_up_gate.h"

namespace tvx::test {
namespace {

class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.skipSplash();
        ASSERT_NE(game.screenHost(), nullptr);
        gate = game.screenHost()->gate;
        ASSERT_NE(gate, nullptr);
    }
    void ask() {
        gate->ask([this] { ++passed; });
    }
    bool tapButton(const std::string& name) { return game.driver().tap(std::string(kGate) + "/" + name); }
    int pressedCount() { return game.driver().fields(kGate)["fields"]["pressed"].get<int>(); }

    Game game;
    GrownUpGate* gate = nullptr;
    int passed = 0;
};

TEST_F(GateTest, AGrownUpsAnswerRunsTheActionOnceAndAWrongPressAtAnyStepClosesItWithout) {
    // wrongAt: how many right presses come before the wrong one; -1 for none. A wrong press is the
    // biggest number not yet pressed, so at the last step there is none to make.
    for (int wrongAt : {-1, 0, 1, 2}) {
        SCOPED_TRACE("wrong press after " + std::to_string(wrongAt) + " right ones");
        passed = 0;
        ask();
        ASSERT_TRUE(gateShown(game.driver()));
        std::vector<std::string> answer = gateAnswer(game.driver());
        ASSERT_EQ(answer.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const std::string& button = i == wrongAt ? answer.back() : answer[i];
            ASSERT_TRUE(tapButton(button));
            if (i == wrongAt) break;
            EXPECT_EQ(game.driver().clipInfo(std::string(kGate) + "/" + button)["frame"], 2) << "ticked";
            EXPECT_EQ(gateShown(game.driver()), i < 3);
        }
        EXPECT_FALSE(gateShown(game.driver()));
        EXPECT_EQ(passed, wrongAt < 0 ? 1 : 0);
        // Down means done: more taps on where the buttons were run nothing.
        for (const std::string& button : answer) tapButton(button);
        EXPECT_EQ(passed, wrongAt < 0 ? 1 : 0);
    }
}

TEST_F(GateTest, ATickedButtonTappedAgainIsNotAWrongAnswer) {
    ask();
    std::vector<std::string> answer = gateAnswer(game.driver());
    ASSERT_TRUE(tapButton(answer[0]));
    ASSERT_TRUE(tapButton(answer[0]));
    EXPECT_TRUE(gateShown(game.driver()));
    EXPECT_EQ(pressedCount(), 1);
    for (size_t i = 1; i < answer.size(); ++i) ASSERT_TRUE(tapButton(answer[i]));
    EXPECT_EQ(passed, 1);
}

TEST_F(GateTest, CloseRunsNothingAndANewQuestionReplacesTheOneStillOpen) {
    ask();
    ASSERT_TRUE(game.driver().tap(std::string(kGate) + "/close"));
    EXPECT_FALSE(gateShown(game.driver()));

    int other = 0;
    ask();
    ASSERT_TRUE(tapButton(gateAnswer(game.driver())[0]));
    gate->ask([&] { ++other; });
    EXPECT_EQ(pressedCount(), 0) << "a new question starts from the first number";
    ASSERT_TRUE(passGate(game.driver()));
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(GateTest, NothingBelowTakesThePointerWhileItIsUp) {
    ASSERT_EQ(game.hostFrame(), 2);
    ask();
    for (const char* below : {"screen/playButton", "screen/forParents"}) {
        SCOPED_TRACE(below);
        nlohmann::json r = game.driver().handle({{"cmd", "press"}, {"path", below}});
        EXPECT_FALSE(r["reached"].get<bool>()) << r.dump();
        game.driver().release();
        EXPECT_EQ(game.hostFrame(), 2);
        EXPECT_FALSE(game.driver().fields("screen")["fields"]["forParentsPopShown"].get<bool>());
    }
    EXPECT_TRUE(gateShown(game.driver()));
    EXPECT_EQ(passed, 0);
}

TEST_F(GateTest, ChallengesAreSeededDistinctTwoDigitNumbersNeverInReadingOrder) {
    auto draws = [&](uint64_t seed) {
        game.rt().random.seed(seed);
        std::vector<std::array<int, 4>> out;
        for (int i = 0; i < 300; ++i) {
            ask();
            out.push_back(gate->numbers());
        }
        return out;
    };
    std::vector<std::array<int, 4>> first = draws(7);
    EXPECT_EQ(draws(7), first) << "the same seed, the same challenges";
    EXPECT_NE(draws(8), first);
    for (const auto& n : first) {
        EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 4u);
        for (int v : n) {
            EXPECT_GE(v, GrownUpGate::kSmallest);
            EXPECT_LE(v, GrownUpGate::kBiggest);
        }
        // A child tapping along the rows, either way, must not pass.
        EXPECT_FALSE(std::is_sorted(n.begin(), n.end()));
        EXPECT_FALSE(std::is_sorted(n.rbegin(), n.rend()));
    }
    // What the buttons show is the challenge the gate checks.
    for (int slot = 1; slot <= 4; ++slot) {
        std::string path = std::string(kGate) + "/number_" + std::to_string(slot) + "/number_txt";
        EXPECT_EQ(game.driver().clipInfo(path)["text"], std::to_string(gate->numbers()[slot - 1]));
    }
}

}  // namespace
}  // namespace tvx::test
