// Decoded sound assets: WAV files (PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo; any
// rate) and Ogg Vorbis files (mono or stereo), held as interleaved stereo float at the file's own rate,
// which the mixer plays. An asset may be decoded at its first use instead of when it is loaded, and be
// played while it decodes.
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

class SoundAsset {
public:
    SoundAsset(int rate, std::vector<float> stereo, int sourceChannels, int sourceBits);

    // What a deferred decoder reports when it is done.
    struct Filled {
        int64_t frames = 0;  // stereo frames written
        std::string error;   // why the samples end early, "" when they are complete
    };
    // Decodes into `out`, room for `room` stereo frames, from the first frame on, calling progress(n)
    // whenever the first n frames are written. Its rate, channels and bits must be the ones the lazy asset
    // was created with (checked from the file's headers without decoding it).
    using Fill = std::function<Filled(float* out, int64_t room, const std::function<void(int64_t)>& progress)>;
    // Decoded by `fill` at the first call of frames(), data() or extract(), on whichever thread makes it,
    // or ahead of that on a worker (decodeInBackground; playing it starts that too). `frames` is the
    // length its headers give: room for it is reserved now but costs memory only as it is written, and
    // until then the asset costs the still-encoded bytes that `fill` keeps. It can be played while it
    // decodes: the mixer plays what is there and waits for nothing.
    SoundAsset(int rate, int sourceChannels, int sourceBits, int64_t frames, Fill fill);
    ~SoundAsset();  // waits for a decode running in the background
    SoundAsset(const SoundAsset&) = delete;
    SoundAsset& operator=(const SoundAsset&) = delete;

    int rate() const { return rate_; }  // sample frames per second
    int64_t frames() const {
        ready();
        return frames_;
    }
    double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / rate_; }
    const float* data() const {  // L R L R ..., in [-1, 1]
        ready();
        return base();
    }
    int sourceChannels() const { return sourceChannels_; }  // 1 when a mono file was widened
    int sourceBits() const { return sourceBits_; }          // 0 for a compressed file
    bool decoded() const { return ready_.load(std::memory_order_acquire); }
    // Why a deferred decode stopped early ("" when it did not, or has not run).
    std::string decodeError() const;
    // Starts a deferred decode on a worker thread, so that the first use finds it done instead of
    // decoding then (a use before it is done waits for it). Nothing happens when already decoded. Without
    // threads (threads.h) it decodes here and now: played unasked, it would stay silent.
    void decodeInBackground() const;

    // Without waiting, for the mixer (its audio thread included): the frames there so far (all of them
    // once decoded; read decoded() first to know that the count is final), their samples, and the length
    // to expect (the headers' until the decode is done, which may end it early).
    int64_t playable() const { return decoded() ? frames_ : filled_.load(std::memory_order_acquire); }
    const float* samples() const { return base(); }
    int64_t length() const { return decoded() ? frames_ : roomFrames_; }

    // Copies up to `count` stereo frames beginning at frame `start` (counted at rate()) into out
    // (2 floats per frame); returns how many there were. Nothing is copied for a start outside the sound.
    int64_t extract(float* out, int64_t count, int64_t start) const;

private:
    void ready() const {
        if (!ready_.load(std::memory_order_acquire)) decodeNow();
    }
    void decodeNow() const;
    const float* base() const { return room_ ? room_.get() : samples_.data(); }

    int rate_;
    int sourceChannels_, sourceBits_;
    std::vector<float> samples_;     // a decoded asset's samples
    std::unique_ptr<float[]> room_;  // a deferred one's, written by the decode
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
