/*
 * Constructing a set of switches puts it in force and destroying it withdraws it; with none in
 * force, readers get a shared set left at its defaults.
 */
#include "sound/sound_switches.h"

SoundSwitches* SoundSwitches::current_ = nullptr;

SoundSwitches::SoundSwitches() { current_ = this; }

SoundSwitches::~SoundSwitches() {
    if (current_ == this) current_ = nullptr;
}

const SoundSwitches& SoundSwitches::current() {
    struct AllOn : SoundSwitches {
        // The base constructor has just put this fallback in force; clearing that again leaves the
        // place to a real registry.
        AllOn() { current_ = nullptr; }
    };
    if (current_) return *current_;
    static const AllOn allOn;
    return allOn;
}
