// What the automation driver needs from whichever backend runs the game (window or headless).
#pragma once
#include <string>

namespace tvx {

class Runtime;

class Backend {
public:
    virtual ~Backend() = default;
    virtual Runtime& runtime() = 0;
    // Draws the current frame and writes it as a PNG of the device size; false with a reason on failure.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    // True for the virtual clock: the game moves only when told to.
    virtual bool headless() const = 0;
};

}  // namespace tvx
