/*
 * Drives one station directly: startAt passes the splash, fills in the order state and switches
 * the host, and the press, move and release helpers run frames after each step so the game can
 * react to it.
 */
#include "tests/support/station_fixture.h"

#include <stdexcept>

namespace tvx::test {

void StationGame::startAt(int frame, int recipe, GameOptions options) {
    start(std::move(options));
    skipSplash();
    // skipSplash has run, so the ScreenHost is expected to exist; the order fields are set before
    // show switches the frame.
    ScreenHost& h = *screenHost();
    h.formSelected = recipe;
    h.currentPhase = 1;
    h.customersServed = 0;
    show(frame);
}

void StationGame::show(int frame) {
    screenHost()->switchTo(frame);
    advanceFrames(1);
}

Screen& StationGame::screen() const {
    Screen* s = screenHost() ? screenHost()->currentScreen() : nullptr;
    if (!s) throw std::logic_error("no screen is shown");
    return *s;
}

nlohmann::json StationGame::fields() const { return driver().fields("screen")["fields"]; }

bool StationGame::press(const std::string& path) {
    bool ok = driver().press(path);
    advanceFrames(1);
    return ok;
}

void StationGame::release() {
    driver().release();
    advanceFrames(1);
}

bool StationGame::pressAndMove(const std::string& item, const std::string& target, int frames) {
    if (!driver().press(item)) return false;
    advanceFrames(1);
    if (!driver().move(target)) return false;
    advanceFrames(frames);
    return true;
}

bool StationGame::carry(const std::string& item, const std::string& target, int frames) {
    bool ok = pressAndMove(item, target, frames);
    // Released even when the press or move failed, so the finger is not left down for the next
    // gesture.
    release();
    return ok;
}

bool StationGame::tap(const std::string& path) { return driver().tap(path); }

}  // namespace tvx::test
