// One registered sound: knows whether it is music or an effect, loops by restarting at its end,
// remembers where it was paused, applies volume and pan, and can play as a variable-speed player.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/mixer.h"
#include "runtime/sound_asset.h"

class Sound {
public:
    // A manager without an asset is silent: it never starts, and what needs a handle writes the
    // diagnostic line instead.
    explicit Sound(std::shared_ptr<const tvx::SoundAsset> asset = nullptr, bool music = true,
                   std::function<void(Sound&)> complete = {});
    // Stops what it tracks; end notifications and sample requests still on their way find it gone.
    ~Sound();
    // Playbacks call back into the object that started them, so it stays where it was made.
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void play(bool fromStoredPosition = false);
    void playFrom(double ms);
    void loop(double loopPos = 0, bool resume = false);
    void pause();
    void stop();
    void cleanup();

    double volume() const { return _volume; }
    void setVolume(double v);
    double pan() const { return _pan; }
    void setPan(double p);
    // Right and left peak levels of the handle, or nothing without one.
    std::optional<std::pair<double, double>> levels();
    double rightLevel();
    double leftLevel();
    double peak();
    double position();
    const std::shared_ptr<const tvx::SoundAsset>& sound() const { return _soundObj; }
    bool type() const { return _type; }  // true = music
    void setType(bool music) { _type = music; }
    void onComplete(std::function<void(Sound&)> fn) { _complete = std::move(fn); }

    // Variable-speed playback through a generated sound; silent until a rate is set. The skips are in
    // sample frames: when a block leaves the read position at or past the sound's end less endSkip, it
    // goes back to startSkip (the first pass starts at 0).
    void pitchPlay(double startSkip = 0, double endSkip = 0);
    double pitchRate() const { return _pitchRate; }
    // Negative (or not a number) is stored as 0; more than kMaxPitchRate as kMaxPitchRate.
    void setPitchRate(double r);
    static constexpr double kMaxPitchRate = 64;

    bool isLoop = false;
    bool isPlaying = false;
    static constexpr int kBlockSize = 3072;

    // The registry's name for this sound, for the event log ("" until registered).
    std::string name;

private:
    friend class SoundRegistry;

    bool maySound() const;
    void startFrom(double ms);
    void refresh();
    void ended(uint64_t start);
    int fillPitchBlock(float* out, int frames);
    bool handleOrComplain();
    void logStart() const;
    // Lets the tracked playback run to its end untracked, as a later start would, and forgets it.
    void letRingOut();
    double factor() const;

    std::shared_ptr<const tvx::SoundAsset> _soundObj;
    tvx::Playback _channel;
    bool _hasChannel = false;  // an asset gives an idle handle until the first start
    uint64_t _starts = 0;      // counts starts: an end or a sample request from an older one is ignored
    bool _type = true;
    double _pos = 0;
    double _loopPos = 0;
    double _volume = 1;
    double _pan = 0;
    std::function<void(Sound&)> _complete;
    bool _endAttached = false;

    // Pitch playback.
    bool _pitchSound = false;  // the sample feed is attached to the running generated sound
    std::vector<float> _target;
    double _position = 0;
    double _pitchRate = 0;
    double _skip_bytes_at_start = 0;
    double _skip_bytes_at_end = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
