#include "props/scale_to_device.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace {
constexpr double kDesignWidth = 800, kDesignHeight = 1280;
}

DeviceScale uprightDeviceScale(const tvx::Device& device) {
    int a = device.screenWidth(), b = device.screenHeight();
    if (a <= 0 || b <= 0) return {};
    return {std::min(a, b) / kDesignWidth, std::max(a, b) / kDesignHeight};
}

ScaleToDevice::ScaleToDevice(const tvx::SymbolDef* def, tvx::Library* lib) : tvx::Clip(def, lib) {
    // A frame script rather than the constructor: the parent's keyframe places this clip after it is
    // built, and that placement would undo a scale set here.
    addFrameScript(1, [this] { scaleToDevice(); });
}

void ScaleToDevice::scaleToDevice() {
    DeviceScale s = uprightDeviceScale(tvx::Runtime::get().device);
    scaleX = s.x;
    scaleY = s.y;
}
