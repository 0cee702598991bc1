#include "runtime/sound_asset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace tvx {
namespace {

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Chunk ids come from the file: shown only as printable characters.
std::string idText(const uint8_t* p) {
    std::string s(reinterpret_cast<const char*>(p), 4);
    for (char& c : s)
        if (c < ' ' || c > '~') c = '?';
    return "\"" + s + "\"";
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
// The tail shared by the sub-format GUIDs of PCM and float in WAVE_FORMAT_EXTENSIBLE.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct Format {
    uint16_t code = 0;
    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
};

bool readFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "fmt chunk is " + std::to_string(size) + " bytes, shorter than 16";
        return false;
    }
    f.code = u16(p);
    f.channels = u16(p + 2);
    uint32_t rate = u32(p + 4);
    f.blockAlign = u16(p + 12);
    f.bits = u16(p + 14);
    if (f.code == kExtensible) {
        if (size < 40 || u16(p + 16) < 22) {
            error = "extensible fmt chunk is too short for its sub-format";
            return false;
        }
        if (std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0) {
            error = "extensible fmt chunk has an unknown sub-format";
            return false;
        }
        f.code = u16(p + 24);
    }
    if (f.code != kPcm && f.code != kFloat) {
        error = "encoding " + std::to_string(f.code) + " is not supported (only PCM and 32-bit float)";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = std::to_string(f.channels) + " channels are not supported (only mono and stereo)";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "sample rate " + std::to_string(rate) + " is outside 1000..384000";
        return false;
    }
    f.rate = static_cast<int>(rate);
    if (f.code == kPcm && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
        error = std::to_string(f.bits) + "-bit PCM is not supported (8, 16, 24 or 32)";
        return false;
    }
    if (f.code == kFloat && f.bits != 32) {
        error = std::to_string(f.bits) + "-bit float is not supported (only 32)";
        return false;
    }
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "frame size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    return true;
}

float sampleAt(const uint8_t* p, const Format& f) {
    if (f.code == kFloat) {
        float v;
        uint32_t bits = u32(p);
        std::memcpy(&v, &bits, sizeof v);
        // Float files may hold anything; the mixer only ever sees finite samples in range.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    switch (f.bits) {
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(u16(p)) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v / 256) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<int32_t>(u32(p)) / 2147483648.0);
    }
}

}  // namespace

SoundAsset::SoundAsset(int rate, std::vector<float> stereo, int sourceChannels, int sourceBits)
    : rate_(rate), samples_(std::move(stereo)), sourceChannels_(sourceChannels), sourceBits_(sourceBits) {}

int64_t SoundAsset::extract(float* out, int64_t count, int64_t start) const {
    if (start < 0 || start >= frames() || count <= 0) return 0;
    int64_t n = std::min(count, frames() - start);
    std::copy_n(samples_.data() + start * 2, n * 2, out);
    return n;
}

std::shared_ptr<const SoundAsset> decodeWav(const uint8_t* bytes, size_t size, std::string& error) {
    if (size < 12) {
        error = "too short to be a WAV file (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    // The RIFF size field is often wrong in files that play fine elsewhere: the chunks themselves are
    // checked against the bytes really present instead.
    Format fmt;
    bool haveFmt = false;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    size_t at = 12;
    while (size - at >= 8) {
        const uint8_t* id = bytes + at;
        uint32_t len = u32(bytes + at + 4);
        at += 8;
        bool isData = std::memcmp(id, "data", 4) == 0;
        if (len > size - at) {
            error = (isData ? "data chunk claims " : "chunk " + idText(id) + " claims ") + std::to_string(len) +
                    " bytes but only " + std::to_string(size - at) + " follow (truncated file)";
            return nullptr;
        }
        if (std::memcmp(id, "fmt ", 4) == 0 && !haveFmt) {
            if (!readFormat(bytes + at, len, fmt, error)) return nullptr;
            haveFmt = true;
        } else if (isData && !data) {
            data = bytes + at;
            dataSize = len;
        }
        at += len + (len & 1u);  // chunks are padded to an even length
        if (at > size) break;    // a missing pad byte after the last chunk is harmless
    }
    if (!haveFmt) {
        error = "no fmt chunk";
        return nullptr;
    }
    if (!data) {
        error = "no data chunk";
        return nullptr;
    }
    if (dataSize % fmt.blockAlign != 0) {
        error = "data holds " + std::to_string(dataSize) + " bytes, not a whole number of " +
                std::to_string(fmt.blockAlign) + "-byte frames (truncated file)";
        return nullptr;
    }
    size_t frames = dataSize / fmt.blockAlign;
    int width = fmt.bits / 8;
    std::vector<float> stereo(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* p = data + i * fmt.blockAlign;
        float l = sampleAt(p, fmt);
        stereo[i * 2] = l;
        stereo[i * 2 + 1] = fmt.channels == 2 ? sampleAt(p + width, fmt) : l;
    }
    return std::make_shared<SoundAsset>(fmt.rate, std::move(stereo), fmt.channels, fmt.bits);
}

std::shared_ptr<const SoundAsset> loadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    auto end = in.tellg();
    if (end < 0 || static_cast<uint64_t>(end) > kMaxWavBytes) {
        error = path + ": larger than " + std::to_string(kMaxWavBytes >> 20) + " MB";
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(end));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = path + ": cannot be read";
        return nullptr;
    }
    auto asset = decodeWav(bytes.data(), bytes.size(), error);
    if (!asset) error = path + ": " + error;
    return asset;
}

}  // namespace tvx
