// How a child gets through each screen of an order, as automation requests: the one script that the
// whole-level end-to-end test and the level benchmark both play. Each request goes through `ask`, which
// sends it to the game and returns its reply (an empty object when there is none).
#pragma once
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace tvx::test {

class LevelSteps {
public:
    using json = nlohmann::json;
    explicit LevelSteps(std::function<json(const json&)> ask) : ask_(std::move(ask)) {}

    json ask(const json& request) { return ask_(request); }
    void advance(double seconds) { ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    void frames(int n) { ask({{"cmd", "advance"}, {"frames", n}}); }
    json state() { return ask({{"cmd", "state"}}); }
    int hostFrame() {
        json s = state();
        return s.contains("hostFrame") && s["hostFrame"].is_number_integer() ? s["hostFrame"].get<int>() : 0;
    }
    json fields() { return ask({{"cmd", "fields"}, {"path", "screen"}}).value("fields", json::object()); }
    json clip(const std::string& path) { return ask({{"cmd", "clip"}, {"path", path}}); }
    // Whether some of the object at a path is on the 800 x 1280 screen, where a finger can reach it.
    bool onScreen(const std::string& path) {
        json b = clip(path).value("bounds", json());
        if (!b.is_array() || b.size() != 4) return false;
        double x = b[0].get<double>(), y = b[1].get<double>();
        return x <= 800 && y <= 1280 && x + b[2].get<double>() >= 0 && y + b[3].get<double>() >= 0;
    }
    // A control that slides in from off the screen takes a finger once it is there: waits for it, a few
    // seconds at most (the press that follows then reports a control that never came).
    void waitOnScreen(const std::string& path) {
        for (int i = 0; i < 40 && !onScreen(path); ++i) advance(0.1);
    }
    void press(const std::string& path) {
        waitOnScreen(path);
        ask({{"cmd", "press"}, {"path", path}});
        frames(1);
    }
    void release() {
        ask({{"cmd", "release"}});
        frames(1);
    }
    void tap(const std::string& path) {
        waitOnScreen(path);
        ask({{"cmd", "tap"}, {"path", path}});
        frames(1);
    }
    // The finger on an item, then on its target for a few frames, then lifted.
    void carry(const std::string& item, const std::string& target) {
        press(item);
        ask({{"cmd", "move"}, {"path", target}});
        frames(3);
        release();
    }
    // Lets time pass in small steps until the host shows another frame than `from`.
    bool leaves(int from, double limit) {
        for (double t = 0; t < limit; t += 0.25) {
            if (hostFrame() != from) return true;
            advance(0.25);
        }
        return hostFrame() != from;
    }

    // Plays the screen of host frame `frame` for `recipe`; false for a frame this script does not know.
    bool playScreen(int frame, int recipe) {
        const std::string s = "screen/";
        switch (frame) {
            case 11:  // the counter: the customer once the walk-in is over; an order back is served by itself
                for (int i = 0; i < 40 && hostFrame() == 11; ++i) {
                    if (fields().value("customerPressable", false)) {
                        press(s + "chars");
                        release();
                        break;
                    }
                    advance(0.25);
                }
                return true;
            case 4:  // fridge
                tap(s + "FridgeDoor");
                for (const char* item : {"milk", "eggs", "butter", "cream", "cheese"})
                    carry(s + "DragableObjects/drag_" + item, s + "FoodShadows/drop_" + item + "/hitBox");
                return true;
            case 14:  // vegetables
                for (int n = 1; n <= 5; ++n) carry(s + "body/item_" + std::to_string(n), s + "cart");
                return true;
            case 5:  // dough: each ingredient, then its stretch of the bowl animation
                for (int n = 1; n <= 6; ++n) {
                    carry(s + "item_" + std::to_string(n), s + "dropZone");
                    for (int i = 0; i < 60 && clip(s + "mainAnimation").value("playing", false); ++i) advance(0.1);
                }
                return true;
            case 6:  // fruit: the strawberry to the board, two cuts
                carry(s + "item_container/item_1", s + "dropZone");
                for (int cut = 0; cut < 2; ++cut) {
                    carry(s + "knife", s + "anim_container/anim_1/hitZone");
                    advance(2.5);
                }
                return true;
            case 7:  // mixing
                carry(s + "itemContainer/item_1", s + "hitZone");
                return true;
            case 13:  // frying
                tap(s + "intrerupator");
                carry(s + "tavaG", s + "dropZone");
                advance(2.1);
                tap(s + "onB");
                advance(10.1);
                tap(s + "offB");
                carry(s + "inOil", s + "tava");
                return true;
            case 8:  // baking: the tin once the shelf is in, the dough, the oven shut, on, off before it burns
                advance(2.1);
                carry(s + "tavi/tava_1", s + "body/hitZone");
                advance(3.1);
                carry(s + "aluat", s + "body/hitZone");
                advance(4.2);
                carry(s + "body", s + "dropZone");
                tap(s + "door");
                tap(s + "On");
                advance(5);
                tap(s + "Off");
                return true;
            case 9:
            case 12:
            case 15:  // decoration: one item of every category, then the finish button
                for (int c = 1, n = recipe == 4 || recipe == 7 ? 5 : 6; c <= n; ++c) {
                    press(s + "buttons/cat_" + std::to_string(c));
                    advance(1.1);
                    press(s + "subPanel/holder/sub_" + std::to_string(c) + "_1");
                    press(s + "subPanel/done");
                    advance(1.1);
                }
                press(s + "buttons/done");
                return true;
            case 10:  // boxing: the sides, the lid, every category, "ok"
                for (int n = 1; n <= 4; ++n) press(s + "open_" + std::to_string(n));
                advance(1.1);
                carry(s + "capac", s + "hitZone");
                advance(2.1);
                for (int c = 1; c <= 5; ++c) {
                    tap(s + "panelMain/cat_" + std::to_string(c));
                    advance(2.1);
                    press(s + "subPanel/ok");
                    advance(1.1);
                }
                return true;
            default: return false;
        }
    }

private:
    std::function<json(const json&)> ask_;
};

}  // namespace tvx::test
