// The registry of named sounds and the two switches (music, effects) that decide whether a sound may
// start; the music button on the screens turns both off or on together.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sound/sounds_manager.h"

namespace tvx {
class Clip;
}

class SoundsPlayer {
public:
    // Created on first use and kept for the whole run.
    static SoundsPlayer& singleton();
    // Tests start each game from a fresh registry.
    static void reset();

    bool isMusicPlaying = true;
    bool isSoundPlaying = true;
    double musicVolume = 1;
    double soundVolume = 1;
    std::string overSound = "Over";

    // Registers `name` (or finds it, keeping its asset and type) and sets its volume.
    SoundsManager& addSound(std::shared_ptr<const tvx::SoundAsset> asset, const std::string& name, bool music = true,
                            double volume = 1);
    // The registered sound, or a silent one (not stored) for a name never registered. The silent one
    // is the same object each time, set back to a fresh silent object's state on every call: it never
    // sounds, so whatever a caller sets on it changes nothing, and a reference to it stays valid.
    SoundsManager& getSound(const std::string& name);
    const std::vector<std::string>& names() const { return names_; }

    void stopMusic(bool pause = true);
    void playMusic(bool resume = true);
    void stopSounds();
    void playSounds();
    void changeMusicStatus(tvx::Clip* button = nullptr);
    void changeSoundsStatus(tvx::Clip* button = nullptr);
    // The global sound switch wired to every "music_button"; without a button (the app going to the
    // background and back) each switch toggles on its own.
    void handleGlobalChange(tvx::Clip* button = nullptr);
    void mouseOver();

    // Loads <assetsDir>/sounds/<name>.ogg, or .wav when there is no .ogg; nullptr with a debug line
    // when it cannot, or when the name is not a plain file name. An .ogg is decoded on a worker thread
    // from here on: start-up does not wait for it, and a first play before it is done waits.
    static std::shared_ptr<const tvx::SoundAsset> loadAsset(const std::string& assetsDir, const std::string& name);

private:
    SoundsPlayer() = default;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<SoundsManager>> sounds_;
    std::unique_ptr<SoundsManager> silent_;
};
