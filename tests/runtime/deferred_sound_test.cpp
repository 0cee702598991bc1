// A sound decoded on a worker plays while it decodes: starting it waits for nothing, the mixer plays only
// the frames already there, picks up where it stopped as more come, and ends once the decode is done; an
// output on a virtual clock waits for the decode instead. Without threads, playing decodes at once.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/mixer.h"
#include "runtime/sound_asset.h"
#include "runtime/threads.h"

namespace tvx {
namespace {

constexpr int kRate = 44100;
constexpr int64_t kFrames = 3000, kFirst = 1000;

int16_t pcmAt(int64_t i) { return static_cast<int16_t>(i % 100 * 160 + 3000); }
float sampleAt(int64_t i) { return pcmAt(i) / 32768.0f; }

// A decoder that writes the first kFirst frames at once and the rest only when the test lets it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void release() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
};

std::shared_ptr<const SoundAsset> gatedSound(std::shared_ptr<Gate> gate, int64_t decodes) {
    return std::make_shared<SoundAsset>(
        kRate, 2, 0, kFrames,
        [gate, decodes](int16_t* out, int64_t room, const std::function<void(int64_t)>& progress) {
            auto write = [&](int64_t from, int64_t to) {
                for (int64_t i = from; i < to; ++i) out[i * 2] = out[i * 2 + 1] = pcmAt(i);
                progress(to);
            };
            write(0, kFirst);
            std::unique_lock lock(gate->m);
            gate->cv.wait(lock, [&] { return gate->open; });
            write(kFirst, std::min(decodes, room));
            return SoundAsset::Filled{std::min(decodes, room), decodes < room ? "cut short" : ""};
        });
}

void waitDecoded(const SoundAsset& a) {
    for (int i = 0; i < 2000 && !a.decoded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(a.decoded());
}

TEST(DeferredSound, PlaysWhatIsDecodedAndEndsOnceTheDecodeIsDone) {
    if (!threadsAvailable()) GTEST_SKIP() << "no worker to decode on";
    auto gate = std::make_shared<Gate>();
    auto sound = gatedSound(gate, kFrames);
    Mixer mixer(kRate);
    Playback p = mixer.play(sound);  // starts the decode on a worker, and does not wait for it
    ASSERT_TRUE(p);
    EXPECT_EQ(sound->length(), kFrames) << "the headers' length, before any decoding is done";
    for (int i = 0; i < 2000 && sound->playable() < kFirst; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(sound->playable(), kFirst);
    EXPECT_FALSE(sound->decoded());

    std::vector<float> out(2 * 2000);
    mixer.render(out.data(), 2000);
    for (int64_t i : {int64_t{0}, kFirst / 2, kFirst - 1}) {
        EXPECT_FLOAT_EQ(out[i * 2], sampleAt(i)) << i;
    }
    for (int64_t i : {kFirst, int64_t{1999}}) {
        EXPECT_EQ(out[i * 2], 0.0f) << "not decoded yet: silence at " << i;
    }
    mixer.deliverEnds();
    EXPECT_TRUE(p.playing()) << "running dry is not the end";

    gate->release();
    waitDecoded(*sound);
    out.assign(2 * 2500, 1.0f);
    mixer.render(out.data(), 2500);
    EXPECT_FLOAT_EQ(out[0], sampleAt(kFirst)) << "it goes on where it stopped";
    EXPECT_FLOAT_EQ(out[(kFrames - kFirst - 1) * 2], sampleAt(kFrames - 1));
    EXPECT_EQ(out[(kFrames - kFirst) * 2], 0.0f);
    mixer.deliverEnds();
    EXPECT_FALSE(p.playing()) << "the last frame has played";
}

// Driven by a virtual clock, the mixer waits for the decode instead: a run hears the same whatever the
// decoding thread's speed.
TEST(DeferredSound, AnOutputOnAVirtualClockWaitsForTheDecode) {
    if (!threadsAvailable()) GTEST_SKIP() << "no worker to decode on";
    auto gate = std::make_shared<Gate>();
    auto sound = gatedSound(gate, kFrames);
    Mixer mixer(kRate);
    mixer.waitForDecodes(true);
    Playback p = mixer.play(sound);
    std::thread later([gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate->release();
    });
    std::vector<float> out(2 * 2000);
    mixer.render(out.data(), 2000);
    later.join();
    EXPECT_TRUE(sound->decoded());
    for (int64_t i : {int64_t{0}, kFirst, int64_t{1999}}) {
        EXPECT_FLOAT_EQ(out[i * 2], sampleAt(i)) << i;
    }
    EXPECT_EQ(mixer.underruns(), 0);
}

// A decode that ends early (damaged data) ends the sound there, not at the headers' length.
TEST(DeferredSound, ADecodeCutShortEndsTheSoundWhereTheSamplesEnd) {
    auto gate = std::make_shared<Gate>();
    const int64_t decodes = 1500;
    auto sound = gatedSound(gate, decodes);
    gate->release();
    EXPECT_EQ(sound->frames(), decodes) << "frames() waits for the decode";
    EXPECT_EQ(sound->decodeError(), "cut short");
    EXPECT_EQ(sound->length(), decodes);
    Mixer mixer(kRate);
    Playback p = mixer.play(sound, 1000.0 * 1450 / kRate);
    std::vector<float> out(2 * 200);
    mixer.render(out.data(), 200);
    EXPECT_NEAR(out[0], sampleAt(1450), 1e-5);
    EXPECT_NEAR(out[49 * 2], sampleAt(1499), 1e-5);
    EXPECT_EQ(out[60 * 2], 0.0f);
    mixer.deliverEnds();
    EXPECT_FALSE(p.playing());
}

// Without threads nothing would ever decode a sound played before its first use: playing decodes it, so
// the first render hears all of it rather than silence.
TEST(DeferredSound, WithoutThreadsPlayingDecodesAtOnce) {
    if (threadsAvailable()) GTEST_SKIP() << "runs with TOVANIX_THREADS=0";
    auto gate = std::make_shared<Gate>();
    gate->release();
    auto sound = gatedSound(gate, kFrames);
    Mixer mixer(kRate);
    Playback p = mixer.play(sound);
    EXPECT_TRUE(sound->decoded());
    std::vector<float> out(2 * 2000);
    mixer.render(out.data(), 2000);
    for (int64_t i : {int64_t{0}, kFirst, int64_t{1999}}) {
        EXPECT_FLOAT_EQ(out[i * 2], sampleAt(i)) << i;
    }
}

}  // namespace
}  // namespace tvx
