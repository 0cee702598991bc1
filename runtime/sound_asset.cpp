#include "runtime/sound_asset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#endif

#include "runtime/threads.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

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

// One sample of the file as it is held: 8 and 16 bits exactly, the finer encodings rounded to 16 bits
// as a player's 16-bit output would round them.
int16_t sampleAt(const uint8_t* p, const Format& f) {
    if (f.code == kFloat) {
        float v;
        uint32_t bits = u32(p);
        std::memcpy(&v, &bits, sizeof v);
        return toPcm16(v);
    }
    int32_t wide;  // 24 and 32 bits, as 32
    switch (f.bits) {
        case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16: return static_cast<int16_t>(u16(p));
        case 24:
            wide = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                        static_cast<uint32_t>(p[2]) << 24);
            break;
        default: wide = static_cast<int32_t>(u32(p));
    }
    return static_cast<int16_t>(std::min<int64_t>((int64_t{wide} + (1 << 15)) >> 16, 32767));
}

}  // namespace

int16_t toPcm16(float v) {
    // Files and decoders may give anything; the mixer only ever sees samples in range.
    if (!std::isfinite(v)) return 0;
    return static_cast<int16_t>(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

SoundAsset::SoundAsset(int rate, int channels, std::vector<int16_t> pcm, int sourceBits)
    : rate_(rate), channels_(channels == 1 ? 1 : 2), sourceBits_(sourceBits), samples_(std::move(pcm)) {
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
    ready_.store(true, std::memory_order_release);
}

SoundAsset::SoundAsset(int rate, int channels, int sourceBits, int64_t frames, Fill fill)
    : rate_(rate), channels_(channels == 1 ? 1 : 2), sourceBits_(sourceBits), fill_(std::move(fill)) {
    if (fill_ && frames > 0) {
        // Left uninitialised: pages are only taken as the decode writes them.
        room_.reset(new int16_t[static_cast<size_t>(frames) * static_cast<size_t>(channels_)]);
        roomFrames_ = frames;
    } else {
        fill_ = nullptr;
        ready_.store(true, std::memory_order_release);
    }
}

void SoundAsset::decodeNow() const {
    std::lock_guard lock(decodeLock_);
    if (ready_.load(std::memory_order_relaxed)) return;
    Filled f = fill_(room_.get(), roomFrames_,
                     [this](int64_t n) { filled_.store(std::min(n, roomFrames_), std::memory_order_release); });
    frames_ = std::clamp<int64_t>(f.frames, 0, roomFrames_);
    error_ = std::move(f.error);
    fill_ = nullptr;  // frees the encoded bytes it held
    ready_.store(true, std::memory_order_release);
}

SoundAsset::~SoundAsset() {
    if (worker_.joinable()) worker_.join();
}

void SoundAsset::decodeInBackground() const {
    if (decoded() || worker_.joinable()) return;
    // Without threads the mixer would otherwise play silence until a first use decodes it: decoded now.
    if (!threadsAvailable()) return ready();
    worker_ = std::thread([this] {
#ifdef __linux__
        // Niceness is per thread on Linux: on a single core the decode then waits for the game's frames.
        setpriority(PRIO_PROCESS, 0, 10);
#endif
        ready();
    });
}

std::string SoundAsset::decodeError() const {
    if (!decoded()) return "";
    return error_;
}

size_t SoundAsset::bytes() const {
    size_t samples = room_ ? static_cast<size_t>(roomFrames_) * static_cast<size_t>(channels_) : samples_.capacity();
    return samples * sizeof(int16_t);
}

StereoFrame SoundAsset::at(int64_t i) const {
    if (i < 0 || i >= frames()) return {};
    const int16_t* p = base() + i * channels_;
    return channels_ == 1 ? widen<1>(p) : widen<2>(p);
}

namespace {
template <int Channels>
void widenInto(float* out, const int16_t* in, int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        StereoFrame f = widen<Channels>(in + i * Channels);
        out[i * 2] = f.left;
        out[i * 2 + 1] = f.right;
    }
}
}  // namespace

int64_t SoundAsset::extract(float* out, int64_t count, int64_t start) const {
    if (start < 0 || start >= frames() || count <= 0) return 0;
    int64_t n = std::min(count, frames() - start);
    const int16_t* from = base() + start * channels_;
    channels_ == 1 ? widenInto<1>(out, from, n) : widenInto<2>(out, from, n);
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
    // Samples follow one another whatever the channels: frame i's are samples i * channels onwards.
    size_t samples = dataSize / (fmt.bits / 8);
    std::vector<int16_t> pcm(samples);
    for (size_t i = 0; i < samples; ++i) pcm[i] = sampleAt(data + i * (fmt.bits / 8), fmt);
    return std::make_shared<SoundAsset>(fmt.rate, fmt.channels, std::move(pcm), fmt.bits);
}

namespace {

bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    auto end = in.tellg();
    if (end < 0 || static_cast<uint64_t>(end) > kMaxWavBytes) {
        error = path + ": larger than " + std::to_string(kMaxWavBytes >> 20) + " MB";
        return false;
    }
    bytes.resize(static_cast<size_t>(end));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const SoundAsset> loadWav(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes, error)) return nullptr;
    auto asset = decodeWav(bytes.data(), bytes.size(), error);
    if (!asset) error = path + ": " + error;
    return asset;
}

