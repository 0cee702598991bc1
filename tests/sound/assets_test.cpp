// The shipped sounds (one loadable, audible file per registered name, the music's length and seam, the
// size of them all) and the Ogg Vorbis decoder behind the music: deferred decoding and damaged input.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "app/sound_table.h"
#include "tests/sound/sound_rig.h"

namespace sound_test {
namespace {

namespace fs = std::filesystem;

// Tests read the assets folder of the source tree, so the working directory does not matter.
// loadAsset takes this folder and looks in its "sounds" subfolder itself.
const std::string kAssets = std::string(TOVANIX_SOURCE_DIR) + "/assets";
const std::string kMusic = kAssets + "/sounds/Music.ogg";

// Every name the game registers, once (the table names "Sparkle" twice).
std::vector<std::string> registeredNames() {
    std::vector<std::string> names;
    for (const SoundRow& row : soundTable())
        if (std::find(names.begin(), names.end(), row.name) == names.end()) names.push_back(row.name);
    return names;
}

float peakOf(const tvx::SoundAsset& a, int64_t from, int64_t count) {
    float p = 0;
    for (int64_t i = std::max<int64_t>(from, 0); i < std::min(from + count, a.frames()); ++i)
        p = std::max({p, std::fabs(a.at(i).left), std::fabs(a.at(i).right)});
    return p;
}

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedSounds, EveryNameLoadsIsAudibleAndAllFitTheBudget) {
    Rig rig;
    std::vector<double> effectLengths;
    size_t held = 0;
    for (const std::string& n : registeredNames()) {
        auto a = SoundRegistry::loadAsset(kAssets, n);
        ASSERT_TRUE(a) << n;
        EXPECT_GT(peakOf(*a, 0, a->frames()), 0.1f) << n;
        EXPECT_EQ(a->decodeError(), "") << n;
        // Two bytes a sample and a mono file's one sample a frame: a mono effect of N frames holds 2N bytes,
        // the stereo music 4N.
        EXPECT_EQ(a->bytes(), static_cast<size_t>(a->frames() * a->channels()) * 2) << n;
        held += a->bytes();
        if (n == "Music") {
            EXPECT_GE(a->lengthMs(), 30000);
            EXPECT_EQ(a->channels(), 2);
        } else {
            EXPECT_LT(a->lengthMs(), 2000) << n;
            effectLengths.push_back(a->lengthMs());
        }
    }
    std::sort(effectLengths.begin(), effectLengths.end());
    EXPECT_LT(effectLengths[effectLengths.size() / 2], 800) << "most effects are short";
    EXPECT_EQ(rig.nullChannelLines(), 0);
    // Decoded, all of them take 8.2 MiB (as stereo float they took 20.6).
    EXPECT_LT(held, 9u << 20);

    // Every file is one of the names (nothing left over from an older format), and all of them
    // together stay small enough to ship.
    const std::vector<std::string> all = registeredNames();
    std::set<std::string> names(all.begin(), all.end());
    uintmax_t total = 0;
    for (auto& f : fs::directory_iterator(kAssets + "/sounds")) {
        EXPECT_TRUE(names.count(f.path().stem().string())) << f.path();
        total += f.file_size();
    }
    EXPECT_LT(total, 3u << 20);
}

// The music loops by restarting when it ends, a little after its last sample: it must end and begin
// at rest, or every pass would click.
TEST(ShippedSounds, TheMusicStartsAndEndsAtRest) {
    std::string error;
    auto m = tvx::openOgg(kMusic, error);
    ASSERT_TRUE(m) << error;
    // Integer division: 44100 / 200 gives 220 frames.
    const int64_t fiveMs = m->rate() / 200;
    EXPECT_LT(peakOf(*m, 0, 1), 0.01f);
    EXPECT_LT(peakOf(*m, m->frames() - fiveMs, fiveMs), 0.01f);
    EXPECT_GT(peakOf(*m, 0, m->rate()), 0.3f) << "and it is not quiet in between";
}

TEST(OggDecoding, DecodingWaitsForFirstUseAndGivesTheSameSamples) {
    std::string error;
    auto lazy = tvx::openOgg(kMusic, error);
    ASSERT_TRUE(lazy) << error;
    EXPECT_FALSE(lazy->decoded());
    EXPECT_EQ(lazy->rate(), 44100) << "known from the headers";
    EXPECT_EQ(lazy->channels(), 2);
    EXPECT_EQ(lazy->bytes(), static_cast<size_t>(38.4 * 44100) * 4) << "room for the headers' length, 16-bit stereo";

    auto bytes = bytesOf(kMusic);
    auto eager = tvx::decodeOgg(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(eager) << error;
    ASSERT_EQ(lazy->frames(), eager->frames());
    EXPECT_EQ(eager->bytes(), static_cast<size_t>(eager->frames()) * 4) << "no room left over from growing it";
    EXPECT_TRUE(lazy->decoded());
    EXPECT_EQ(lazy->frames(), static_cast<int64_t>(38.4 * 44100)) << "Vorbis keeps the exact length";
    EXPECT_TRUE(std::equal(lazy->pcm(), lazy->pcm() + lazy->frames() * 2, eager->pcm()));

    // Decoding on a worker thread while the game thread asks for the samples.
    auto background = tvx::openOgg(kMusic, error);
    background->decodeInBackground();
    float tail[4];
    EXPECT_EQ(background->extract(tail, 2, eager->frames() - 2), 2);
    const tvx::StereoFrame last[] = {eager->at(eager->frames() - 2), eager->at(eager->frames() - 1)};
    EXPECT_EQ(std::vector<float>(tail, tail + 4),
              (std::vector<float>{last[0].left, last[0].right, last[1].left, last[1].right}));
}

TEST(OggDecoding, DamagedOrForeignBytesAreRefusedOrCutShort) {
    auto good = bytesOf(kMusic);
    std::vector<uint8_t> garbage(4096, 0x5A);
    std::vector<uint8_t> headersOnly(good.begin(), good.begin() + 200);
    std::vector<uint8_t> flipped = good;
    // Inverts 4000 bytes starting a third of the way in, so the headers and the end of the file
    // stay intact.
    for (size_t i = flipped.size() / 3; i < flipped.size() / 3 + 4000; ++i) flipped[i] ^= 0xFF;
    auto wav = bytesOf(kAssets + "/sounds/Pop.wav");
    const std::vector<uint8_t> empty;
    struct Case {
        const char* what;
        // A reference, not a copy: the vectors above must outlive the table.
        const std::vector<uint8_t>& bytes;
        bool refused;
    } cases[] = {
        {"empty", empty, true},
        {"garbage", garbage, true},
        {"a WAV file", wav, true},
        {"cut inside the headers", headersOnly, true},
        {"damaged in the middle", flipped, false},
    };
    for (auto& c : cases) {
        std::string error;
        auto a = tvx::decodeOgg(c.bytes.data(), c.bytes.size(), error);
        EXPECT_EQ(!a, c.refused) << c.what;
        if (c.refused) {
            EXPECT_FALSE(error.empty()) << c.what;
        }
        // Damage in the middle may cost some sound, so only a non-empty result is required, not an
        // exact length.
        if (a) {
            EXPECT_GT(a->frames(), 0) << c.what;
        }
    }

    // Half a file plays its first half.
    std::vector<uint8_t> half(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::string error;
    auto a = tvx::decodeOgg(half.data(), half.size(), error);
    ASSERT_TRUE(a) << error;
    // Half the bytes of 38.4 s is about 19 s at an even bit rate; the wide bounds allow for a
    // varying one.
    EXPECT_GT(a->lengthMs(), 10000);
    EXPECT_LT(a->lengthMs(), 30000);
}

TEST(LoadAsset, PrefersOggRefusesNamesThatLeaveTheFolderAndSaysWhy) {
    Rig rig;
    auto dir = fs::temp_directory_path() / ("tovanix-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    fs::copy_file(kAssets + "/sounds/Pop.wav", dir / "sounds/Both.wav", fs::copy_options::overwrite_existing);
    fs::copy_file(kMusic, dir / "sounds/Both.ogg", fs::copy_options::overwrite_existing);
    fs::copy_file(kAssets + "/sounds/Pop.wav", dir / "sounds/Pop.wav", fs::copy_options::overwrite_existing);

    auto both = SoundRegistry::loadAsset(dir.string(), "Both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->sourceBits(), 0) << "the compressed one";
    EXPECT_TRUE(SoundRegistry::loadAsset(dir.string(), "Pop"));
    rig.collect();
    rig.seen.clear();

    for (const char* bad : {"", "..", "../sounds/Pop", "sub/Pop", "Missing"}) {
        EXPECT_FALSE(SoundRegistry::loadAsset(dir.string(), bad)) << bad;
        rig.collect();
        ASSERT_EQ(rig.seen.size(), 1u) << bad;
        EXPECT_EQ(rig.seen[0].kind, "debug");
        EXPECT_NE(rig.seen[0].data.get<std::string>().find(std::string("\"") + bad + "\""), std::string::npos);
        rig.seen.clear();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sound_test
