// Sound: WAV decoding, the mixer on the virtual device (positions, ends, volume and pan, generated
// sounds, extraction), the mixer under two threads, and SDL's device on its dummy driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "runtime/headless/virtual_audio.h"
#include "runtime/mixer.h"
#include "runtime/runtime.h"
#include "runtime/sdl/audio_device.h"
#include "runtime/sound_asset.h"
#include "tests/support/quiet_device.h"

namespace tvx {
namespace {

// ---- WAV bytes built in the test ----

void put16(std::vector<uint8_t>& b, uint32_t v) {
    // The cast keeps the low byte of each shift, so bytes go out low first whatever the host's
    // order. Bits above the sixteenth are dropped, which lets a negative int cast to uint32_t come
    // out as its two's complement pair.
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// With the default of -1 the size field tells the truth; any value from 0 up is written instead,
// so a test can make the header lie about the body. It is an int64_t so that 0xFFFFFFFF stays a
// positive claim and is not mistaken for -1.
void chunk(std::vector<uint8_t>& b, const char* id, const std::vector<uint8_t>& body, int64_t claimed = -1) {
    b.insert(b.end(), id, id + 4);
    put32(b, static_cast<uint32_t>(claimed >= 0 ? claimed : static_cast<int64_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The pad byte follows the real body and is not counted in
    // the size field.
    if (body.size() % 2) b.push_back(0);
}
std::vector<uint8_t> fmtBody(int code, int channels, int rate, int bits, int align = -1) {
    std::vector<uint8_t> f;
    put16(f, static_cast<uint32_t>(code));
    put16(f, static_cast<uint32_t>(channels));
    put32(f, static_cast<uint32_t>(rate));
    // An explicit align lets a test write a frame size that disagrees with the other fields. It
    // also serves widths that are not whole bytes: 12-bit mono would come out as 12 / 8 = 1 here,
    // so that case passes 2.
    int a = align >= 0 ? align : channels * bits / 8;
    put32(f, static_cast<uint32_t>(rate * a));
    put16(f, static_cast<uint32_t>(a));
    put16(f, static_cast<uint32_t>(bits));
    return f;
}
std::vector<uint8_t> riff(const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows the field itself: the four letters of WAVE and then the
    // chunks.
    put32(b, static_cast<uint32_t>(chunks.size() + 4));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
std::vector<uint8_t> wav(std::vector<uint8_t> fmt, std::vector<uint8_t> data) {
    std::vector<uint8_t> c;
    chunk(c, "fmt ", fmt);
    chunk(c, "data", data);
    return riff(c);
}
// Takes ints so that a sample can be given as a signed value or as its bit pattern: 0xC000 is
// stored as 00 C0 and reads back as -16384.
std::vector<uint8_t> le16(std::initializer_list<int> v) {
    std::vector<uint8_t> b;
    for (int x : v) put16(b, static_cast<uint32_t>(x));
    return b;
}
std::vector<uint8_t> le32f(std::initializer_list<float> v) {
    std::vector<uint8_t> b;
    for (float x : v) {
        uint32_t u;
        // Copies the float's bits without converting its value; put32 then fixes the byte order.
        // NaN and infinity pass through unchanged this way.
        std::memcpy(&u, &x, 4);
        put32(b, u);
    }
    return b;
}
std::vector<uint8_t> extensible(int subCode, int channels, int rate, int bits) {
    auto f = fmtBody(0xFFFE, channels, rate, bits);
    // The extension's length: 2 bytes of valid bits, 4 of channel mask and a 16-byte subformat, of
    // which subCode is the first two. Together that is 22, and it has to match what is appended
    // below.
    put16(f, 22);
    put16(f, static_cast<uint32_t>(bits));
    put32(f, 3);
    put16(f, static_cast<uint32_t>(subCode));
    f.insert(f.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    return f;
}

// What is held is 16-bit samples, a mono file's one a frame: 8 and 16 bits exactly, finer encodings rounded to
// the nearest step and clamped; read back, a mono sample is heard on both sides.
TEST(WavDecoding, EveryEncodingIsHeldAsSixteenBitSamplesInItsOwnChannels) {
    std::vector<uint8_t> oddFirst;  // an odd-sized chunk with its pad byte, data before fmt
    // Three bytes force a pad byte. A reader that ignores it would look for the next chunk id one
    // byte too early and not find "data".
    chunk(oddFirst, "LIST", {1, 2, 3});
    chunk(oddFirst, "data", le16({16384}));
    chunk(oddFirst, "fmt ", fmtBody(1, 1, 8000, 16));
    const float step = 1 / 32768.0f;
    // The held samples are interleaved, so a stereo case lists left, right, left, right. Unsigned
    // 8-bit input is centred on 0x80: 0xC0 becomes (192 - 128) * 256 = 16384. In the 32-bit case
    // 0xFFFF8000 is minus half a step and gives 0, while 0x00008000 is plus half and gives 1, so
    // halves round upwards on both sides of zero. Infinity and NaN are held as 0, unlike finite
    // values out of range, which clamp.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int rate, channels;
        std::vector<int16_t> held;
    } cases[] = {
        {"8-bit mono", wav(fmtBody(1, 1, 22050, 8), {0x80, 0xC0, 0x00, 0xFF}), 22050, 1, {0, 16384, -32768, 32512}},
        {"16-bit stereo",
         wav(fmtBody(1, 2, 44100, 16), le16({16384, 0xC000, 32767, 0x8000})),
         44100,
         2,
         {16384, -16384, 32767, -32768}},
        // 0x400000 is half scale; 0x80 is half a 16-bit step (rounded up), 0x7F under it; the largest rounds
        // past 32767.
        {"24-bit mono",
         wav(fmtBody(1, 1, 48000, 24), {0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x7F,
                                        0x00, 0x00, 0xFF, 0xFF, 0x7F}),
         48000,
         1,
         {16384, -32768, 0, 1, 0, 32767}},
        {"32-bit stereo",
         wav(fmtBody(1, 2, 96000, 32), {0, 0, 0, 0x40, 0, 0, 0, 0x80, 0x00, 0x80, 0xFF, 0xFF, 0x00, 0x80, 0, 0}),
         96000,
         2,
         {16384, -32768, 0, 1}},
        {"float stereo",
         wav(fmtBody(3, 2, 44100, 32), le32f({.25f, -.75f, .6f * step, -1.4f * step})),
         44100,
         2,
         {8192, -24576, 1, -1}},
        {"float out of range or not finite",
         wav(fmtBody(3, 1, 44100, 32), le32f({2.0f, -2.0f, NAN, -INFINITY})),
         44100,
         1,
         {32767, -32768, 0, 0}},
        {"extensible PCM", wav(extensible(1, 1, 44100, 16), le16({8192})), 44100, 1, {8192}},
        {"extensible float", wav(extensible(3, 2, 44100, 32), le32f({.5f, .125f})), 44100, 2, {16384, 4096}},
        {"chunks in any order", riff(oddFirst), 8000, 1, {16384}},
        {"no samples", wav(fmtBody(1, 2, 44100, 16), {}), 44100, 2, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto a = decodeWav(c.bytes.data(), c.bytes.size(), error);
        ASSERT_TRUE(a) << error;
        EXPECT_EQ(a->rate(), c.rate);
        EXPECT_EQ(a->channels(), c.channels);
        const auto frames = static_cast<int64_t>(c.held.size()) / c.channels;
        ASSERT_EQ(a->frames(), frames);
        EXPECT_EQ(std::vector<int16_t>(a->pcm(), a->pcm() + c.held.size()), c.held);
        EXPECT_EQ(a->bytes(), c.held.size() * 2) << "two bytes a sample, nothing widened";
        // One float more than the frames need: it catches a write past the end, and it keeps the
        // buffer non-empty for the case with no samples, so that back() stays valid.
        std::vector<float> stereo(static_cast<size_t>(frames) * 2 + 1, 7.0f);
        EXPECT_EQ(a->extract(stereo.data(), frames, 0), frames);
        for (int64_t i = 0; i < frames; ++i) {
            float l = c.held[static_cast<size_t>(i * c.channels)] * step;
            // For mono, channels - 1 is 0, so this picks the same sample as the left side; for
            // stereo it picks the one after it. Exact comparison works because a 16-bit value
            // times 1/32768 has no rounding in a float.
            float r = c.held[static_cast<size_t>(i * c.channels + c.channels - 1)] * step;
            EXPECT_EQ(stereo[i * 2], l) << "#" << i;
            EXPECT_EQ(stereo[i * 2 + 1], r) << "#" << i;
            EXPECT_EQ(a->at(i).left, l) << "#" << i;
            EXPECT_EQ(a->at(i).right, r) << "#" << i;
        }
        EXPECT_EQ(stereo.back(), 7.0f);
    }
}

TEST(WavDecoding, BadOrTruncatedFilesAreRefusedWithTheReason) {
    auto good = wav(fmtBody(1, 2, 44100, 16), le16({1, 2, 3, 4}));
    // Takes its bytes by value, so good stays whole for the other cases, and leaves the size
    // fields as they were. good is 52 bytes with 8 of samples at the end, so cutting 3 leaves 5
    // behind a header that still claims 8.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(b.size() - n);
        return b;
    };
    auto onlyFmt = [](std::vector<uint8_t> fmt) {
        std::vector<uint8_t> c;
        chunk(c, "fmt ", fmt);
        return riff(c);
    };
    std::vector<uint8_t> onlyData, longList, hugeData;
    chunk(onlyData, "data", le16({1}));
    chunk(longList, "fmt ", fmtBody(1, 1, 44100, 16));
    // Two bytes follow a claim of 100. The size has to be checked against what is left of the file
    // before the reader skips ahead by it.
    chunk(longList, "LIST", {1, 2}, 100);
    chunk(hugeData, "fmt ", fmtBody(1, 1, 44100, 16));
    chunk(hugeData, "data", {1, 2}, 0xFFFFFFFFu);
    std::vector<uint8_t> notWave = good;
    // Offset 8 is the form type, after "RIFF" and its size, so only the second half of the
    // signature is wrong here.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "too short"},
        {"cut inside the header", cut(good, good.size() - 10), "too short"},
        {"not RIFF", std::vector<uint8_t>(good.size(), 'x'), "not a WAV file"},
        {"RIFF but not WAVE", notWave, "not a WAV file"},
        {"no fmt", riff(onlyData), "no fmt chunk"},
        {"no data", onlyFmt(fmtBody(1, 1, 44100, 16)), "no data chunk"},
        {"short fmt", wav({1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0}, {}), "shorter than 16"},
        {"compressed", wav(fmtBody(2, 1, 44100, 4), {}), "encoding 2 is not supported"},
        {"three channels", wav(fmtBody(1, 3, 44100, 16), {}), "3 channels"},
        {"no channels", wav(fmtBody(1, 0, 44100, 16), {}), "0 channels"},
        {"rate zero", wav(fmtBody(1, 1, 0, 16), {}), "sample rate 0"},
        {"12-bit", wav(fmtBody(1, 1, 44100, 12, 2), {}), "12-bit PCM"},
        {"64-bit float", wav(fmtBody(3, 1, 44100, 64), {}), "64-bit float"},
        {"frame size wrong", wav(fmtBody(1, 2, 44100, 16, 2), {}), "frame size 2"},
        {"data cut short", cut(good, 3), "data chunk claims 8 bytes but only 5 follow"},
        {"size field of a streaming writer", riff(hugeData), "claims 4294967295 bytes"},
        {"chunk runs past the end", riff(longList), "chunk \"LIST\" claims 100 bytes"},
        {"half a frame", wav(fmtBody(1, 2, 44100, 16), {1, 2, 3, 4, 5, 6}), "not a whole number of 4-byte frames"},
    };
    // The reason is matched as well as the refusal, so a file turned away for some other cause
    // fails the test. That is why the cases with a bad format carry an otherwise well-formed,
    // empty data chunk.
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeWav(c.bytes.data(), c.bytes.size(), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// The music is an OGG file; tests/sound covers it with every other registered name.
TEST(WavDecoding, EveryGameEffectLoadsAndIsAudible) {
    const char* names[] = {"Click",  "Pop",     "Happy", "Sparkle", "Boil1",  "Boil2", "Burn",  "Cash",    "Cups",
                           "Cut",    "Dough",   "Egg1",  "Egg2",    "Flour",  "Foot1", "Foot2", "FridgeS", "Fruit",
                           "HeyBoy", "HeyGirl", "Hi",    "Milk",    "Mix",    "Obj1",  "Obj2",  "Oven",    "Pick",
                           "Bon",    "Funda",   "Tape",  "Spray",   "Window", "Title"};
    for (const char* n : names) {
        std::string error;
        // TOVANIX_SOURCE_DIR has to be defined by the build; it makes the test independent of the
        // working directory.
        auto a = loadWav(std::string(TOVANIX_SOURCE_DIR) + "/assets/sounds/" + n + ".wav", error);
        ASSERT_TRUE(a) << error;
        float peak = 0;
        for (int64_t i = 0; i < a->frames(); ++i)
            peak = std::max({peak, std::fabs(a->at(i).left), std::fabs(a->at(i).right)});
        // A file that decodes without an error but to near silence, for instance through a wrong
        // sample width, would pass the load above and fail here.
        EXPECT_GT(peak, 0.1f) << n;
        EXPECT_LT(a->lengthMs(), 3000) << n;
    }
    std::string error;
    EXPECT_FALSE(loadWav("/nonexistent/Pop.wav", error));
    EXPECT_EQ(error, "/nonexistent/Pop.wav: cannot be opened");
}

// ---- the mixer on the virtual device ----

using NoScreen = tvx::test::QuietDevice;

// The order of the members matters: rt holds on to screen and audio is built from rt, so they are
// constructed in that order and destroyed in reverse. Declaring audio earlier would hand it a
// Runtime that does not exist yet.
struct Rig {
    explicit Rig(int rate = 44100) : audio(rt, rate) {}
    NoScreen screen;
    Runtime rt{screen};
    VirtualAudio audio;
    Mixer& mixer() { return audio.mixer(); }
    // Virtual time moves only here. The tests count on 30 display frames a second, so one call
    // renders 1470 output frames at 44100 Hz, and nothing depends on the real clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
};

// A stereo sound of the samples given as full-scale floats (pick levels that 16 bits hold exactly).
std::shared_ptr<const SoundAsset> stereoSound(const std::vector<float>& lr, int rate = 44100) {
    std::vector<int16_t> s(lr.size());
    // Uses the mixer code's own rounding, so a level such as .5 or 1/128 comes back exactly, while
    // 1/3 would come back as the nearest 16-bit step.
    std::transform(lr.begin(), lr.end(), s.begin(), toPcm16);
    return std::make_shared<SoundAsset>(rate, 2, std::move(s), 16);
}
// A sound whose every frame holds the same pair.
std::shared_ptr<const SoundAsset> level(int64_t frames, float l, float r, int rate = 44100) {
    // Since every frame is alike, any output sample shows the gain or the number of overlapping
    // sounds, whatever the playback position.
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        s[i * 2] = l;
        s[i * 2 + 1] = r;
    }
    return stereoSound(s, rate);
}
// A sound whose frame i holds about (i / frames, -i / frames): each frame tells where it came from.
std::shared_ptr<const SoundAsset> ramp(int64_t frames, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        s[i * 2] = static_cast<float>(i) / frames;
        s[i * 2 + 1] = -static_cast<float>(i) / frames;
    }
    return stereoSound(s, rate);
}

TEST(Playback, PositionAdvancesWithVirtualFramesAtAnyRate) {
    // A start offset adds to the time played: 250 ms and three frames of 33.3 ms make 350. At 8000
    // Hz on a 22050 Hz device one display frame is 735 output frames, or 266.67 source frames, so
    // the position has to keep its fraction. A negative start counts as 0.
    struct Case {
        int assetRate, deviceRate;
        double startMs;
        int frames;
        double ms;
    } cases[] = {
        {44100, 44100, 0, 3, 100},        {44100, 44100, 250, 3, 350},         {22050, 44100, 0, 3, 100},
        {48000, 44100, 1000, 30, 2000},   {44100, 48000, 500, 15, 1000},       {44100, 11025, 0, 2, 2000.0 / 30},
        {8000, 22050, 0, 1, 1000.0 / 30}, {44100, 44100, -50, 1, 1000.0 / 30},
    };
    for (auto c : cases) {
        Rig rig(c.deviceRate);
        // Five seconds of sound outlast the longest case, which reaches two seconds, so playing()
        // must still hold at the end.
        auto p = rig.mixer().play(level(c.assetRate * 5, .5f, .5f, c.assetRate), c.startMs);
        EXPECT_NEAR(p.position(), std::max(0.0, c.startMs), 1e-6);
        rig.frames(c.frames);
        EXPECT_NEAR(p.position(), c.ms, 1e-6) << c.assetRate << " Hz on " << c.deviceRate << " Hz from " << c.startMs;
        EXPECT_TRUE(p.playing());
    }
    // 11025 / 30 is not whole: over a second the frames add up exactly all the same.
    Rig odd(11025);
    // One display frame is 367.5 output frames. The half has to be carried over; dropping it each
    // time would give 367 * 30 = 11010.
    odd.frames(30);
    EXPECT_EQ(odd.audio.renderedFrames(), 11025);
}

TEST(Playback, ResamplingInterpolatesBetweenSourceFrames) {
    Rig rig(44100);
    rig.mixer().play(stereoSound({0, 0, .5f, -.5f, .25f, -.25f, .75f, -.75f}, 22050));
    rig.frames(1);
    const auto& out = rig.audio.lastFrame();
    // Each source frame covers two output frames, the second halfway to the next source frame:
    // between .5 and .25 lies .375. The last source frame has no successor, so it is held at .75
    // for its second half, and silence starts at output frame 8.
    float want[] = {0, .25f, .5f, .375f, .25f, .5f, .75f, .75f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(out[i * 2], want[i]) << i;
        EXPECT_FLOAT_EQ(out[i * 2 + 1], -want[i]) << i;
    }
    EXPECT_FLOAT_EQ(out[16], 0);
}

// A mono asset holds one sample a frame; the mixer hears it on both sides, resampled and panned as stereo is.
TEST(Playback, AMonoSoundIsHeardOnBothSides) {
    struct Case {
        double pan;
        float left, right;
    } cases[] = {{0, 1, 1}, {1, 0, 1}, {-.5f, 1, .5f}};
    for (auto c : cases) {
        Rig rig(44100);
        auto p =
            rig.mixer().play(std::make_shared<SoundAsset>(22050, 1, std::vector<int16_t>{0, 16384, 8192, -24576}, 16));
        // Pan lowers only the side it moves away from: -.5 leaves the left at full level and
        // halves the right, and 1 mutes the left.
        p.setPan(c.pan);
        rig.frames(1);
        const auto& out = rig.audio.lastFrame();
        float want[] = {0, .25f, .5f, .375f, .25f, -.25f, -.75f, -.75f};
        for (int i = 0; i < 8; ++i) {
            EXPECT_FLOAT_EQ(out[i * 2], want[i] * c.left) << c.pan << " #" << i;
            EXPECT_FLOAT_EQ(out[i * 2 + 1], want[i] * c.right) << c.pan << " #" << i;
        }
        EXPECT_EQ(out[16], 0) << "and ends after its fourth frame";
    }
}

TEST(Playback, EndArrivesOnceOnTheGameThreadInTheFrameOfTheLastSample) {
    // A display frame takes 1470 output frames, so 4410 end exactly in the third and 4411 need a
    // fourth. Starting at 50 ms leaves 2205, which end in the second. A start at or past the end,
    // or a sound without frames, still reports its end, with the first frame rendered.
    struct Case {
        int64_t frames;
        int rate;
        double startMs;
        int endFrame;
    } cases[] = {
        {4410, 44100, 0, 3},  {4411, 44100, 0, 4},   {1, 44100, 0, 1},      {2205, 22050, 0, 3},
        {4410, 44100, 50, 2}, {4410, 44100, 100, 1}, {4410, 44100, 900, 1}, {0, 44100, 0, 1},
    };
    for (auto c : cases) {
        Rig rig;
        auto sound = level(c.frames, .5f, .5f, c.rate);
        auto p = rig.mixer().play(sound, c.startMs);
        std::vector<int> endedAt;
        int frame = 0;
        auto game = std::this_thread::get_id();
        // The handler reads frame by reference, so the loop below has to set it before it runs the
        // frame it names.
        p.onEnd([&] {
            EXPECT_EQ(std::this_thread::get_id(), game);
            endedAt.push_back(frame);
        });
        for (frame = 1; frame <= 10; ++frame) {
            rig.frames(1);
            EXPECT_EQ(p.playing(), frame < c.endFrame)
                << c.frames << " frames from " << c.startMs << " ms, frame " << frame;
        }
        // Comparing the whole list checks the frame and also that the end came once, since the
        // loop runs on to frame 10.
        EXPECT_EQ(endedAt, std::vector<int>{c.endFrame}) << c.frames << " frames from " << c.startMs << " ms";
        // The position stops at the sound's length, even for the case that asked to start at 900
        // ms in a sound of 100 ms.
        EXPECT_DOUBLE_EQ(p.position(), sound->lengthMs());
        EXPECT_EQ(p.leftPeak(), 0);
        EXPECT_EQ(rig.mixer().playingCount(), 0);
    }
}

TEST(Playback, AnEndHandlerCanStartTheSoundAgain) {
    Rig rig;
    auto sound = level(4410, .5f, .5f);
    std::vector<int> ends;
    int frame = 0;
    // A std::function, since a lambda cannot refer to itself by an auto name. It is captured by
    // reference and so has to outlive the playbacks that call it.
    std::function<void()> again = [&] {
        ends.push_back(frame);
        if (ends.size() < 3) rig.mixer().play(sound).onEnd(again);
    };
    // The returned handle is dropped at once. The sound plays on and its end still arrives, so a
    // handle does not keep a playback alive.
    rig.mixer().play(sound).onEnd(again);
    for (frame = 1; frame <= 12; ++frame) rig.frames(1);
    // A sound restarted from the handler in frame 3 is first heard in frame 4, so it fills frames
    // 4 to 6 and ends in 6. Running on to 12 shows that no fourth end follows.
    EXPECT_EQ(ends, (std::vector<int>{3, 6, 9}));
}

TEST(Playback, StopSilencesAtOnceKeepsThePositionAndSendsNoEnd) {
    Rig rig;
    auto p = rig.mixer().play(level(44100, .5f, .5f));
    bool ended = false;
    p.onEnd([&] { ended = true; });
    rig.frames(2);
    p.stop();
    EXPECT_FALSE(p.playing());
    EXPECT_NEAR(p.position(), 2000.0 / 30, 1e-9);
    // Forty frames are longer than what was left of the one-second sound, so an end that was
    // merely postponed would show up by now.
    rig.frames(40);
    EXPECT_FALSE(ended);
    EXPECT_NEAR(p.position(), 2000.0 / 30, 1e-9);
    EXPECT_EQ(rig.audio.lastFrame()[0], 0);
    // A second stop and a volume change on a stopped playback must do nothing, and in particular
    // must not bring it back.
    p.stop();
    p.setVolume(.5);
    EXPECT_EQ(rig.mixer().playingCount(), 0);
}

TEST(Playback, VolumeAndPanShapeWhatIsPlayedAndItsPeaks) {
    // Volume and pan multiply: .5 at volume .4 is .2 on the left, and pan -.5 halves the right to
    // .1. Out of range values clamp, 2 to 1 and -3 to -1, and NaN leaves full volume in the
    // centre.
    struct Case {
        double volume, pan, left, right;
    } cases[] = {
        {1, 0, .5, .5},    {.5, 0, .25, .25}, {1, -1, .5, 0}, {1, 1, 0, .5},      {1, .5, .25, .5},
        {.4, -.5, .2, .1}, {0, 0, 0, 0},      {2, -3, .5, 0}, {NAN, NAN, .5, .5},
    };
    for (auto c : cases) {
        Rig rig;
        auto p = rig.mixer().play(level(44100, .5f, -.5f));
        // One block is rendered first, so that the new settings reach a sound already playing and
        // not one about to start.
        rig.frames(1);
        p.setVolume(c.volume);
        p.setPan(c.pan);
        rig.frames(1);  // takes effect from the next block
        EXPECT_NEAR(p.leftPeak(), c.left, 1e-6) << c.volume << " " << c.pan;
        EXPECT_NEAR(p.rightPeak(), c.right, 1e-6) << c.volume << " " << c.pan;
        EXPECT_NEAR(rig.audio.lastFrame()[0], c.left, 1e-6);
        // The right channel was fed with -.5, so its output stays negative while its peak is
        // reported as a magnitude.
        EXPECT_NEAR(rig.audio.lastFrame()[1], -c.right, 1e-6);
    }
}

TEST(Playback, IdleHandlesAreHarmless) {
    Rig rig;
    Playback none;
    Playback refused = rig.mixer().play(nullptr);
    // A default handle and one from a refused play must behave alike, so callers can use the
    // result of play() without testing it.
    for (Playback* p : {&none, &refused}) {
        EXPECT_FALSE(*p);
        p->stop();
        p->setVolume(.5);
        p->setPan(1);
        p->onEnd([] { FAIL(); });
        EXPECT_FALSE(p->playing());
        EXPECT_EQ(p->position(), 0);
        EXPECT_EQ(p->leftPeak() + p->rightPeak() + p->volume() + p->pan(), 0);
    }
    EXPECT_FALSE(rig.mixer().stream(nullptr));
    EXPECT_FALSE(rig.mixer().stream([](float*, int n) { return n; }, 0));
    // Gives the FAIL handlers above a chance to run, should an end be queued for a playback that
    // does not exist.
    rig.frames(3);
}

TEST(Playback, ManyOverlappingPlaybacksAddUpAndEndIndependently) {
    Rig rig;
    auto sound = level(4410, 1 / 128.0f, 1 / 128.0f);  // three display frames long
    std::vector<Playback> ps;
    int ends = 0;
    for (int i = 0; i < 40; ++i) {
        ps.push_back(rig.mixer().play(sound));
        ps.back().onEnd([&] { ++ends; });
        rig.frames(1);
        // One sound starts per frame and each lasts three, so the sum climbs from 1/128 to 3/128
        // and stays there. 1/128 is 256 steps of 16 bits and therefore held exactly.
        EXPECT_NEAR(rig.audio.lastFrame()[0], std::min(i + 1, 3) / 128.0, 1e-6) << i;
    }
    rig.frames(3);
    EXPECT_EQ(ends, 40);
    for (auto& p : ps) EXPECT_FALSE(p.playing());

    // Past the limit starts are refused; what plays is clamped to full scale.
    auto loud = level(44100, .5f, -.5f);
    for (int i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_TRUE(rig.mixer().play(loud));
    EXPECT_FALSE(rig.mixer().play(loud));
    rig.frames(1);
    EXPECT_EQ(rig.audio.lastFrame()[0], 1.0f);
    EXPECT_EQ(rig.audio.lastFrame()[1], -1.0f);
    // Frees the voices at once: the next play succeeds with no block rendered in between.
    rig.mixer().stopAll();
    EXPECT_TRUE(rig.mixer().play(loud));
}

TEST(Extraction, CopiesTheFramesThatExist) {
    auto sound = ramp(100);
    struct Case {
        // A start before 0 yields nothing, even where the range would reach existing frames: -1
        // with a count of 10 returns 0 and not 9. A range past the end is cut short, so 95 with 10
        // returns 5.
        int64_t start, count, got;
    } cases[] = {{0, 10, 10}, {95, 10, 5}, {99, 1, 1}, {100, 10, 0}, {-1, 10, 0}, {50, 0, 0}, {0, 500, 100}};
    for (auto c : cases) {
        // Room for the largest count, 500 stereo frames, plus one more frame, so that the first
        // float after the result can be checked in each case.
        std::vector<float> out(1002, 7.0f);
        EXPECT_EQ(sound->extract(out.data(), c.count, c.start), c.got) << c.start << "+" << c.count;
        for (int64_t i = 0; i < c.got; ++i) {
            // The same rounding that ramp() went through, then back to a float, so the comparison
            // can be exact.
            EXPECT_EQ(out[i * 2], toPcm16((c.start + i) / 100.0f) / 32768.0f);
            EXPECT_EQ(out[i * 2 + 1], toPcm16(-(c.start + i) / 100.0f) / 32768.0f);
        }
        EXPECT_EQ(out[c.got * 2], 7.0f) << "wrote past what it returned";
    }
    std::string error;
    auto bytes = wav(fmtBody(1, 1, 44100, 16), le16({16384, 8192}));
    auto mono = decodeWav(bytes.data(), bytes.size(), error);
    float two[4];
    ASSERT_EQ(mono->extract(two, 2, 0), 2);
    EXPECT_EQ(std::vector<float>(two, two + 4), (std::vector<float>{.5f, .5f, .25f, .25f}));
}

// ---- generated sounds ----

// Feeds frame k as (k * 1e-5, -k * 1e-5) and records each request.
struct Counter {
    // next runs on across calls, so a block that is skipped, repeated or swapped shows as a jump
    // in the values heard.
    int64_t next = 0, last = -1;  // last: frames in all before the feed stops (-1: never)
    std::vector<int> asked;
    int operator()(float* out, int frames) {
        asked.push_back(frames);
        // With last at 3172 and blocks of 3072, the first call returns 3072 and the second 100.
        // Returning fewer frames than asked is how a feed says that it has finished.
        int n = last < 0 ? frames : static_cast<int>(std::clamp<int64_t>(last - next, 0, frames));
        for (int i = 0; i < n; ++i, ++next) {
            out[i * 2] = static_cast<float>(next) * 1e-5f;
            out[i * 2 + 1] = -static_cast<float>(next) * 1e-5f;
        }
        return n;
    }
};

TEST(GeneratedSound, PlaysTheFedBlocksInOrderAndAsksOnTheGameThread) {
    Rig rig;
    Counter feed;
    auto game = std::this_thread::get_id();
    auto p = rig.mixer().stream([&](float* out, int n) {
        EXPECT_EQ(std::this_thread::get_id(), game);
        return feed(out, n);
    });
    std::vector<float> heard;
    for (int f = 0; f < 10; ++f) {
        rig.frames(1);
        // lastFrame() holds just the latest display frame's output, so it has to be collected
        // after every frame to compare the whole run.
        heard.insert(heard.end(), rig.audio.lastFrame().begin(), rig.audio.lastFrame().end());
    }
    ASSERT_EQ(heard.size(), 14700u * 2);
    for (int64_t k = 0; k < 14700; ++k) {
        ASSERT_FLOAT_EQ(heard[k * 2], k * 1e-5f) << k;
        ASSERT_FLOAT_EQ(heard[k * 2 + 1], -k * 1e-5f) << k;
    }
    EXPECT_NEAR(p.position(), 14700 * 1000.0 / 44100, 1e-9);
    // The feed rises steadily, so the peak of the last block is its final frame, number 14699.
    EXPECT_NEAR(p.leftPeak(), 14699 * 1e-5, 1e-6);
    for (int n : feed.asked) EXPECT_EQ(n, 3072);
    // Never far ahead of what is heard, never behind it.
    EXPECT_GE(feed.next, 14700 + 3072);
    // The queue is kept topped up by whole blocks, so the lead over the 14700 frames heard stays
    // between one block and four.
    EXPECT_LE(feed.next, 14700 + 4 * 3072);
    EXPECT_EQ(rig.mixer().underruns(), 0);
}

TEST(GeneratedSound, AShortBlockEndsItOnceItsFramesHavePlayed) {
    Rig rig;
    Counter feed;
    feed.last = 3172;  // one full block, then 100 frames
    // std::ref makes the mixer call this very object; a copy would leave feed.asked and feed.next
    // untouched here.
    auto p = rig.mixer().stream(std::ref(feed));
    int ends = 0, frame = 0;
    std::vector<int> endedAt;
    p.onEnd([&] {
        endedAt.push_back(frame);
        ++ends;
    });
    for (frame = 1; frame <= 6; ++frame) rig.frames(1);
    EXPECT_EQ(endedAt, std::vector<int>{3});  // 3172 frames end inside the third 1470
    EXPECT_EQ(feed.asked.size(), 2u);         // nothing asked after the short block
    EXPECT_FALSE(p.playing());
    EXPECT_NEAR(p.position(), 3172 * 1000.0 / 44100, 1e-9);
}

TEST(GeneratedSound, AStarvedQueuePlaysSilenceAndResumesWhereItWas) {
    Mixer m(44100);  // driven by hand, as an audio thread would, to starve it on purpose
    Counter feed;
    // A block of 882 frames is 20 ms, small enough for the queue to come out at a round number
    // below.
    auto p = m.stream(std::ref(feed), 882);
    std::vector<float> out(2 * 10000);
    m.render(out.data(), 500);
    EXPECT_EQ(m.underruns(), 0);  // not fed yet: waiting for its start, not starved
    EXPECT_EQ(p.position(), 0);
    m.feedStreams();
    ASSERT_EQ(feed.next, 8820);  // a fifth of a second ahead, in whole blocks
    // Asks for 1180 frames more than are queued. The shortfall is filled with silence and counted
    // as one underrun, not one per missing frame.
    m.render(out.data(), 10000);
    EXPECT_EQ(m.underruns(), 1);
    EXPECT_FLOAT_EQ(out[8819 * 2], 8819e-5f);
    EXPECT_EQ(out[8820 * 2], 0);
    // Silence does not move the position: 8820 frames are 200 ms, although 10000 have been
    // rendered since.
    EXPECT_NEAR(p.position(), 200, 1e-9);
    EXPECT_TRUE(p.playing());
    m.feedStreams();
    m.render(out.data(), 1);
    // The first frame after the gap is number 8820, straight after the last one heard, so starving
    // delays the sound without losing any of it.
    EXPECT_FLOAT_EQ(out[0], 8820e-5f);
}

TEST(GeneratedSound, AtItsOwnRateItIsResampledLikeAnAsset) {
    Rig rig(44100);
    Counter feed;
    auto p = rig.mixer().stream(std::ref(feed), 3072, 22050);
    rig.frames(3);
    EXPECT_NEAR(p.position(), 100, 1e-9);
    // The third display frame starts at output frame 2940, which is source frame 1470. Index 3 is
    // the right side of the next output frame, half a source frame later at 1470.5.
    EXPECT_NEAR(rig.audio.lastFrame()[3], -1470.5e-5, 1e-7);  // halfway between source frames
}

// ---- both threads at once ----

// Its sharpest check is a run under -fsanitize=thread: every call the game makes, against a render loop.
TEST(MixerThreads, GameCallsWhileTheAudioThreadRenders) {
    Mixer m(44100);
    // Atomic because the audio thread polls it while this one sets it. The counters below need no
    // such care: feeds and end handlers run on this thread, from feedStreams() and deliverEnds().
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        while (!done) {
            m.render(out.data(), 256);
            std::this_thread::yield();
        }
    });
    // At 300 frames a sound lasts about one render block of 256, so ends keep arriving while the
    // game's calls overlap with rendering.
    auto shortSound = level(300, .3f, .3f);
    Counter feed;
    int ends = 0, stopped = 0;
    std::vector<Playback> live;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
        // The streams share one feed that does not finish, so they last until stopped, and voices
        // may run out. A refused start yields an idle handle, which the calls below have to
        // accept.
        auto p = i % 5 == 0 ? m.stream(std::ref(feed), 256) : m.play(shortSound, i % 3);
        p.onEnd([&] { ++ends; });
        p.setVolume((i % 10) / 10.0);
        p.setPan((i % 7) / 3.0 - 1);
        live.push_back(p);
        if (i % 4 == 0 && live.front().playing()) {
            live.front().stop();
            ++stopped;
        }
        // Drops the oldest handle while its sound may still be playing, so handles also go away in
        // the middle of a render.
        if (live.size() > 20) live.erase(live.begin());
        (void)(p.position() + p.leftPeak() + p.rightPeak());
        m.feedStreams();
        m.deliverEnds();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    done = true;
    // Has to come before m and out of scope objects go: a std::thread destroyed while joinable
    // ends the process, and the loop uses m until it sees done.
    audio.join();
    EXPECT_GT(ends + stopped, 0);
    EXPECT_LE(m.playingCount(), Mixer::kMaxVoices);
}

// ---- SDL's device ----

TEST(AudioDeviceTest, ConvertsStereoFloatToWhatTheDeviceTook) {
    const float in[] = {.5f, -1.0f};
    // Full scale is symmetric here: -1 becomes -32767 (0x8001), not -32768, and .5 becomes 16384.
    // Unsigned formats shift that by half the range, giving 0x0001 and 0xC000. Mono averages both
    // sides, (.5 - 1) / 2 = -.25, which is 0x60 in U8. With six channels the first two carry the
    // sound and the rest are zero.
    struct Case {
        const char* name;
        uint16_t format;
        int channels;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"S16LSB stereo", AUDIO_S16LSB, 2, {0x00, 0x40, 0x01, 0x80}},
        {"S16MSB stereo", AUDIO_S16MSB, 2, {0x40, 0x00, 0x80, 0x01}},
        {"U16LSB stereo", AUDIO_U16LSB, 2, {0x00, 0xC0, 0x01, 0x00}},
        {"U8 mono", AUDIO_U8, 1, {0x60}},
        {"S8 stereo", AUDIO_S8, 2, {0x40, 0x81}},
        {"S32LSB stereo", AUDIO_S32LSB, 2, {0x00, 0x00, 0x00, 0x40, 0x01, 0x00, 0x00, 0x80}},
        {"F32LSB mono", AUDIO_F32LSB, 1, {0x00, 0x00, 0x80, 0xBE}},
        {"F32MSB stereo", AUDIO_F32MSB, 2, {0x3F, 0x00, 0x00, 0x00, 0xBF, 0x80, 0x00, 0x00}},
        {"S16LSB 5.1", AUDIO_S16LSB, 6, {0x00, 0x40, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (auto& c : cases) {
        // The extra byte must keep its 0xEE, which shows that the conversion writes no more than
        // one frame of the format.
        std::vector<uint8_t> out(c.bytes.size() + 1, 0xEE);
        ASSERT_TRUE(convertStereoFloat(in, 1, c.format, c.channels, out.data())) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), c.bytes) << c.name;
        EXPECT_EQ(out.back(), 0xEE) << c.name;
    }
    EXPECT_FALSE(convertStereoFloat(in, 0, 0x8018, 2, nullptr));  // 24-bit: no such SDL format
    // With no frames and no buffer, the refusal has to come from the format or channel count
    // alone.
    EXPECT_FALSE(convertStereoFloat(in, 0, AUDIO_S16LSB, 0, nullptr));
}

TEST(AudioDeviceTest, OpensOnTheDummyDriverAndPlaysForAMoment) {
    // SDL reads this when its audio starts up, so it has to be set before the output is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    NoScreen screen;
    Runtime rt(screen);
    auto out = openAudioOutput(rt, false);
    // openAudioOutput() can return another kind of output when SDL's device does not open, and the
    // checks below would then say nothing about SDL.
    ASSERT_TRUE(dynamic_cast<AudioDevice*>(out.get())) << "fell back to " << out->describe();
    EXPECT_EQ(Mixer::current(), &out->mixer());
    // Two seconds of sound, well beyond the 100 ms the loop waits for, so it should still be
    // playing afterwards.
    auto p = out->mixer().play(level(out->mixer().outputRate() * 2, .5f, .5f, out->mixer().outputRate()));
    Counter feed;
    auto s = out->mixer().stream(std::ref(feed));
    // Here real time passes on SDL's own thread, so the loop waits up to about 600 ms and the
    // checks ask only for progress, not for exact positions. poll() runs the "audio" poller, which
    // keeps the stream fed.
    for (int i = 0; i < 30 && p.position() < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        rt.poll();
    }
    EXPECT_GT(p.position(), 0) << out->describe();
    EXPECT_GT(feed.next, 0);
    EXPECT_TRUE(p.playing());
    // Closing the output must also clear the current mixer and take its poller out of rt; one left
    // behind would be called by the next poll() after its device is gone.
    out.reset();
    EXPECT_EQ(Mixer::current(), nullptr);
    EXPECT_EQ(rt.pollers.count("audio"), 0u);
}

}  // namespace
}  // namespace tvx