// ---- Ogg Vorbis ----

namespace {

// libvorbisfile reads through these callbacks from bytes in memory, so that nothing but the loader
// touches the file system and a stream can be decoded long after its file was read.
struct MemoryStream {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;
};

size_t memRead(void* out, size_t size, size_t count, void* src) {
    auto& m = *static_cast<MemoryStream*>(src);
    if (size == 0) return 0;
    size_t n = std::min(count, (m.size - m.at) / size);
    if (n == 0) return 0;
    std::memcpy(out, m.bytes + m.at, n * size);
    m.at += n * size;
    return n;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<MemoryStream*>(src);
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<int64_t>(m.at)
                                        : static_cast<int64_t>(m.size);
    int64_t to = base + offset;
    if (to < 0 || to > static_cast<int64_t>(m.size)) return -1;
    m.at = static_cast<size_t>(to);
    return 0;
}

long memTell(void* src) { return static_cast<long>(static_cast<MemoryStream*>(src)->at); }

const ov_callbacks kMemoryCallbacks = {memRead, memSeek, nullptr, memTell};

// An open stream over bytes that outlive it.
class VorbisReader {
public:
    VorbisReader(const uint8_t* bytes, size_t size) : mem_{bytes, size} {}
    ~VorbisReader() {
        if (open_) ov_clear(&vf_);
    }
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    // Reads the headers: rate, channels and length become known.
    bool open(std::string& error) {
        int rc = ov_open_callbacks(&mem_, &vf_, nullptr, 0, kMemoryCallbacks);
        if (rc != 0) {
            error = rc == OV_ENOTVORBIS ? "not an Ogg Vorbis stream"
                    : rc == OV_EVERSION ? "Vorbis version not supported"
                                        : "Ogg Vorbis headers are damaged (" + std::to_string(rc) + ")";
            return false;
        }
        open_ = true;
        vorbis_info* vi = ov_info(&vf_, -1);
        if (!vi) {
            error = "Ogg Vorbis stream has no audio";
            return false;
        }
        channels = vi->channels;
        rate = static_cast<int>(std::clamp<long>(vi->rate, 0, 1 << 30));
        if (channels != 1 && channels != 2) {
            error = std::to_string(channels) + " channels are not supported (only mono and stereo)";
            return false;
        }
        if (rate < 1000 || rate > 384000) {
            error = "sample rate " + std::to_string(vi->rate) + " is outside 1000..384000";
            return false;
        }
        ogg_int64_t total = ov_pcm_total(&vf_, -1);
        if (total > static_cast<ogg_int64_t>(kMaxOggSeconds * rate)) {
            error = "longer than " + std::to_string(static_cast<int>(kMaxOggSeconds)) + " s";
            return false;
        }
        expected = total > 0 ? total : 0;
        return true;
    }

    // Moves to the sample frame `at` (the decoder steps into it so the samples come out as a reading from
    // the start gives them); false when the stream cannot go there.
    bool seek(int64_t at) { return ov_pcm_seek(&vf_, at) == 0; }

    // Decodes what the stream holds into out, room for `room` frames, stopping at damage it
    // cannot step over, at a later part of a chained stream that changes the rate or channels, or when the
    // room is full; progress(n) hears of every block once the first n frames are in.
    SoundAsset::Filled decodeInto(int16_t* out, int64_t room, const std::function<void(int64_t)>& progress) {
        SoundAsset::Filled f;
        int holes = 0;
        while (f.frames < room) {
            float** pcm = nullptr;
            int link = 0;
            int want = static_cast<int>(std::min<int64_t>(4096, room - f.frames));
            long n = ov_read_float(&vf_, &pcm, want, &link);
            if (n == OV_HOLE && ++holes < 64) continue;  // a damaged page: the next one may be fine
            if (n < 0) {
                f.error = "Ogg Vorbis data is damaged (" + std::to_string(n) + "); kept what came before";
                break;
            }
            if (n == 0) break;
            vorbis_info* vi = ov_info(&vf_, link);
            if (!vi || vi->channels != channels || vi->rate != rate) {
                f.error = "a chained part changes rate or channels; kept what came before";
                break;
            }
            int16_t* at = out + f.frames * channels;
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) at[i * channels + c] = toPcm16(pcm[c][i]);
            f.frames += n;
            if (progress) progress(f.frames);
        }
        return f;
    }

