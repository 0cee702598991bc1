// Variable-speed playback: the blocks it feeds the mixer, read back from the virtual device. The device
// runs at the source's rate, so each output frame is one generated frame as it was fed.
#include <cmath>

#include "tests/sound/sound_rig.h"

namespace sound_test {
namespace {

constexpr int kBlock = Sound::kBlockSize;

struct PitchRig : Rig {
    std::shared_ptr<const tvx::SoundAsset> src;
    Sound* s = nullptr;
    std::vector<float> out;  // everything rendered since the start, L R L R ...

    explicit PitchRig(int64_t frames) : src(ramp(frames)) { s = &player().addSound(src, "Pitch", false, 1); }
    void run(int displayFrames) {
        for (int i = 0; i < displayFrames; ++i) {
            frames(1);
            out.insert(out.end(), audio->lastFrame().begin(), audio->lastFrame().end());
        }
    }
    int64_t outFrames() const { return static_cast<int64_t>(out.size() / 2); }
    float left(int64_t i) const { return out[static_cast<size_t>(i) * 2]; }
    float right(int64_t i) const { return out[static_cast<size_t>(i) * 2 + 1]; }
    float srcLeft(int64_t i) const { return src->at(i).left; }
    float srcRight(int64_t i) const { return src->at(i).right; }
};

// At rate 1 the blocks are the source itself. The first pass starts at 0; once the read position
// reaches the end less the end skip it goes back to the start skip.
TEST(Pitch, RateOneReproducesTheSourceAndWrapsToTheStartSkip) {
    struct Case {
        const char* what;
        double startSkip, endSkip;
    } cases[] = {{"whole sound", 0, 0}, {"skips at both ends", kBlock, kBlock}, {"start skip only", kBlock, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        PitchRig rig(4 * kBlock);
        rig.s->pitchPlay(c.startSkip, c.endSkip);
        EXPECT_TRUE(rig.s->isPlaying);
        rig.s->setPitchRate(1);
        rig.run(30);
        EXPECT_EQ(rig.started(), std::vector<std::string>{"Pitch"});
        const auto from = static_cast<int64_t>(c.startSkip);
        const auto end = 4 * kBlock - static_cast<int64_t>(c.endSkip);
        int64_t i = 0;
        for (int64_t o = 0; o < rig.outFrames(); ++o, ++i) {
            if (i == end) i = from;
            ASSERT_EQ(rig.left(o), rig.srcLeft(i)) << "output frame " << o;
            ASSERT_EQ(rig.right(o), rig.srcRight(i)) << "output frame " << o;
        }
        EXPECT_EQ(rig.outFrames(), 44100);
    }
}

// At rate 2 every other source frame: a pass of 10000 frames gives 5000, then the block is silent to
// its end (the source ran out inside it), and the next pass starts with the next block.
TEST(Pitch, RateTwoHalvesTheLengthAndFillsTheRestOfTheLastBlockWithSilence) {
    PitchRig rig(10000);
    rig.s->pitchPlay();
    rig.s->setPitchRate(2);
    rig.run(10);
    ASSERT_GE(rig.outFrames(), 2 * kBlock + 5000);
    for (int64_t pass : {int64_t{0}, int64_t{2 * kBlock}}) {
        for (int64_t j = 0; j < 5000; ++j) {
            ASSERT_EQ(rig.left(pass + j), rig.srcLeft(2 * j)) << pass + j;
            ASSERT_EQ(rig.right(pass + j), rig.srcRight(2 * j)) << pass + j;
        }
    }
    for (int64_t j = 5000; j < 2 * kBlock; ++j) {
        ASSERT_EQ(rig.left(j), 0.0f) << j;
        ASSERT_EQ(rig.right(j), 0.0f) << j;
    }
}

// Between source frames the output is interpolated in a straight line; at rate 0 it is silent.
TEST(Pitch, SlowRatesInterpolateAndRateZeroIsSilent) {
    struct Case {
        double rate;
        int64_t check;
    } cases[] = {{0.5, 3000}, {0.25, 4000}, {0.75, 3000}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.rate);
        PitchRig rig(10000);
        rig.s->pitchPlay();
        rig.s->setPitchRate(c.rate);
        rig.run(4);
        for (int64_t j = 0; j < c.check; ++j) {
            double at = static_cast<double>(j) * c.rate;  // exact in binary for these rates
            auto i = static_cast<int64_t>(at);
            double f = at - static_cast<double>(i);
            ASSERT_NEAR(rig.left(j), rig.srcLeft(i) + f * (rig.srcLeft(i + 1) - rig.srcLeft(i)), 1e-6) << j;
            ASSERT_NEAR(rig.right(j), rig.srcRight(i) + f * (rig.srcRight(i + 1) - rig.srcRight(i)), 1e-6) << j;
        }
    }

    PitchRig rig(10000);
    rig.s->pitchPlay();
    rig.run(3);
    for (float v : rig.out) ASSERT_EQ(v, 0.0f);
    rig.s->setPitchRate(-3);
    EXPECT_EQ(rig.s->pitchRate(), 0);
    rig.s->setPitchRate(NAN);
    EXPECT_EQ(rig.s->pitchRate(), 0);
    rig.s->setPitchRate(1e12);
    EXPECT_EQ(rig.s->pitchRate(), Sound::kMaxPitchRate);
    rig.run(3);  // a huge rate reads a little of the sound per block, and nothing out of bounds
    EXPECT_EQ(rig.mixer().playingCount(), 1);
}

TEST(Pitch, StopDetachesTheFeedAndTheSwitchesApply) {
    PitchRig rig(10000);
    rig.s->pitchPlay();
    rig.s->setPitchRate(1);
    rig.run(2);
    rig.s->stop();
    EXPECT_FALSE(rig.s->isPlaying);
    rig.run(2);
    EXPECT_EQ(rig.mixer().playingCount(), 0);
    EXPECT_EQ(rig.nullChannelLines(), 0);

    // A new pitch start replaces the running one, whose feed then ends it.
    rig.s->pitchPlay();
    rig.s->pitchPlay();
    rig.run(20);
    EXPECT_EQ(rig.mixer().playingCount(), 1);

    rig.player().stopSounds();
    rig.s->pitchPlay();
    EXPECT_FALSE(rig.s->isPlaying);
    rig.run(2);
    EXPECT_EQ(rig.mixer().playingCount(), 0);
}

}  // namespace
}  // namespace sound_test
