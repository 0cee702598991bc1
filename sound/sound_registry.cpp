/*
 * Holds the game's sounds by name and turns music and effects on and off as two groups. names_ and
 * sounds_ run in parallel, the same index meaning the same sound, and lookups search them in
 * order. The stop methods lower a group's switch and halt its sounds; the play methods raise it,
 * and only music is started again by that. The speaker button drives both groups together and its
 * state is kept in a small store. Assets are loaded separately and handed to addSound.
 */
#include "sound/sound_registry.h"

#include <algorithm>
#include <filesystem>

#include "runtime/clip.h"
#include "runtime/runtime.h"
#include "runtime/store.h"
#include "runtime/threads.h"

namespace {

// Holds the one registry, built at the first singleton() call. After reset() the next call builds
// a fresh one, and references to the old registry or its sounds are no longer valid.
std::unique_ptr<SoundRegistry>& instance() {
    static std::unique_ptr<SoundRegistry> p;
    return p;
}

void debugLine(const std::string& line) {
    if (tvx::Runtime::exists()) tvx::Runtime::get().debug(line);
}

// Names come from the game's own table, but a name is never allowed to lead out of the sounds folder.
bool plainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

SoundRegistry& SoundRegistry::singleton() {
    auto& p = instance();
    if (!p) p.reset(new SoundRegistry());
    return *p;
}

void SoundRegistry::reset() { instance().reset(); }

Sound& SoundRegistry::addSound(std::shared_ptr<const tvx::SoundAsset> asset, const std::string& name, bool music,
                               double volume) {
    Sound* s = nullptr;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) s = sounds_[i].get();
    // A name already registered keeps its first asset and type; only the volume below is applied.
    // Each Sound sits behind its own pointer, so references handed out earlier survive the growth
    // of the vector.
    if (!s) {
        sounds_.push_back(std::make_unique<Sound>(std::move(asset), music));
        names_.push_back(name);
        s = sounds_.back().get();
        s->name = name;
        if (tvx::Runtime::exists()) tvx::Runtime::get().log.knowSound(name);
    }
    s->setVolume(volume);
    return *s;
}

// An unknown name gives one shared silent object, so callers need no check. A reference to it
// should not be kept, since the next unknown lookup resets the same object.
Sound& SoundRegistry::getSound(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return *sounds_[i];
    if (!silent_) silent_ = std::make_unique<Sound>();
    // What an earlier caller set on it is forgotten: each lookup gets what a new silent object would be.
    Sound& s = *silent_;
    s.isLoop = false;
    s.isPlaying = false;
    s._type = true;
    s._pos = s._loopPos = 0;
    s._volume = 1;
    s._pan = 0;
    s._complete = nullptr;
    s._pitchRate = 0;
    s.name.clear();
    return s;
}

void SoundRegistry::stopMusic(bool pause) {
    isMusicPlaying = false;
    // Pausing keeps each position for playMusic(true), while stopping sets it back to 0.
    for (auto& s : sounds_)
        if (s->type()) pause ? s->pause() : s->stop();
}

void SoundRegistry::playMusic(bool resume) {
    // Music that is already on is left alone; starting it again would lay a second playback over
    // the first, because a new start does not stop the old one.
    if (isMusicPlaying) return;
    // The switch goes up before the loops start, as loop() refuses to play while music is switched
    // off.
    isMusicPlaying = true;
    for (auto& s : sounds_)
        if (s->type()) s->loop(0, resume);
}

void SoundRegistry::stopSounds() {
    isSoundPlaying = false;
    for (auto& s : sounds_)
        if (!s->type()) s->stop();
}

// Effects are not restarted; they sound again when something next plays them.
void SoundRegistry::playSounds() { isSoundPlaying = true; }

void SoundRegistry::changeMusicStatus(tvx::Clip* button) {
    // Frame 1 of the button shows the group on and frame 2 shows it off.
    if (isMusicPlaying) {
        if (button) button->gotoAndStop(2);
        stopMusic(true);
    } else {
        if (button) button->gotoAndStop(1);
        playMusic(true);
    }
}

void SoundRegistry::changeSoundsStatus(tvx::Clip* button) {
    if (isSoundPlaying) {
        if (button) button->gotoAndStop(2);
        stopSounds();
    } else {
        if (button) button->gotoAndStop(1);
        playSounds();
    }
}

