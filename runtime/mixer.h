// The mixer: sound assets (their 16-bit samples widened as they are read) and generated sounds mixed
// into stereo float at the output's rate. The game thread starts and steers playbacks; the audio thread
// only renders. Game code runs on the game thread alone: generated sounds are fed and end notifications
// delivered from the output's runtime poller.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/callback.h"
#include "runtime/sound_asset.h"

namespace tvx {

// Rate of generated sounds unless they ask for another: blocks are fed in frames of this rate.
constexpr int kStreamRate = 44100;

// Fills `frames` stereo frames (L R L R ...) and returns how many it wrote; fewer than asked ends the
// sound once those have played. Called on the game thread.
using StreamFeed = std::function<int(float* out, int frames)>;

namespace mixer_detail {
struct Shared;
struct Voice;
}  // namespace mixer_detail

// One start of a sound. Cheap to copy; every copy steers the same playback. A default-constructed
// handle (or one the mixer refused) is idle: not playing, position 0, and its setters do nothing.
class Playback {
public:
    Playback() = default;
    explicit operator bool() const { return voice_ != nullptr; }

    // True from the start until it is stopped or its end has been delivered, so the moment it turns
    // false on its own is the moment the end handler runs.
    bool playing() const;
    // Milliseconds into the sound of what has been mixed so far (a generated sound counts from its
    // start at its own rate). Kept when the playback stops or ends.
    double position() const;
    void stop();  // no end notification follows
    double volume() const;
    void setVolume(double v);  // clamped to 0..1
    double pan() const;
    void setPan(double p);  // -1 left only .. 1 right only; clamped
    // Largest absolute sample of the last block mixed, after volume and pan, per side; 0 once it is over.
    double leftPeak() const;
    double rightPeak() const;
    // Called once, on the game thread, when the playback reaches its end (not when stopped). Replaces
    // an earlier one; a playback that already ended does not call it.
    void onEnd(Callback<void()> fn);

private:
    friend class Mixer;
    Playback(std::shared_ptr<mixer_detail::Shared> s, std::shared_ptr<mixer_detail::Voice> v)
        : shared_(std::move(s)), voice_(std::move(v)) {}
    std::shared_ptr<mixer_detail::Shared> shared_;
    std::shared_ptr<mixer_detail::Voice> voice_;
};

class Mixer {
public:
    // More playbacks than this at once are refused: the start returns an idle handle.
    static constexpr int kMaxVoices = 64;

    explicit Mixer(int outputRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int outputRate() const { return rate_; }

    // Game thread. Starts the asset at startMs (clamped to 0); a start at or past its end ends at the
    // next delivery. An idle handle when asset is null or too many are playing.
    Playback play(std::shared_ptr<const SoundAsset> asset, double startMs = 0);
    // A generated sound fed in blocks of blockFrames at `rate` (to play an asset's extracted samples at
    // their own speed, pass the asset's rate). The mixer keeps a few blocks queued ahead; the first
    // request comes with the next feed pass, not from inside this call.
    Playback stream(StreamFeed feed, int blockFrames = 3072, int rate = kStreamRate);
    void stopAll();
    int playingCount() const;
    // Times the audio thread found a generated sound's queue empty before the sound had ended.
    int64_t underruns() const;
    // For an output driven by a virtual clock: render() waits for a sound still decoding instead of
    // playing what is there, so that every run hears the same. Off for a sound card, which cannot wait.
    void waitForDecodes(bool on) { waitForDecodes_ = on; }

    // Game thread, from the output's poller: top up the generated sounds' queues (calling their feeds),
    // then hand the playbacks that reached their end to their end handlers.
    void feedStreams();
    void deliverEnds();

    // Audio thread: mixes `frames` stereo frames into out (overwritten, clamped to -1..1). Never calls
    // game code and never waits on it beyond a short lock.
    void render(float* out, int frames);

    // The mixer of the output opened last and still open, or nullptr: how game code reaches the sound.
    static Mixer* current();

private:
    friend class AudioOutput;
    int rate_;
    bool waitForDecodes_ = false;
    std::shared_ptr<mixer_detail::Shared> shared_;
    // Game thread only, kept between polls so that a steady frame allocates nothing.
    std::vector<float> feedScratch_;
    std::vector<std::pair<std::shared_ptr<mixer_detail::Voice>, int64_t>> wants_;
    std::vector<std::shared_ptr<mixer_detail::Voice>> ended_;
    // Voices of sounds played, used again once nothing holds them (their sound started again or let go),
    // so that starting a sound takes no heap memory.
    std::vector<std::shared_ptr<mixer_detail::Voice>> spareVoices_;
    std::shared_ptr<mixer_detail::Voice> freeVoice();
    static Mixer* current_;
};

// Where a mixer's sound goes: the real audio device or the virtual one. Each registers the runtime
// poller "audio" and makes its mixer Mixer::current() for as long as it is open.
class AudioOutput {
public:
    virtual ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    Mixer& mixer() { return *mixer_; }
    virtual std::string describe() const = 0;  // one line for the debug log

protected:
    AudioOutput() = default;
    // Creates the mixer once the output's rate is known and makes it current.
    void attach(int rate);
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace tvx
