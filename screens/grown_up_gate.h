// The grown-up gate: a card over the whole game with four two-digit numbers to press from the smallest
// to the biggest. A parent passes it; a child of 3 to 7 does not (a random try passes one time in 24).
// Nothing leaves the game, to the store or the browser, except through it. One instance sits on the
// screen host above its popups; the dim behind the card keeps the pointer from everything below.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "runtime/clip.h"

namespace tvx {
class TextField;
}

class GrownUpGate : public tvx::Clip {
public:
    static constexpr int kNumbers = 4;
    static constexpr int kSmallest = 11, kBiggest = 98;

    GrownUpGate(const tvx::SymbolDef* def, tvx::Library* lib);

    // Shows the gate with a new challenge drawn from the runtime's random numbers; `passed` runs once,
    // after the last number is pressed in order. Asking while the gate is up replaces the challenge
    // and the action of the earlier question, which then never runs.
    void ask(std::function<void()> passed);
    // Takes the gate down without running its action.
    void close();
    bool isOpen() const { return visible; }

    // A press on button `slot` (0 .. 3): the next number in order ticks it, the last one passes the
    // gate, any other closes it. A button already ticked ignores further presses (a double tap).
    void press(int slot);

    // By slot; the numbers of the challenge shown.
    const std::array<int, kNumbers>& numbers() const { return numbers_; }

    // "numbers" by slot, "answer" (the button names in the order to press them), "pressed".
    void describeFields(nlohmann::json& out) const override;

private:
    void draw();
    std::array<tvx::Clip*, kNumbers> buttons_{};
    std::array<tvx::TextField*, kNumbers> texts_{};
    std::array<int, kNumbers> numbers_{};
    int pressed_ = 0;
    std::function<void()> passed_;
};
