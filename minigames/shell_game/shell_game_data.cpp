/*
 * Builds the table of levels once, at construction, and answers two lookups on the shared state:
 * the current level's row and whether a pan's name is among the level's answers.
 */
#include "minigames/shell_game/shell_game_data.h"

#include <algorithm>

#include "minigames/shell_game/table_pieces.h"

namespace shellgame {

namespace {

// Swaps per level for levels 1 to 30; every later level has 30.
constexpr int kLoops[] = {3,  4,  5,  6,  7,  9,  11, 13, 15, 18, 20, 22, 22, 22, 23,
                          23, 23, 24, 24, 24, 25, 25, 26, 26, 27, 27, 28, 28, 29, 29};
constexpr int kLaterLoop = 30;

}  // namespace

ShellGameData::ShellGameData() {
    levelArray.reserve(kLevels);
    for (int level = 1; level <= kLevels; ++level) {
        int loop = level <= static_cast<int>(std::size(kLoops)) ? kLoops[level - 1] : kLaterLoop;
        levelArray.push_back({level, loop, 1});
    }
}

// Level 46 clamps to 45 and gives index 44; level 0 clamps to 1 and gives index 0.
const LevelRow& ShellGameData::currentLevel() const {
    return levelArray[static_cast<size_t>(std::clamp(level, 1, kLevels) - 1)];
}

bool ShellGameData::holdsItem(const std::string& panName) const {
    return std::find(answerPansName.begin(), answerPansName.end(), panName) != answerPansName.end();
}

}  // namespace shellgame
