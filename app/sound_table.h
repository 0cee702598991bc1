// The table of every sound the game registers at start: its name (also its file in assets/sounds/), whether
// it is music, and its volume. Screens play sounds by these names; a name missing here would be silent.
#pragma once
#include <span>

struct SoundRow {
    const char* name;
    bool music;
    double volume;
};

// In registration order. "Sparkle" comes twice: the second row only changes its volume.
std::span<const SoundRow> soundTable();
