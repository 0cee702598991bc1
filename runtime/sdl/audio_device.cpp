/*
 * Feeds an SDL output device from the mixer. Opening has two halves: the paused constructor opens
 * the device and records the rate, format, channels and buffer size SDL granted, then start()
 * attaches the mixer, adds the poller and lets callbacks run. From then on SDL's audio thread
 * calls callback(), which renders into scratch_ and converts from there into SDL's buffer.
 * openAudioOutput does both halves in one call, while startAudioOutput takes a device that is
 * already open, or falls back to VirtualAudio when it gets none.
 */
#include "runtime/sdl/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "runtime/headless/virtual_audio.h"
#include "runtime/runtime.h"

namespace tvx {
namespace {

// 23 ms at 44.1 kHz: short enough for a tap's click to feel immediate.
constexpr int kWantedBufferFrames = 1024;

// Builds the sample least significant byte first in raw, then copies it out in the device's byte
// order. For signed 16-bit, 0.5 becomes 16383.5, rounds to 16384 and is stored as 00 40, or 40 00
// on a big-endian format.
void putSample(float v, uint16_t format, uint8_t* out) {
    int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    uint8_t raw[4];
    if (SDL_AUDIO_ISFLOAT(format)) {
        std::memcpy(raw, &v, 4);
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN) std::reverse(raw, raw + 4);
    } else {
        double full = std::ldexp(1.0, SDL_AUDIO_BITSIZE(format) - 1) - 1;  // 127, 32767, 2147483647
        // Without the clamp a loud mix would pass the integer range and wrap when cut to bytes.
        // Float formats skip this and keep values beyond 1.
        int64_t q = std::llround(std::clamp(v, -1.0f, 1.0f) * full);
        // Unsigned formats put silence at mid-range: in 8 bits, -1, 0 and 1 become 1, 128 and 255.
        if (!SDL_AUDIO_ISSIGNED(format)) q += static_cast<int64_t>(full) + 1;
        auto u = static_cast<uint64_t>(q);
        for (int i = 0; i < bytes; ++i) raw[i] = static_cast<uint8_t>(u >> (8 * i));
    }
    // raw is little-endian here.
    for (int i = 0; i < bytes; ++i) out[i] = SDL_AUDIO_ISBIGENDIAN(format) ? raw[bytes - 1 - i] : raw[i];
}

std::string formatName(uint16_t f) {
    std::string s = SDL_AUDIO_ISFLOAT(f) ? "F" : SDL_AUDIO_ISSIGNED(f) ? "S" : "U";
    s += std::to_string(SDL_AUDIO_BITSIZE(f));
    if (SDL_AUDIO_BITSIZE(f) > 8) s += SDL_AUDIO_ISBIGENDIAN(f) ? "MSB" : "LSB";
    return s;
}

}  // namespace

bool convertStereoFloat(const float* in, int frames, uint16_t format, int channels, uint8_t* out) {
    int bits = SDL_AUDIO_BITSIZE(format);
    bool known = SDL_AUDIO_ISFLOAT(format) ? bits == 32 : (bits == 8 || bits == 16 || bits == 32);
    // Decided before either pointer is touched, so the constructor can probe a format with null
    // buffers.
    if (!known || channels < 1) return false;
    int bytes = bits / 8;
    for (int n = 0; n < frames; ++n) {
        float l = in[n * 2], r = in[n * 2 + 1];
        for (int c = 0; c < channels; ++c) {
            float v = channels == 1 ? (l + r) / 2 : c == 0 ? l : c == 1 ? r : 0.0f;
            putSample(v, format, out);
            out += bytes;
        }
    }
    return true;
}

// The object counts as constructed once the delegated constructor returns, so the destructor still
// closes the device if start() throws.
AudioDevice::AudioDevice(Runtime& rt) : AudioDevice(rt, Paused::Yes) { start(); }

AudioDevice::AudioDevice(Runtime& rt, Paused) : rt_(rt) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio does not start: ") + SDL_GetError());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kWantedBufferFrames;
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) {
        // Copied first, since shutting the subsystem down may replace SDL's error text.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device opens: " + why);
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "?";
    rate_ = have.freq;
    channels_ = have.channels;
    format_ = have.format;
    bufferFrames_ = have.samples > 0 ? have.samples : kWantedBufferFrames;
    silence_ = have.silence;
    if (!convertStereoFloat(nullptr, 0, format_, channels_, nullptr)) {
        // A throwing constructor gets no destructor call, so the device and subsystem are released
        // by hand.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the audio device took a sample format we cannot write: " + formatName(format_));
    }
    scratch_.assign(static_cast<size_t>(bufferFrames_) * 2, 0.0f);
}

void AudioDevice::start() {
    // The device opens paused: the mixer exists before the first callback can reach it.
    attach(rate_);
    rt_.pollers["audio"] = [this] {
        mixer_->deliverEnds();
        mixer_->feedStreams();
    };
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // The poller captures this, so it goes before the object does.
    rt_.pollers.erase("audio");
    SDL_CloseAudioDevice(device_);  // returns once no callback is running
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::describe() const {
    return "audio device via SDL '" + driver_ + "', " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) +
           " channels, " + formatName(format_) + ", " + std::to_string(bufferFrames_) + "-frame buffer";
}

void AudioDevice::callback(void* self, uint8_t* out, int bytes) {
    auto& d = *static_cast<AudioDevice*>(self);
    int frameBytes = SDL_AUDIO_BITSIZE(d.format_) / 8 * d.channels_;
    int frames = bytes / frameBytes;
    while (frames > 0) {
        // scratch_ holds bufferFrames_ stereo frames, so a longer request is rendered in pieces:
        // 1500 frames with a 1024-frame buffer take passes of 1024 and 476.
        int n = std::min(frames, d.bufferFrames_);
        d.mixer_->render(d.scratch_.data(), n);
        convertStereoFloat(d.scratch_.data(), n, d.format_, d.channels_, out);
        out += n * frameBytes;
        frames -= n;
    }
    // A tail shorter than one frame gets the device's silence value instead of staying unwritten.
    if (int rest = bytes % frameBytes) std::memset(out, d.silence_, static_cast<size_t>(rest));
}

std::unique_ptr<AudioOutput> openAudioOutput(Runtime& rt, bool headless) {
    if (headless) return std::make_unique<VirtualAudio>(rt);
    std::unique_ptr<AudioDevice> device;
    std::string fault;
    try {
        device = std::make_unique<AudioDevice>(rt, AudioDevice::Paused::Yes);
    } catch (const std::exception& e) {
        // The text is copied because the exception ends with this block; device stays null, which
        // selects the fallback.
        fault = e.what();
    }
    return startAudioOutput(rt, std::move(device), fault);
}

std::unique_ptr<AudioOutput> startAudioOutput(Runtime& rt, std::unique_ptr<AudioDevice> opened,
                                              const std::string& fault) {
    if (opened) {
        opened->start();
        rt.debug(opened->describe());
        return opened;
    }
    rt.debug(fault + "; sounds run silently on the frame clock");
    return std::make_unique<VirtualAudio>(rt);
}

}  // namespace tvx
