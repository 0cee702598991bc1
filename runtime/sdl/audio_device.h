// Sound through SDL's audio device, opened in whatever rate, sample format and channel count it offers;
// the mixer renders float stereo at the device's rate and the SDL audio callback converts it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/mixer.h"

namespace tvx {

class Runtime;

class AudioDevice : public AudioOutput {
public:
    // Opens the default output and registers the runtime's "audio" poller (end notifications and
    // generated sounds). Throws std::runtime_error with SDL's reason when no device opens.
    explicit AudioDevice(Runtime& rt);
    // Only SDL's half: the device opened and paused, nothing of the runtime touched, so it may run on a
    // worker while the frame thread goes on (a sound server can take a tenth of a second to answer).
    // start(), on the frame thread, does the rest. Throws as above.
    enum class Paused { Yes };
    AudioDevice(Runtime& rt, Paused);
    void start();
    ~AudioDevice() override;

    std::string describe() const override;
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    uint16_t format() const { return format_; }  // an SDL_AudioFormat

private:
    static void callback(void* self, uint8_t* out, int bytes);

    Runtime& rt_;
    uint32_t device_ = 0;
    std::string driver_;
    int rate_ = 0, channels_ = 0, bufferFrames_ = 0;
    uint16_t format_ = 0;
    uint8_t silence_ = 0;
    std::vector<float> scratch_;  // audio thread only
};

// The real device; headless, or when none opens (the reason goes to the debug log), the virtual one, so
// sounds still advance and end with the frames.
std::unique_ptr<AudioOutput> openAudioOutput(Runtime& rt, bool headless);
// The same choice for a device opened paused elsewhere (null, with SDL's reason, when it did not open).
std::unique_ptr<AudioOutput> startAudioOutput(Runtime& rt, std::unique_ptr<AudioDevice> opened,
                                              const std::string& fault);

// Writes stereo float frames as `channels` channels of the SDL sample format `format`: mono takes the
// mean, further channels after the first two are silent. False for a format it does not know (with
// frames == 0 it only answers that).
bool convertStereoFloat(const float* in, int frames, uint16_t format, int channels, uint8_t* out);

}  // namespace tvx
