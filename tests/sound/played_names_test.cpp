// Every sound name the game's code plays is registered at start, with a file to load: a name the table
// lacks is silent without a word, as the whack game and the gallery once were. The names are read from
// the sources themselves, so a sound added to a screen tomorrow is checked too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/sound_table.h"
#include "sound/sound_registry.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TOVANIX_SOURCE_DIR;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Name -> the first file that plays it. Three shapes of use: a literal passed to a call that plays or
// looks up a sound (getSound, playSound, a file's own `sound(...)` helper), the name after the delay of
// playSoundAfter, and the rows of a table of sounds (an array whose element type ends in "Sound", such
// as the dough station's steps or the cartoon's cues, the name first or after a number).
std::map<std::string, std::string> playedNames(const std::string& text, const std::string& file) {
    static const std::regex call(R"re(\b(?:getSound|playSound|sound)\s*\(\s*"([^"]+)")re");
    static const std::regex delayed(R"re(\bplaySoundAfter\s*\([^,;]+,\s*"([^"]+)")re");
    static const std::regex table(R"re(\b\w*Sound\s+\w+\s*\[[^\]]*\]\s*=\s*\{([^;]*)\};)re");
    static const std::regex row(R"re(\{\s*(?:[-\d.]+\s*,\s*)?"([^"]+)")re");
    std::map<std::string, std::string> found;
    for (const std::regex* re : {&call, &delayed})
        for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it)
            found.emplace((*it)[1], file);
    for (std::sregex_iterator it(text.begin(), text.end(), table), end; it != end; ++it) {
        const std::string rows = (*it)[1];
        for (std::sregex_iterator r(rows.begin(), rows.end(), row); r != end; ++r) found.emplace((*r)[1], file);
    }
    return found;
}

std::map<std::string, std::string> playedInTheGame() {
    std::map<std::string, std::string> all;
    for (const char* folder : {"core", "sound", "services", "props", "screens", "stations", "minigames", "app"})
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            for (auto& [name, file] : playedNames(readAll(e.path()), fs::relative(e.path(), kSource).string()))
                all.emplace(name, file);
        }
    return all;
}

std::set<std::string> registered() {
    std::set<std::string> names;
    for (const SoundRow& row : soundTable()) names.insert(row.name);
    return names;
}

TEST(PlayedSoundNames, TheScanSeesEachWayOfPlayingASound) {
    const std::string fixture = R"(
        void sound(const char* name) { SoundRegistry::singleton().getSound(name).play(); }
        void a() { sound("WitchHit"); playSound( "Pick" ); playSoundAfter(0.3, "Fruit"); }
        void b() { SoundRegistry::singleton().getSound("Music").setVolume(0.3); }
        constexpr StepSound kStepSounds[3] = {
            {"Flour", 0.5}, {nullptr, 0}, {"Egg1", 0.3},
        };
        constexpr CartoonSound kCues[] = {{2, "Pop"}, {340, "Oven"}};
        constexpr Other kNotSounds[] = {{"Witch", 1}};
        sendScreenView("Shoot");
    )";
    std::set<std::string> names;
    for (auto& [name, file] : playedNames(fixture, "fixture")) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"WitchHit", "Pick", "Fruit", "Music", "Flour", "Egg1", "Pop", "Oven"}));

    // And on the real tree it finds the sounds of the minigames, of the dough station's table and of the
    // cartoon's cues.
    auto played = playedInTheGame();
    for (const char* known : {"TimeSound", "ShootClock", "WitchBomb", "Flour", "Milk", "Click", "Music"})
        EXPECT_TRUE(played.count(known)) << known;
    auto cues = playedNames(readAll(kSource / "screens/house_cartoon.cpp"), "house_cartoon.cpp");
    EXPECT_TRUE(cues.count("Mix") && cues.count("Oven") && cues.count("Happy"));
}

TEST(PlayedSoundNames, EveryNameTheCodePlaysIsRegisteredAndHasAFile) {
    const std::set<std::string> names = registered();
    for (const auto& [name, file] : playedInTheGame()) {
        EXPECT_TRUE(names.count(name)) << '"' << name << "\" is played in " << file << " but never registered";
        EXPECT_TRUE(fs::exists(kSource / "assets/sounds" / (name + ".wav")) ||
                    fs::exists(kSource / "assets/sounds" / (name + ".ogg")))
            << '"' << name << "\" has no file in assets/sounds";
    }
}

}  // namespace
