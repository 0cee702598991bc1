// Stretching the 800 x 1280 design over the device, always upright: the device's smaller side is taken as
// its width and the larger as its height. The host scales itself by this rule; full-screen art outside the
// host (the splash) sits in a ScaleToDevice clip, which applies the same rule to itself.
#pragma once
#include "runtime/clip.h"

namespace tvx {
class Device;
}

struct DeviceScale {
    double x = 1, y = 1;
};

// scaleX = smaller side / 800, scaleY = larger side / 1280. A device that reports no size yet keeps 1, 1:
// a zero scale would make the whole game vanish.
DeviceScale uprightDeviceScale(const tvx::Device& device);

class ScaleToDevice : public tvx::Clip {
public:
    ScaleToDevice(const tvx::SymbolDef* def, tvx::Library* lib);
    void scaleToDevice();
};
