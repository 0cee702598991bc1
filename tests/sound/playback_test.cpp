// One sound object on the real mixer: passes and loops by restart, overlapping starts, volume and pan
// with and without a handle, a device that refuses, and objects destroyed while their sound runs.
#include "tests/sound/sound_rig.h"

namespace sound_test {
namespace {

// A 0.1 s effect lasts exactly three display frames.
constexpr double kShort = 0.1;

TEST(Passes, OnePassEndsWithTheCallbackAndLoopingRestartsAtTheLoopPosition) {
    struct Case {
        const char* what;
        bool loop;
        double loopPos;
    } cases[] = {{"once", false, 0}, {"loop from the start", true, 0}, {"loop from 50 ms", true, 50}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        auto& s = rig.player().addSound(level(kShort, .5f, .5f), "Pop", false, 1);
        std::vector<double> restartedAt;
        std::vector<bool> playingAtEnd;
        s.onComplete([&](Sound& m) {
            EXPECT_EQ(&m, &s);
            restartedAt.push_back(m.position());
            playingAtEnd.push_back(m.isPlaying);
        });
        c.loop ? s.loop(c.loopPos) : s.play();
        double longest = 0;
        for (int i = 0; i < 30; ++i) {
            rig.frames(1);
            longest = std::max(longest, s.position());
        }
        if (!c.loop) {
            EXPECT_EQ(restartedAt.size(), 1u);
            EXPECT_FALSE(s.isPlaying);
            EXPECT_EQ(rig.started().size(), 1u);
            continue;
        }
        // Every pass is a new start at the loop position, so the position never runs past the end.
        EXPECT_GE(restartedAt.size(), 10u);
        for (double at : restartedAt) EXPECT_NEAR(at, c.loopPos, 1e-6);
        for (bool p : playingAtEnd) EXPECT_TRUE(p);
        EXPECT_LE(longest, kShort * 1000 + 1e-6);
        EXPECT_TRUE(s.isPlaying);
        EXPECT_EQ(rig.started().size(), restartedAt.size() + 1);
        s.stop();
        rig.frames(5);
        EXPECT_EQ(rig.mixer().playingCount(), 0);
        EXPECT_EQ(rig.nullChannelLines(), 0);
    }
}

// The earlier start runs to its end untracked: stop reaches only the latest, and only the latest's
// end counts.
TEST(Passes, ASecondPlayOverlapsAndOnlyTheLatestIsTracked) {
    Rig rig;
    auto& s = rig.player().addSound(level(0.5, .25f, .25f), "Cups", false, 1);
    int ends = 0;
    s.onComplete([&](Sound&) { ++ends; });
    s.play();
    rig.frames(6);
    s.play();
    rig.frames(1);
    EXPECT_EQ(rig.mixer().playingCount(), 2);
    EXPECT_NEAR(s.position(), kFrameMs, 1e-6);
    EXPECT_NEAR(rig.audio->lastFrame()[0], .5f, 1e-6) << "both are heard";

    rig.frames(9);  // the first one ends here
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(s.isPlaying);
    s.play();
    s.stop();
    EXPECT_EQ(rig.mixer().playingCount(), 1) << "the second start is no longer tracked either";
    rig.frames(15);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(s.isPlaying);
    EXPECT_EQ(rig.mixer().playingCount(), 0);
}

TEST(Passes, PauseKeepsThePositionAndStopForgetsIt) {
    Rig rig;
    auto& s = rig.player().addSound(level(2, .5f, .5f), "Mix", false, 1);
    s.playFrom(500);
    rig.frames(3);
    s.pause();
    EXPECT_FALSE(s.isPlaying);
    EXPECT_NEAR(s.position(), 600, 1e-6);
    rig.frames(3);
    s.play(true);
    EXPECT_NEAR(s.position(), 600, 1e-6);
    s.pause();
    s.play();
    EXPECT_NEAR(s.position(), 0, 1e-6) << "without the flag a play starts at 0";
    rig.frames(3);
    s.pause();
    s.playFrom(700);
    s.pause();
    s.loop(200, true);
    EXPECT_NEAR(s.position(), 700, 1e-6) << "resuming takes the stored position, not the loop position";
    s.stop();
    s.play(true);
    EXPECT_NEAR(s.position(), 0, 1e-6) << "stop forgets it";
    s.cleanup();
    EXPECT_EQ(rig.mixer().playingCount(), 0);
    EXPECT_EQ(rig.nullChannelLines(), 0);
}

// levels() is (right, left), after volume and pan; a 0.8 sound at volume v × soundVolume f shows 0.8·v·f.
TEST(VolumeAndPan, AreKeptOnlyWithAHandleAndApplyTheRegistryFactor) {
    struct Case {
        const char* what;
        double soundVolume, volume, pan;
        double right, left;
    } cases[] = {
        {"as registered", 1, 1, 0, .75, .75},         {"half volume", 1, .5, 0, .375, .375},
        {"registry factor", .5, .5, 0, .1875, .1875}, {"factor alone", .5, 1, 0, .375, .375},
        {"panned right", 1, .5, 1, .375, 0},          {"half left", 1, 1, -.5, .375, .75},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.player().soundVolume = c.soundVolume;
        auto& s = rig.player().addSound(level(1, .75f, .75f), "Spray", false, c.volume);
        s.setPan(c.pan);  // kept: an asset gives an idle handle before its first start
        EXPECT_DOUBLE_EQ(s.volume(), c.volume);
        EXPECT_DOUBLE_EQ(s.pan(), c.pan);
        s.play();  // a fresh handle gets both again
        rig.frames(1);
        auto lv = s.levels();
        ASSERT_TRUE(lv);
        EXPECT_NEAR(lv->first, c.right, 1e-6);
        EXPECT_NEAR(lv->second, c.left, 1e-6);
        EXPECT_NEAR(s.peak(), (c.right + c.left) / 2, 1e-6);
        s.setVolume(.25);  // and a running one takes a change at once
        rig.frames(1);
        EXPECT_NEAR(std::max(s.rightLevel(), s.leftLevel()), .75 * .25 * c.soundVolume, 1e-6);
    }
}

// No output at all (Mixer::current() is null): every start is refused.
TEST(VolumeAndPan, AfterARefusedStartNothingIsKeptUntilAStartSucceeds) {
    Rig rig;
    auto& s = rig.player().addSound(level(1, .75f, .75f), "Burn", false, 0.8);
    rig.audio.reset();
    s.loop();
    EXPECT_FALSE(s.isPlaying);
    EXPECT_FALSE(s.isLoop);
    EXPECT_EQ(rig.nullChannelLines(), 1);
    s.setVolume(.1);
    s.setPan(1);
    EXPECT_EQ(rig.nullChannelLines(), 2);
    EXPECT_DOUBLE_EQ(s.volume(), 0.8);
    EXPECT_DOUBLE_EQ(s.pan(), 0);
    EXPECT_TRUE(rig.started().empty());

    rig.audio = std::make_unique<tvx::VirtualAudio>(rig.rt);
    s.play();
    EXPECT_TRUE(s.isPlaying);
    s.setVolume(.5);
    rig.frames(1);
    EXPECT_DOUBLE_EQ(s.volume(), 0.5);
    EXPECT_NEAR(s.leftLevel(), .375, 1e-6);
    EXPECT_EQ(rig.nullChannelLines(), 0);
}

// Playbacks and sample requests outlive a registry torn down under them (tests do it between games).
TEST(Lifetime, EndsAndSampleRequestsAfterTheRegistryIsGoneReachNothing) {
    Rig rig;
    auto& p = rig.player();
    int ends = 0;
    auto& pop = p.addSound(level(kShort, .5f, .5f), "Pop", false, 1);
    pop.onComplete([&](Sound&) { ++ends; });
    pop.play();
    pop.play();  // an untracked start still holds the end handler
    auto& pitch = p.addSound(ramp(20000), "Milk", false, 1);
    pitch.pitchPlay();
    pitch.setPitchRate(1);
    rig.frames(1);
    SoundRegistry::reset();
    rig.frames(10);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(rig.mixer().playingCount(), 0);
}

}  // namespace
}  // namespace sound_test
