// What the parts of one shell game share: the row of pans, the level table, the level, score and press
// counts, and the arrival flags of the swap under way. It also raises "loop_move" whenever a pan of a swap
// arrives. One instance per game: a new game starts from a fresh one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "minigames/shell_game/model_view_controller.h"

class Pan;

namespace shellgame {

struct LevelRow {
    int level;
    int loop;       // swaps in the level
    int haveBread;  // items hidden in the level
};

class ShellGameData : public NamedEvents {
public:
    static constexpr const char* kLoopMoveEvent = "loop_move";
    static constexpr int kLevels = 45;

    ShellGameData();

    double xGap = 255;
    double YPosition = 740;
    double XPosition = 145;
    int totalObjectNumber = 3;
    std::vector<std::shared_ptr<Pan>> panArray;  // in creation order
    std::vector<std::string> answerPansName;     // names of the pans holding an item in this level
    std::vector<LevelRow> levelArray;            // row i is level i + 1
    int level = 1;
    int score = 0;
    int count = 0;           // presses on item pans in this level
    int swapLoopNumber = 0;  // swaps done in this level
    bool flag1 = false, flag2 = false;

    // The row of the current level; the last row past the end, so a caller never reads outside the table.
    const LevelRow& currentLevel() const;
    bool holdsItem(const std::string& panName) const;
};

}  // namespace shellgame
