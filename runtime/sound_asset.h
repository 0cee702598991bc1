// Decoded sound assets: WAV files (PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo; any
// rate) and Ogg Vorbis files (mono or stereo), held as interleaved stereo float at the file's own rate,
// which the mixer plays. An asset may be decoded at its first use instead of when it is loaded.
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

    // What a deferred decoder hands back. Its rate, channels and bits must be the ones the lazy
    // asset was created with (checked from the file's headers without decoding it).
    struct Decoded {
        std::vector<float> stereo;
        std::string error;  // why the samples end early, "" when they are complete
    };
    // Decoded by `decode` at the first call of any accessor below, on whichever thread makes it (the
    // game thread in practice: the mixer reads an asset's length when a playback starts). Until then
    // it costs only the still-encoded bytes that `decode` keeps.
    SoundAsset(int rate, int sourceChannels, int sourceBits, std::function<Decoded()> decode);
    ~SoundAsset();  // waits for a decode running in the background
    SoundAsset(const SoundAsset&) = delete;
    SoundAsset& operator=(const SoundAsset&) = delete;

    int rate() const { return rate_; }  // sample frames per second
    int64_t frames() const {
        ready();
        return static_cast<int64_t>(samples_.size() / 2);
    }
    double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / rate_; }
    const float* data() const {  // L R L R ..., in [-1, 1]
        ready();
        return samples_.data();
    }
    int sourceChannels() const { return sourceChannels_; }  // 1 when a mono file was widened
    int sourceBits() const { return sourceBits_; }          // 0 for a compressed file
    bool decoded() const { return ready_.load(std::memory_order_acquire); }
    // Why a deferred decode stopped early ("" when it did not, or has not run).
    std::string decodeError() const;
    // Starts a deferred decode on a worker thread, so that the first use finds it done instead of
    // decoding then (a use before it is done waits for it). Nothing happens when already decoded.
    void decodeInBackground() const;

    // Copies up to `count` stereo frames beginning at frame `start` (counted at rate()) into out
    // (2 floats per frame); returns how many there were. Nothing is copied for a start outside the sound.
    int64_t extract(float* out, int64_t count, int64_t start) const;

private:
    void ready() const {
        if (!ready_.load(std::memory_order_acquire)) decodeNow();
    }
    void decodeNow() const;

    int rate_;
    int sourceChannels_, sourceBits_;
    // Written once, before ready_ turns true; read-only afterwards.
    mutable std::vector<float> samples_;
    mutable std::string error_;
    mutable std::function<Decoded()> decode_;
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
// Reads a file and checks its headers now; the samples are decoded at first use. The reason starts
// with the path.
std::shared_ptr<const SoundAsset> openOgg(const std::string& path, std::string& error);

}  // namespace tvx