void SoundRegistry::handleGlobalChange(tvx::Clip* button) {
    Sound& click = getSound("Click");
    click.play();
    // Turning effects off stops every effect, the click that answers this very tap included; it is
    // left to ring out instead, so that the tap is heard.
    click.letRingOut();
    if (button) {
        // The button's frame decides, not the two switches, so music and effects end up in the
        // same state even if they differed before.
        if (button->currentFrame() == 1) {
            button->gotoAndStop(2);
            stopMusic(true);
            stopSounds();
        } else {
            button->gotoAndStop(1);
            playMusic(true);
            playSounds();
        }
        keepChoice();
        return;
    }
    // Without a button each group is flipped by its own switch, so two groups that differ go on
    // differing.
    changeMusicStatus();
    changeSoundsStatus();
}

namespace {
constexpr const char* kChoiceStore = "settings";
constexpr const char* kSoundOn = "soundOn";
}  // namespace

void SoundRegistry::rememberChoiceIn(const std::string& dataDir, bool startMuted) {
    // An empty directory means that nothing is read here and that keepChoice() writes nothing.
    choiceDir_ = dataDir;
    bool on = true;
    if (!dataDir.empty()) {
        std::string warning, error;
        if (auto store = tvx::Store::open(dataDir, kChoiceStore, &warning, &error)) {
            // A store without a saved value counts as sound on.
            on = store->getAs<bool>(kSoundOn).value_or(true);
        } else {
            tvx::Runtime::get().debug("sound: the speaker's last choice cannot be read: " + error);
        }
        if (!warning.empty()) tvx::Runtime::get().debug("sound: " + warning);
    }
    // Where the speaker button leaves them, before the first sound could start, so that the button shows it and a
    // tap turns everything on as usual.
    if (startMuted || !on) {
        // startMuted affects this run only: the saved choice is not overwritten until the button
        // is tapped.
        isMusicPlaying = false;
        isSoundPlaying = false;
    }
}

void SoundRegistry::keepChoice() {
    if (choiceDir_.empty()) return;
    std::string error;
    auto store = tvx::Store::open(choiceDir_, kChoiceStore, nullptr, &error);
    // One value is enough for both groups, because the button has just set them alike.
    if (store) store->set(kSoundOn, isSoundPlaying);
    if (!store || !store->flush(&error)) tvx::Runtime::get().debug("sound: the speaker's choice is not kept: " + error);
}

void SoundRegistry::mouseOver() {
    Sound& s = getSound(overSound);
    // Moving over again while the sound is still playing does not stack a second copy on it.
    if (!s.isPlaying) s.play();
}

std::shared_ptr<const tvx::SoundAsset> SoundRegistry::load(const std::string& assetsDir, const std::string& name,
                                                           std::string& error) {
    if (!plainName(name)) {
        error = "sound name \"" + name + "\" is not a plain file name: not loaded";
        return nullptr;
    }
    std::string base = assetsDir + "/sounds/" + name;
    std::error_code ec;
    std::shared_ptr<const tvx::SoundAsset> asset;
    std::string why;
    // The .ogg file wins when both exist. With the error code, a failed check does not throw but
    // counts as no .ogg, and the .wav is tried.
    if (std::filesystem::exists(base + ".ogg", ec)) asset = tvx::openOgg(base + ".ogg", why);
    else asset = tvx::loadWav(base + ".wav", why);
    if (!asset) error = "sound \"" + name + "\" not loaded: " + why;
    return asset;
}

std::shared_ptr<const tvx::SoundAsset> SoundRegistry::loadAsset(const std::string& assetsDir, const std::string& name) {
    std::string error;
    auto asset = load(assetsDir, name, error);
    if (!asset) debugLine(error);
    return asset;
}

std::vector<std::shared_ptr<const tvx::SoundAsset>> SoundRegistry::loadAssets(const std::string& assetsDir,
                                                                              const std::vector<std::string>& names) {
    // Both vectors have their full size before the parallel work starts, so each task writes only
    // its own slots and needs no lock. A sound that fails leaves a null at its index, which keeps
    // the results in step with the names.
    std::vector<std::shared_ptr<const tvx::SoundAsset>> assets(names.size());
    std::vector<std::string> errors(names.size());
    tvx::parallelFor(names.size(), [&](size_t i) { assets[i] = load(assetsDir, names[i], errors[i]); });
    // The log belongs to the game thread: the reasons are written only now, in the order of the names.
    for (const std::string& e : errors)
        if (!e.empty()) debugLine(e);
    return assets;
}
