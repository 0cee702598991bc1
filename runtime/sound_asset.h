// Decoded sound assets: WAV files (PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo; any
// rate) and Ogg Vorbis files (mono or stereo), held as 16-bit samples at the file's own rate, a mono file
// with one sample a frame; the mixer widens them to stereo float as it plays. An asset may be decoded at
// its first use instead of when it is loaded, and be played while it decodes.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvx {

// What the samples held mean: a 16-bit sample s is s / 32768 of full scale.
constexpr float kPcmScale = 1.0f / 32768;
// A sample of full scale 1 as it is held, as a decoder's 16-bit output gives it: rounded to the nearest
// step and clamped to the 16-bit range; anything not finite is held as silence.
int16_t toPcm16(float v);

struct StereoFrame {
    float left = 0, right = 0;
};
// The frame that begins at p, of Channels (1 or 2) samples, as the mixer hears it: a mono sample on both
// sides. Every reader of the samples widens them through this.
template <int Channels>
inline StereoFrame widen(const int16_t* p) {
    if constexpr (Channels == 1) {
        float v = p[0] * kPcmScale;
        return {v, v};
    } else {
        return {p[0] * kPcmScale, p[1] * kPcmScale};
    }
}

class SoundAsset {
public:
    // `pcm` holds `channels` (1 or 2) samples a frame, interleaved; a half frame at the end is dropped.
    SoundAsset(int rate, int channels, std::vector<int16_t> pcm, int sourceBits);

    // What a deferred decoder reports when it is done.
    struct Filled {
        int64_t frames = 0;  // frames written
        std::string error;   // why the samples end early, "" when they are complete
    };
    // Decodes into `out`, room for `room` frames of the asset's channels() samples, from the first frame
    // on, calling progress(n) whenever the first n frames are written. Its rate, channels and bits must be
    // the ones the lazy asset was created with (checked from the file's headers without decoding it).
    using Fill = std::function<Filled(int16_t* out, int64_t room, const std::function<void(int64_t)>& progress)>;
    // Decoded by `fill` at the first call of frames(), at() or extract(), on whichever thread makes it,
    // or ahead of that on a worker (decodeInBackground; playing it starts that too). `frames` is the
    // length its headers give: room for it is reserved now but costs memory only as it is written, and
    // until then the asset costs the still-encoded bytes that `fill` keeps. It can be played while it
    // decodes: the mixer plays what is there and waits for nothing.
    SoundAsset(int rate, int channels, int sourceBits, int64_t frames, Fill fill);
    ~SoundAsset();  // waits for a decode running in the background
    SoundAsset(const SoundAsset&) = delete;
    SoundAsset& operator=(const SoundAsset&) = delete;

    int rate() const { return rate_; }  // sample frames per second
    int64_t frames() const {
        ready();
        return frames_;
    }
    double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / rate_; }
    // Frame i widened to stereo in [-1, 1]; silence outside the sound.
    StereoFrame at(int64_t i) const;
    int channels() const { return channels_; }      // samples a frame: a mono file stays mono
    int sourceBits() const { return sourceBits_; }  // 0 for a compressed file
    // Bytes its samples take: two a sample held; for a deferred asset the room reserved for the
    // headers' length, whose pages are taken only as the decode writes them.
    size_t bytes() const;
    bool decoded() const { return ready_.load(std::memory_order_acquire); }
    // Why a deferred decode stopped early ("" when it did not, or has not run).
    std::string decodeError() const;
    // Starts a deferred decode on a worker thread, so that the first use finds it done instead of
    // decoding then (a use before it is done waits for it). Nothing happens when already decoded. Without
    // threads (threads.h) it decodes here and now: played unasked, it would stay silent.
    void decodeInBackground() const;

    // Without waiting, for the mixer (its audio thread included): the frames there so far (all of them
    // once decoded; read decoded() first to know that the count is final), their samples (channels() a
    // frame), and the length to expect (the headers' until the decode is done, which may end it early).
    int64_t playable() const { return decoded() ? frames_ : filled_.load(std::memory_order_acquire); }
    const int16_t* pcm() const { return base(); }
    int64_t length() const { return decoded() ? frames_ : roomFrames_; }

    // Copies up to `count` frames beginning at frame `start` (counted at rate()) into out as stereo
    // float (2 floats a frame); returns how many there were. Nothing is copied for a start outside the
    // sound.
    int64_t extract(float* out, int64_t count, int64_t start) const;

private:
    void ready() const {
        if (!ready_.load(std::memory_order_acquire)) decodeNow();
    }
    void decodeNow() const;
    const int16_t* base() const { return room_ ? room_.get() : samples_.data(); }

    int rate_;
    int channels_, sourceBits_;
    std::vector<int16_t> samples_;     // a decoded asset's samples
    std::unique_ptr<int16_t[]> room_;  // a deferred one's, written by the decode
    int64_t roomFrames_ = 0;
    // Written once, before ready_ turns true; read-only afterwards.
    mutable int64_t frames_ = 0;
    mutable std::string error_;
    mutable Fill fill_;
    mutable std::atomic<int64_t> filled_{0};  // frames of room_ written so far
    mutable std::mutex decodeLock_;
    mutable std::atomic<bool> ready_{false};
    mutable std::thread worker_;  // joined by the destructor
};

// Files larger than this are refused before reading: no sound of the game comes close.
constexpr size_t kMaxWavBytes = 64u << 20;
// Compressed sounds longer than this are refused: their decoded samples would be far too large.
constexpr double kMaxOggSeconds = 600;

// nullptr with a one-line reason when the bytes are not a WAV file we can play.
std::shared_ptr<const SoundAsset> decodeWav(const uint8_t* bytes, size_t size, std::string& error);
// Reads and decodes a file; the reason then starts with the path.
std::shared_ptr<const SoundAsset> loadWav(const std::string& path, std::string& error);

// nullptr with a one-line reason when the bytes are not an Ogg Vorbis stream we can play. A stream
// damaged after its headers decodes as far as it can.
std::shared_ptr<const SoundAsset> decodeOgg(const uint8_t* bytes, size_t size, std::string& error);
// Reads a file and checks its headers now; the samples are decoded at first use or ahead of it (see the
// deferred SoundAsset). The reason starts with the path.
std::shared_ptr<const SoundAsset> openOgg(const std::string& path, std::string& error);

}  // namespace tvx
