// The registry and its switches: registration, silent names, the music button and the background
// toggle, what may start while the switches are off, and the log of started sounds.
#include <cmath>

#include "app/sound_table.h"

#include "tests/sound/sound_rig.h"

namespace sound_test {
namespace {

// Registers the game's start-up table ("Sparkle" twice) with sounds made in memory: "Music" 5 s long, effects 0.1 s.
void registerTable(SoundRegistry& p) {
    for (const SoundRow& r : soundTable()) p.addSound(level(r.music ? 5 : 0.1, .5f, .5f), r.name, r.music, r.volume);
}

TEST(Registry, TheTableKeepsOneEntryPerNameInOrderAndTheLastVolume) {
    Rig rig;
    auto& p = rig.player();
    auto firstSparkle = level(0.1, .5f, .5f);
    p.addSound(firstSparkle, "Sparkle", false, 0.5);
    Sound& again = p.addSound(level(0.2, .1f, .1f), "Sparkle", true, 0.8);
    EXPECT_EQ(&again, &p.getSound("Sparkle"));
    EXPECT_EQ(again.sound(), firstSparkle) << "the second asset is ignored";
    EXPECT_FALSE(again.type()) << "and so is the second type";
    EXPECT_DOUBLE_EQ(again.volume(), 0.8);

    SoundRegistry::reset();
    registerTable(SoundRegistry::singleton());
    auto& table = SoundRegistry::singleton();
    ASSERT_EQ(table.names().size(), soundTable().size() - 1);
    EXPECT_EQ(table.names().front(), "Click");
    EXPECT_EQ(table.names()[4], "Sparkle");
    EXPECT_EQ(table.names().back(), soundTable().back().name);
    EXPECT_DOUBLE_EQ(table.getSound("Sparkle").volume(), 0.8);
    EXPECT_DOUBLE_EQ(table.getSound("Music").volume(), 0.3);
    for (auto& name : table.names()) EXPECT_EQ(table.getSound(name).type(), name == "Music") << name;
    EXPECT_EQ(rig.nullChannelLines(), 0);
}

// Every kind of request on a name never registered: nothing sounds, nothing is stored, nothing
// throws; what needs a handle says so once.
TEST(Registry, UnregisteredNamesAreSilentAndSayWhyOnce) {
    struct Op {
        const char* what;
        void (*run)(Sound&);
        int lines;
    } ops[] = {
        {"play", [](Sound& s) { s.play(true); }, 0},
        {"playFrom", [](Sound& s) { s.playFrom(100); }, 0},
        {"loop", [](Sound& s) { s.loop(0, true); }, 0},
        {"pitchPlay", [](Sound& s) { s.pitchPlay(); }, 0},
        {"pause", [](Sound& s) { s.pause(); }, 1},
        {"stop", [](Sound& s) { s.stop(); }, 1},
        {"cleanup", [](Sound& s) { s.cleanup(); }, 1},
        {"volume", [](Sound& s) { s.setVolume(0.2); }, 1},
        {"pan", [](Sound& s) { s.setPan(-1); }, 1},
        {"levels", [](Sound& s) { EXPECT_FALSE(s.levels()); }, 1},
        {"rightLevel", [](Sound& s) { EXPECT_EQ(s.rightLevel(), 0); }, 1},
        {"leftLevel", [](Sound& s) { EXPECT_EQ(s.leftLevel(), 0); }, 1},
        {"peak", [](Sound& s) { EXPECT_EQ(s.peak(), 0); }, 1},
        {"position", [](Sound& s) { EXPECT_EQ(s.position(), 0); }, 1},
    };
    Rig rig;
    rig.player().addSound(level(0.1, .5f, .5f), "Pop", false, 0.3);
    for (auto& op : ops) {
        Sound& s = rig.player().getSound("ShootBalloon");
        op.run(s);
        EXPECT_FALSE(s.isPlaying) << op.what;
        EXPECT_FALSE(s.isLoop) << op.what;
        EXPECT_EQ(s.volume(), 1) << op.what;
        EXPECT_EQ(s.pan(), 0) << op.what;
        EXPECT_EQ(rig.nullChannelLines(), op.lines) << op.what;
    }
    rig.frames(2);
    EXPECT_TRUE(rig.started().empty());
    EXPECT_EQ(rig.mixer().playingCount(), 0);
    EXPECT_EQ(rig.player().names(), std::vector<std::string>{"Pop"});

    // What a caller sets on a silent object does not reach the next lookup.
    Sound& a = rig.player().getSound("WitchPop");
    a.isLoop = true;
    a.setType(false);
    Sound& b = rig.player().getSound("WitchPop");
    EXPECT_FALSE(b.isLoop);
    EXPECT_TRUE(b.type());
    EXPECT_EQ(b.sound(), nullptr);
}

struct MusicRig : Rig {
    Sound* music;
    Sound* pop;
    MusicRig() {
        registerTable(player());
        music = &player().getSound("Music");
        pop = &player().getSound("Pop");
        music->isLoop = true;
        music->play();
        frames(10);
        forget();
    }
};

// The button (a tap on "music_button") and the background toggle (no button) both stop the music at
// its position and bring it back there.
TEST(Switches, SoundOffAndOnAgainResumesTheMusicWhereItPaused) {
    for (bool withButton : {true, false}) {
        SCOPED_TRACE(withButton ? "music button" : "background");
        MusicRig rig;
        tvx::Clip* button = withButton ? rig.button.get() : nullptr;
        double at = rig.music->position();
        EXPECT_NEAR(at, 10 * kFrameMs, 1e-6);

        rig.player().handleGlobalChange(button);
        EXPECT_FALSE(rig.player().isMusicPlaying);
        EXPECT_FALSE(rig.player().isSoundPlaying);
        EXPECT_FALSE(rig.music->isPlaying);
        if (button) {
            EXPECT_EQ(button->currentFrame(), 2);
        }
        rig.frames(20);
        EXPECT_NEAR(rig.music->position(), at, 1e-6) << "paused, not running on";

        rig.player().handleGlobalChange(button);
        EXPECT_TRUE(rig.player().isMusicPlaying);
        EXPECT_TRUE(rig.player().isSoundPlaying);
        EXPECT_TRUE(rig.music->isPlaying);
        EXPECT_TRUE(rig.music->isLoop);
        if (button) {
            EXPECT_EQ(button->currentFrame(), 1);
        }
        EXPECT_NEAR(rig.music->position(), at, 1e-6);
        rig.frames(3);
        EXPECT_NEAR(rig.music->position(), at + 3 * kFrameMs, 1e-6);

        // After the resumed pass it loops from the start.
        rig.frames(150 - 13 + 1);
        EXPECT_TRUE(rig.music->isPlaying);
        EXPECT_LT(rig.music->position(), 2 * kFrameMs);
        EXPECT_EQ(rig.nullChannelLines(), 0);
    }
}

TEST(Switches, WhileOffAnEffectDoesNothingAndTurningOnStartsOnlyTheMusic) {
    MusicRig rig;
    rig.player().handleGlobalChange(rig.button.get());
    rig.frames(5);  // the click rings out
    rig.forget();
    ASSERT_EQ(rig.mixer().playingCount(), 0);

    rig.pop->play();
    rig.player().getSound("Happy").playFrom(20);
    rig.player().getSound("Sparkle").loop();
    EXPECT_FALSE(rig.pop->isPlaying);
    EXPECT_FALSE(rig.player().getSound("Sparkle").isLoop);
    rig.frames(2);
    EXPECT_EQ(rig.mixer().playingCount(), 0);

    rig.player().handleGlobalChange(rig.button.get());
    rig.frames(2);
    EXPECT_EQ(rig.started(), std::vector<std::string>{"Music"});
    EXPECT_EQ(rig.mixer().playingCount(), 1);
    EXPECT_FALSE(rig.pop->isPlaying);
}

// Off: the click is heard over the paused music. On: the effects were still off when it was asked for.
TEST(Switches, TheButtonClicksWhenTurningSoundOffAndIsSilentTurningItOn) {
    MusicRig rig;
    rig.player().handleGlobalChange(rig.button.get());
    EXPECT_EQ(rig.started(), std::vector<std::string>{"Click"});
    rig.frames(1);
    float loudest = 0;
    for (float v : rig.audio->lastFrame()) loudest = std::max(loudest, std::fabs(v));
    EXPECT_GT(loudest, 0.1f) << "the click is not cut by the effects going off";
    rig.frames(4);
    EXPECT_EQ(rig.mixer().playingCount(), 0);

    rig.player().handleGlobalChange(rig.button.get());
    EXPECT_EQ(rig.started(), std::vector<std::string>{"Music"});
}

TEST(Switches, EachSwitchAloneFollowsItsOwnRule) {
    MusicRig rig;
    auto& p = rig.player();
    rig.pop->play();
    p.playMusic();  // already on: nothing restarts
    EXPECT_EQ(rig.started(), std::vector<std::string>{"Pop"});

    p.changeSoundsStatus(rig.button.get());
    EXPECT_EQ(rig.button->currentFrame(), 2);
    EXPECT_FALSE(p.isSoundPlaying);
    EXPECT_TRUE(p.isMusicPlaying);
    EXPECT_FALSE(rig.pop->isPlaying);
    EXPECT_TRUE(rig.music->isPlaying);
    p.changeSoundsStatus(rig.button.get());
    EXPECT_EQ(rig.button->currentFrame(), 1);
    EXPECT_TRUE(p.isSoundPlaying);
    EXPECT_TRUE(rig.started().empty()) << "turning effects on restarts nothing";

    rig.frames(3);
    p.stopMusic(false);  // stopped rather than paused: it comes back from the start
    EXPECT_FALSE(rig.music->isLoop);
    p.playMusic(true);
    EXPECT_NEAR(rig.music->position(), 0, 1e-6);
    EXPECT_TRUE(rig.music->isLoop);

    rig.frames(3);
    p.changeMusicStatus();
    EXPECT_FALSE(p.isMusicPlaying);
    EXPECT_TRUE(p.isSoundPlaying);
    p.changeMusicStatus();
    EXPECT_NEAR(rig.music->position(), 3 * kFrameMs, 1e-6);
}

TEST(Registry, MouseOverPlaysTheHoverSoundUnlessItIsPlaying) {
    Rig rig;
    auto& p = rig.player();
    p.mouseOver();  // "Over" is not registered
    EXPECT_TRUE(rig.started().empty());
    p.addSound(level(0.5, .5f, .5f), "Pick", false, 0.8);
    p.overSound = "Pick";
    p.mouseOver();
    p.mouseOver();
    rig.frames(3);
    p.mouseOver();
    EXPECT_EQ(rig.started(), std::vector<std::string>{"Pick"});
    rig.frames(20);
    p.mouseOver();
    EXPECT_EQ(rig.started(), std::vector<std::string>{"Pick"});
}

// The events log lists what really started, by name and game time: loop passes too, not silent names
// and not starts the device refused.
TEST(EventsLog, ListsStartedSoundsByNameAndGameTime) {
    Rig rig;
    auto& p = rig.player();
    p.addSound(level(0.1, .5f, .5f), "Pop", false, 0.3);
    p.addSound(level(0.1, .5f, .5f), "Cash", false, 0.8);
    rig.frames(3);
    p.getSound("Pop").play();
    p.getSound("TimeSound").play();
    p.getSound("Cash").loop();
    rig.frames(3);  // Cash ends within these and starts its second pass
    rig.audio.reset();
    p.getSound("Pop").play();

    std::vector<std::pair<std::string, double>> got;
    for (auto& e : rig.rt.log.drain())
        if (e.kind == "sounds") {
            got.emplace_back(e.data.at("name").get<std::string>(), e.data.at("t").get<double>());
            EXPECT_DOUBLE_EQ(e.time, e.data.at("t").get<double>());
        }
    // Cash's end comes with the sound of its third frame (the sixth of the game), which runs before
    // that frame's own steps: its second pass starts at 5/30 s.
    std::vector<std::pair<std::string, double>> want = {{"Pop", 0.1}, {"Cash", 0.1}, {"Cash", 5.0 / 30}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << i;
    }
}

}  // namespace
}  // namespace sound_test
