/*
 * Gives the oven's clips their resting frames through scripts added in the constructors, so
 * whoever plays them need not stop them. The door also remembers whether it stands open, and its
 * script on "Open" uses that to skip a needless swing.
 */
#include "stations/baking/oven_clips.h"

#include "runtime/runtime.h"

OvenDoor::OvenDoor(const tvx::SymbolDef* def, tvx::Library* lib) : ScriptedClip(def, lib) {
    const int last = totalFrames();
    const int opening = frameOfLabel("Open");
    if (!opening) {
        tvx::Runtime::get().debug(what() + " has no label \"Open\": it only rests open or closed");
        addSteps({on({1}, {act::stop()})});
        return;
    }
    auto rest = [this](bool open) {
        return [this, open](ScriptedClip& c) {
            c.stop();
            open_ = open;
        };
    };
    // With 30 frames and "Open" on 16, the door rests open on 1 and 29 and closed on 15 and 30.
    addSteps({on({1, last - 1}, {rest(true)}), on({opening - 1, last}, {rest(false)})});
    // Closing has begun, so a later "Open" must play the swing instead of jumping to its end.
    addFrameScript(2, [this] { open_ = false; });
    addFrameScript(opening, [this, last] {
        if (open_) gotoAndStop(last - 1);
    });
}

OvenTimer::OvenTimer(const tvx::SymbolDef* def, tvx::Library* lib) : ScriptedClip(def, lib) {
    addSteps({on({1, totalFrames()}, {act::stop()})});
}

OvenHeat::OvenHeat(const tvx::SymbolDef* def, tvx::Library* lib) : ScriptedClip(def, lib) {
    // Looping to "glow" and not to frame 1 keeps the coil from going cold, and stopping, between
    // rounds.
    addSteps({on({1}, {act::stop()}), on({totalFrames()}, {act::playFrom("glow")})});
}

TinPour::TinPour(const tvx::SymbolDef* def, tvx::Library* lib) : ScriptedClip(def, lib) {
    addSteps({on({1, totalFrames()}, {act::stop()})});
}
