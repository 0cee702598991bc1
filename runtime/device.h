// The device the game runs on, as the runtime's backends provide it: screen size, opening addresses,
// exit and the wall clock.
#pragma once
#include <chrono>
#include <string>

namespace tvx {

class Device {
public:
    virtual ~Device() = default;
    // Full-screen size in pixels, in whatever orientation the device reports it.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Opens an address in the browser or store app; false when the device cannot.
    virtual bool openURL(const std::string& url) = 0;
    // Ends the application after the current frame.
    virtual void exit() = 0;
    virtual bool exitRequested() const = 0;

    // Wall-clock time in hours since the epoch, with fraction; testers can move it (clockOffsetHours).
    double wallClockHours() const {
        using namespace std::chrono;
        double h = duration<double, std::ratio<3600>>(system_clock::now().time_since_epoch()).count();
        return h + clockOffsetHours;
    }
    double clockOffsetHours = 0;
};

}  // namespace tvx
