// The registry of named sounds and the two switches (music, effects) that decide whether a sound may
// start; the music button on the screens turns both off or on together.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sound/sound.h"
#include "sound/sound_switches.h"

namespace tvx {
class Clip;
}

class SoundRegistry : public SoundSwitches {
public:
    // Created on first use and kept for the whole run.
    static SoundRegistry& singleton();
    // Tests start each game from a fresh registry.
    static void reset();

    std::string overSound = "Over";

    // Registers `name` (or finds it, keeping its asset and type) and sets its volume.
    Sound& addSound(std::shared_ptr<const tvx::SoundAsset> asset, const std::string& name, bool music = true,
                    double volume = 1);
    // The registered sound, or a silent one (not stored) for a name never registered. The silent one
    // is the same object each time, set back to a fresh silent object's state on every call: it never
    // sounds, so whatever a caller sets on it changes nothing, and a reference to it stays valid.
    Sound& getSound(const std::string& name);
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
    // The speaker button's last choice is kept in the store "settings" of this data folder and the switches
    // start from it; startMuted (--mute) starts them off without changing what is kept. From here on each tap on
    // a button keeps its choice. Without a call (or with an empty folder) nothing is kept.
    void rememberChoiceIn(const std::string& dataDir, bool startMuted);
    void mouseOver();

    // Loads <assetsDir>/sounds/<name>.ogg, or .wav when there is no .ogg; nullptr with a debug line
    // when it cannot, or when the name is not a plain file name. Of an .ogg only the headers are read: it
    // decodes on a worker once asked to (decodeInBackground) or first played, and plays while it decodes.
    static std::shared_ptr<const tvx::SoundAsset> loadAsset(const std::string& assetsDir, const std::string& name);
    // The same for several names at once, on several threads (three dozen files take a dozen milliseconds
    // on one); in the order of `names`, the debug lines written here afterwards.
    static std::vector<std::shared_ptr<const tvx::SoundAsset>> loadAssets(const std::string& assetsDir,
                                                                          const std::vector<std::string>& names);

private:
    SoundRegistry() = default;
    // loadAsset without the debug line: why it failed goes to `error`.
    static std::shared_ptr<const tvx::SoundAsset> load(const std::string& assetsDir, const std::string& name,
                                                       std::string& error);
    void keepChoice();
    std::string choiceDir_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Sound>> sounds_;
    std::unique_ptr<Sound> silent_;
};
