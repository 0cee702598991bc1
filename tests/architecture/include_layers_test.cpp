// The source tree keeps its layers: includes only go down, the game never includes SDL, and no units reach
// each other in a cycle. The small trees show that the checks see each kind of fault.
#include <gtest/gtest.h>

#include <fstream>

#include "include_layers.h"

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class Tree {
public:
    explicit Tree(const std::vector<std::pair<std::string, std::string>>& files) {
        root_ = fs::temp_directory_path() /
                ("tovanix-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            std::ofstream(root_ / path) << text;
        }
    }
    ~Tree() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

}  // namespace

TEST(IncludeLayers, TheSourceTreeIncludesOnlyDownwardAndHasNoCycle) {
    auto includes = layers::readIncludes(TOVANIX_SOURCE_DIR);
    ASSERT_GT(includes.size(), 500u) << "the source tree was not found at " << TOVANIX_SOURCE_DIR;
    EXPECT_EQ(joined(layers::wrongWay(includes)), "");
    EXPECT_EQ(joined(layers::cycles(includes)), "");
}

TEST(IncludeLayers, UpwardSidewaysAndSdlIncludesAreEachNamed) {
    Tree tree({
        {"props/coin.cpp", "#include \"props/coin.h\"\n#include \"screens/map.h\"\n"},
        {"stations/oven.cpp", "#include \"minigames/game.h\"\n#include \"core/screen.h\"\n"},
        {"screens/map.cpp", "#include <SDL.h>\n#include \"tovanix_settings_defaults.h\"\n"},
        {"runtime/sdl/window.cpp", "#include <SDL.h>\n"},
    });
    EXPECT_EQ(joined(layers::wrongWay(layers::readIncludes(tree.root()))),
              "props/coin.cpp includes screens/map.h: screens/ is not below props/\n"
              "screens/map.cpp includes <SDL.h>: SDL stays in the runtime's backends\n"
              "stations/oven.cpp includes minigames/game.h: minigames/ is not below stations/\n");
}

TEST(IncludeLayers, AUnitThatReachesItselfThroughAnotherIsACycle) {
    // Each header alone is fine; the .cpp files close the loop, as a .cpp calling back into its caller does.
    Tree tree({
        {"sound/sound.h", "#pragma once\n"},
        {"sound/sound.cpp", "#include \"sound/sound.h\"\n#include \"sound/registry.h\"\n"},
        {"sound/registry.h", "#include \"sound/sound.h\"\n"},
        {"sound/registry.cpp", "#include \"sound/registry.h\"\n"},
        {"runtime/clip.cpp", "#include \"runtime/stage.h\"\n"},
        {"runtime/stage.cpp", "#include \"runtime/clip.h\"\n"},
    });
    EXPECT_EQ(joined(layers::cycles(layers::readIncludes(tree.root()))), "sound/registry <-> sound/sound\n");
}
