/*
 * Turns a card of four numbered buttons into a lock around one stored action. The constructor
 * looks up the buttons and their texts by name and leaves the card hidden; ask() draws numbers,
 * stores the action and shows the card. Clicks then go through press(), which compares each one
 * with the sorted numbers and either advances, closes the card, or closes it and runs the action.
 * Numbers and progress outlive a close, so the visible flag is what keeps late presses out until
 * the next draw resets them.
 */
#include "screens/grown_up_gate.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "sound/sound_registry.h"

namespace {

void sound(const char* name) { SoundRegistry::singleton().getSound(name).play(); }

// Names the symbol's file when the clip has a symbol, so a layout fault found during construction
// points at the artwork to correct.
[[noreturn]] void broken(const tvx::Clip& where, const std::string& fault) {
    const tvx::SymbolDef* def = where.symbol();
    std::string at = def ? def->file + ": symbol \"" + def->name + "\"" : "grown-up gate";
    throw tvx::LayoutError(at + ": " + fault + " (needed by the grown-up gate)");
}

std::string slotName(int slot) { return "number_" + std::to_string(slot + 1); }

// True for 12, 40, 57, 90 and for the same row reversed, false for 40, 12, 57, 90.
bool monotone(const std::array<int, GrownUpGate::kNumbers>& n) {
    return std::is_sorted(n.begin(), n.end()) || std::is_sorted(n.rbegin(), n.rend());
}

}  // namespace

GrownUpGate::GrownUpGate(const tvx::SymbolDef* def, tvx::Library* lib) : tvx::Clip(def, lib) {
    stop();
    // While a grown-up answers, the screen below waits and takes no touch.
    modal = true;
    for (int slot = 0; slot < kNumbers; ++slot) {
        tvx::DisplayObject* found = getChildByName(slotName(slot));
        tvx::Clip* button = found ? found->asClip() : nullptr;
        if (!button) broken(*this, "no clip \"" + slotName(slot) + "\"");
        auto* text = dynamic_cast<tvx::TextField*>(button->getChildByName("number_txt"));
        if (!text) broken(*this, "\"" + slotName(slot) + "\" has no text field \"number_txt\"");
        button->stop();
        button->addEventListener(tvx::EventType::Click, [this, slot](tvx::Event&) { press(slot); });
        buttons_[slot] = button;
        texts_[slot] = text;
    }
    tvx::DisplayObject* closeButton = getChildByName("close");
    if (!closeButton) broken(*this, "no child \"close\"");
    closeButton->addEventListener(tvx::EventType::Click, [this](tvx::Event&) {
        sound("Click");
        close();
    });
    visible = false;
}

void GrownUpGate::draw() {
    tvx::Random& random = tvx::Runtime::get().random;
    // Numbers that already stand in reading order (or its reverse) would let a child who taps along
    // the row pass: those are drawn again.
    do {
        for (int slot = 0; slot < kNumbers; ++slot) {
            int n = 0;
            do {
                // Only the slots already filled are searched, so leftovers of an earlier challenge
                // do not count. The numbers must differ because press() compares values, and a
                // repeated one would fit two slots.
                n = random.between(kSmallest, kBiggest);
            } while (std::find(numbers_.begin(), numbers_.begin() + slot, n) != numbers_.begin() + slot);
            numbers_[slot] = n;
        }
    } while (monotone(numbers_));
    for (int slot = 0; slot < kNumbers; ++slot) {
        texts_[slot]->setText(std::to_string(numbers_[slot]));
        // Frame 1 is the unticked look; press() reads frame 2 as already pressed, so a button left
        // there would ignore the new challenge.
        buttons_[slot]->gotoAndStop(1);
    }
    pressed_ = 0;
}

void GrownUpGate::ask(std::function<void()> passed) {
    draw();
    passed_ = std::move(passed);
    visible = true;
}

void GrownUpGate::close() {
    visible = false;
    passed_ = nullptr;
}

void GrownUpGate::press(int slot) {
    if (!visible || slot < 0 || slot >= kNumbers || buttons_[slot]->currentFrame() == 2) return;
    std::array<int, kNumbers> order = numbers_;
    std::sort(order.begin(), order.end());
    // With 42, 17, 88, 30 the order is 17, 30, 42, 88: at pressed_ 0 only slot 1 is right, then
    // slot 3.
    if (numbers_[slot] != order[pressed_]) {
        sound("Pop");
        close();
        return;
    }
    sound("Click");
    buttons_[slot]->gotoAndStop(2);
    if (++pressed_ < kNumbers) return;
    // Down before the action runs: the action may leave the game for the browser, or ask again.
    std::function<void()> passed = std::move(passed_);
    // close() empties passed_, hence the move into a local first; an ask() made by the action then
    // keeps its own new one.
    close();
    if (passed) passed();
}

void GrownUpGate::describeFields(nlohmann::json& out) const {
    tvx::Clip::describeFields(out);
    out["numbers"] = numbers_;
    std::array<int, kNumbers> slots{0, 1, 2, 3};
    // Sorts slot indexes by their numbers: 42, 17, 88, 30 gives 1, 3, 0, 2, so the answer starts
    // with number_2. Ticked buttons stay in the list, and "pressed" is the position of the next
    // one.
    std::sort(slots.begin(), slots.end(), [this](int a, int b) { return numbers_[a] < numbers_[b]; });
    nlohmann::json answer = nlohmann::json::array();
    for (int slot : slots) answer.push_back(slotName(slot));
    out["answer"] = answer;
    out["pressed"] = pressed_;
}
