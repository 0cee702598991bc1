// The game opened straight on a station, with helpers for what every station test does: carrying an item
// to a target with the pointer, reading the station's automation fields, and where the host went.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/screen_host.h"
#include "core/screen.h"
#include "tests/support/game_fixture.h"

namespace tvx::test {

class StationGame : public Game {
public:
    // Starts the game, passes the splash and shows host frame `frame` with recipe `recipe` chosen (the
    // order state a level tap would set).
    void startAt(int frame, int recipe = 1, GameOptions options = {});
    // Shows another host frame, as a screen asking for it would.
    void show(int frame);

    Screen& screen() const;
    template <class T>
    T& screenAs() const {
        auto* s = dynamic_cast<T*>(&screen());
        if (!s) throw std::logic_error("the station shown is " + screen().screenClass());
        return *s;
    }
    // Automation fields of the current screen.
    nlohmann::json fields() const;

    // Presses the object at a path ("screen/..."), then moves the pointer onto the centre of `target`
    // and lets a few frames pass, the finger still down; false when either path does not resolve.
    bool pressAndMove(const std::string& item, const std::string& target, int frames = 2);
    // The same, then lifts the finger.
    bool carry(const std::string& item, const std::string& target, int frames = 2);
    // Presses and releases the object at a path, with a frame between (a click).
    bool tap(const std::string& path);
    bool press(const std::string& path);
    void release();
};

}  // namespace tvx::test
