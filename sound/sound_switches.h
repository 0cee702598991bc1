// The two switches (music, effects) and their volumes that decide whether and how loud a sound plays. The
// sound registry holds them; a sound only reads them, so it needs nothing of the registry.
#pragma once

struct SoundSwitches {
    bool isMusicPlaying = true;
    bool isSoundPlaying = true;
    double musicVolume = 1;
    double soundVolume = 1;

    // The switches in force: the registry's, or all on when there is no registry.
    static const SoundSwitches& current();

protected:
    SoundSwitches();
    ~SoundSwitches();
    SoundSwitches(const SoundSwitches&) = delete;
    SoundSwitches& operator=(const SoundSwitches&) = delete;

private:
    static SoundSwitches* current_;
};
