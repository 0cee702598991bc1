// The device the game runs on, as the runtime's backends provide it: screen size, opening addresses,
// exit and the wall clock; and how the window shows the design-size stage on a screen of any shape.
#pragma once
#include <chrono>
#include <string>

#include "runtime/geometry.h"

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

// Where the stage lies in a drawable area of output pixels: the rectangle it fills and its scale in each
// direction. Outside the rectangle the window shows the backdrop.
struct ViewFit {
    int x = 0, y = 0, w = 0, h = 0;
    double scaleX = 1, scaleY = 1;

    // Output pixel to stage pixel, and back. Points on the backdrop map outside the stage.
    Point toStage(Point out) const { return {(out.x - x) / scaleX, (out.y - y) / scaleY}; }
    Point toOutput(Point stage) const { return {stage.x * scaleX + x, stage.y * scaleY + y}; }
};

// A screen whose shape is this close to the stage's (as a fraction of its aspect ratio) is filled whole,
// the picture stretched that little: bars a few pixels wide would only look like a fault.
constexpr double kViewFillTolerance = 0.05;

// The stage (stageW x stageH) scaled alike in both directions to the largest size the output holds and
// centred; within kViewFillTolerance of its shape, stretched over the whole output. An empty output or
// stage gives an empty rectangle with scale 1.
inline ViewFit fitView(int outW, int outH, int stageW, int stageH) {
    ViewFit v;
    if (outW <= 0 || outH <= 0 || stageW <= 0 || stageH <= 0) return v;
    double outAspect = static_cast<double>(outW) / outH, stageAspect = static_cast<double>(stageW) / stageH;
    double off = outAspect / stageAspect;
    if (off >= 1 - kViewFillTolerance && off <= 1 / (1 - kViewFillTolerance)) {
        v.w = outW;
        v.h = outH;
    } else if (off > 1) {  // wider than the stage: bars left and right
        v.h = outH;
        v.w = std::max(1, static_cast<int>(std::lround(static_cast<double>(outH) * stageW / stageH)));
    } else {  // taller: bars above and below
        v.w = outW;
        v.h = std::max(1, static_cast<int>(std::lround(static_cast<double>(outW) * stageH / stageW)));
    }
    v.x = (outW - v.w) / 2;
    v.y = (outH - v.h) / 2;
    v.scaleX = static_cast<double>(v.w) / stageW;
    v.scaleY = static_cast<double>(v.h) / stageH;
    return v;
}

// Where the backdrop shows around the stage's rectangle: the bars above, below and to either side of it,
// each left out when it is empty (all of them when the stage fills the output). They and the stage
// cover the output once, without overlapping.
struct BackdropBars {
    struct Bar {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Bar bar[4];
    int count = 0;
};

inline BackdropBars backdropBars(const ViewFit& v, int outW, int outH) {
    BackdropBars b;
    auto add = [&b](int x, int y, int w, int h) {
        if (w > 0 && h > 0) b.bar[b.count++] = {x, y, w, h};
    };
    add(0, 0, outW, v.y);
    add(0, v.y + v.h, outW, outH - v.y - v.h);
    add(0, v.y, v.x, v.h);
    add(v.x + v.w, v.y, outW - v.x - v.w, v.h);
    return b;
}

}  // namespace tvx