    int channels = 0, rate = 0;
    int64_t expected = 0;

private:
    MemoryStream mem_;
    OggVorbis_File vf_{};
    bool open_ = false;
};

// A stream is decoded in parts on several threads, each from its own reader seeked to its first frame:
// forty seconds of music take a tenth of a second on one. Only the first part reports its progress, so
// what is playable grows from the start. A part that ends early ends the sound there.
SoundAsset::Filled decodeInParts(const std::vector<uint8_t>& bytes, int rate, int channels, int16_t* out, int64_t room,
                                 const std::function<void(int64_t)>& progress) {
    constexpr int64_t kMinPartSeconds = 5;
    int64_t parts = std::max<int64_t>(1, std::min<int64_t>(workerCount(4), room / (kMinPartSeconds * rate)));
    std::vector<SoundAsset::Filled> done(static_cast<size_t>(parts));
    auto begin = [&](int64_t k) { return room * k / parts; };
    auto part = [&](int64_t k) {
        VorbisReader reader(bytes.data(), bytes.size());
        SoundAsset::Filled& f = done[static_cast<size_t>(k)];
        if (!reader.open(f.error)) return;
        if (k > 0 && !reader.seek(begin(k))) {
            f.error = "cannot seek to frame " + std::to_string(begin(k));
            return;
        }
        f = reader.decodeInto(out + begin(k) * channels, begin(k + 1) - begin(k), k == 0 ? progress : nullptr);
    };
    std::vector<std::thread> workers;
    for (int64_t k = 1; k < parts; ++k) workers.emplace_back(part, k);
    part(0);
    for (auto& w : workers) w.join();
    SoundAsset::Filled whole;
    for (int64_t k = 0; k < parts; ++k) {
        const SoundAsset::Filled& f = done[static_cast<size_t>(k)];
        whole.frames = begin(k) + f.frames;
        if (f.frames < begin(k + 1) - begin(k) || !f.error.empty()) {
            whole.error = f.error.empty() && k + 1 < parts ? "the stream ends before its headers say" : f.error;
            break;
        }
    }
    return whole;
}

}  // namespace

std::shared_ptr<const SoundAsset> decodeOgg(const uint8_t* bytes, size_t size, std::string& error) {
    VorbisReader reader(bytes, size);
    if (!reader.open(error)) return nullptr;
    // Room for the length the headers give, grown while the stream holds more, up to the longest allowed.
    const auto longest = static_cast<int64_t>(kMaxOggSeconds * reader.rate);
    int64_t room = reader.expected > 0 ? reader.expected : std::min<int64_t>(longest, int64_t{10} * reader.rate);
    const auto channels = static_cast<size_t>(reader.channels);
    std::vector<int16_t> pcm;
    int64_t have = 0;
    for (;;) {
        pcm.resize(static_cast<size_t>(room) * channels);
        SoundAsset::Filled f = reader.decodeInto(pcm.data() + static_cast<size_t>(have) * channels, room - have,
                                                 nullptr);
        have += f.frames;
        if (have < room || room >= longest || !f.error.empty()) break;
        room = std::min(longest, room * 2);
    }
    pcm.resize(static_cast<size_t>(have) * channels);
    pcm.shrink_to_fit();
    return std::make_shared<SoundAsset>(reader.rate, reader.channels, std::move(pcm), 0);
}

std::shared_ptr<const SoundAsset> openOgg(const std::string& path, std::string& error) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!readFile(path, *bytes, error)) return nullptr;
    int rate = 0, channels = 0;
    int64_t frames = 0;
    {
        VorbisReader probe(bytes->data(), bytes->size());
        if (!probe.open(error)) {
            error = path + ": " + error;
            return nullptr;
        }
        rate = probe.rate;
        channels = probe.channels;
        frames = probe.expected;
    }
    // A stream whose headers give no length cannot have its room reserved: it is decoded now.
    if (frames <= 0) {
        auto asset = decodeOgg(bytes->data(), bytes->size(), error);
        if (!asset) error = path + ": " + error;
        return asset;
    }
    return std::make_shared<SoundAsset>(
        rate, channels, 0, frames,
        [bytes, path, rate, channels](int16_t* out, int64_t room, const std::function<void(int64_t)>& progress) {
            SoundAsset::Filled f = decodeInParts(*bytes, rate, channels, out, room, progress);
            if (!f.error.empty()) f.error = path + ": " + f.error;
            return f;
        });
}

}  // namespace tvx
