// Decoded sound assets: WAV files (PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo; any
// rate) decoded once into interleaved stereo float at the file's own rate, which the mixer plays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvx {

class SoundAsset {
public:
    SoundAsset(int rate, std::vector<float> stereo, int sourceChannels, int sourceBits);

    int rate() const { return rate_; }           // sample frames per second
    int64_t frames() const { return static_cast<int64_t>(samples_.size() / 2); }
    double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / rate_; }
    const float* data() const { return samples_.data(); }  // L R L R ..., in [-1, 1]
    int sourceChannels() const { return sourceChannels_; }  // 1 when a mono file was widened
    int sourceBits() const { return sourceBits_; }

    // Copies up to `count` stereo frames beginning at frame `start` (counted at rate()) into out
    // (2 floats per frame); returns how many there were. Nothing is copied for a start outside the sound.
    int64_t extract(float* out, int64_t count, int64_t start) const;

private:
    int rate_;
    std::vector<float> samples_;
    int sourceChannels_, sourceBits_;
};

// Files larger than this are refused before reading: no sound of the game comes close.
constexpr size_t kMaxWavBytes = 64u << 20;

// nullptr with a one-line reason when the bytes are not a WAV file we can play.
std::shared_ptr<const SoundAsset> decodeWav(const uint8_t* bytes, size_t size, std::string& error);
// Reads and decodes a file; the reason then starts with the path.
std::shared_ptr<const SoundAsset> loadWav(const std::string& path, std::string& error);

}  // namespace tvx
