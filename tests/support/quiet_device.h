// A device for tests that run the runtime without a screen: the 800 x 1280 design size, no links, no exit.
#pragma once

#include <string>

#include "runtime/device.h"

namespace tvx::test {

class QuietDevice : public tvx::Device {
public:
    int screenWidth() const override { return 800; }
    int screenHeight() const override { return 1280; }
    bool openURL(const std::string&) override { return false; }
    void exit() override {}
    bool exitRequested() const override { return false; }
};

}  // namespace tvx::test
