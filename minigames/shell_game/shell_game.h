// The shell game: an overlay in which the child follows a bread roll hidden under one of three pans while
// the pans are swapped around, faster and more often over 45 levels, and then presses the pan that holds
// it. A right pick scores 10 and leads on; the first wrong pick, the end of level 45 or "home" closes it.
// It plays no sounds, pays no coins and stores nothing.
#pragma once
#include <memory>
#include <string>

#include "core/screen.h"

namespace shellgame {
class PanSwap;
class ShellGameData;
class ShellGameController;
class ShellGameModel;
class ShellGameView;
}  // namespace shellgame

class ShellGame : public Screen {
public:
    // A wrong pick shows the "failed" frame and where the roll was this long before the game closes.
    static constexpr double kFailedPause = 1.5;

    // Hides "quitPop". Throws tvx::LayoutError when the clip lacks a label or child the game uses.
    ShellGame(const tvx::SymbolDef* def, tvx::Library* lib);
    ~ShellGame() override;

    std::string screenClass() const override { return "ShellGame"; }

    // Binds the game's clip, the pans and the item to their symbols' classes.
    static void registerGame(tvx::Library& library);

    // Starts a new game: level 1, score 0, three new pans, the first item shown. Called once the clip is
    // on a screen; calling it again starts afresh.
    void init();

    // The game in progress; nullptr before init.
    shellgame::ShellGameData* data() const { return data_.get(); }
    shellgame::ShellGameModel* model() const { return model_.get(); }
    shellgame::ShellGameView* view() const { return view_.get(); }

    void describeFields(nlohmann::json& out) const override;

private:
    void close();

    tvx::Library* library_;
    int homeListener_ = 0;
    bool closed_ = false;
    // In order of need: the view refers to all before it, and goes before them.
    std::unique_ptr<shellgame::ShellGameData> data_;
    std::unique_ptr<shellgame::ShellGameModel> model_;
    std::unique_ptr<shellgame::PanSwap> util_;
    std::unique_ptr<shellgame::ShellGameView> view_;
    std::unique_ptr<shellgame::ShellGameController> controller_;
};
