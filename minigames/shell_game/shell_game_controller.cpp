#include "minigames/shell_game/shell_game_controller.h"

#include "minigames/shell_game/shell_game_model.h"
#include "runtime/clip.h"

namespace shellgame {

ShellGameController::ShellGameController(ShellGameModel& model) : Controller(model) {}

ShellGameController::~ShellGameController() { stopListening(); }

void ShellGameController::listen(tvx::Clip& gameClip) {
    stopListening();
    clip_ = &gameClip;
    listener_ = gameClip.addEventListener(tvx::EventType::Click, [this](tvx::Event& e) { clicked(e); });
}

void ShellGameController::stopListening() {
    if (clip_) clip_->removeEventListener(listener_);
    clip_ = nullptr;
    listener_ = 0;
}

void ShellGameController::clicked(tvx::Event& e) {
    // The click lands on the deepest thing drawn; the control is the clip's child that holds it.
    tvx::DisplayObject* control = e.target;
    while (control && control->parent() != clip_) control = control->parent();
    if (!control) return;
    auto& model = static_cast<ShellGameModel&>(model_);
    if (control->name == "startButton") {
        // The game panel opens by itself at the start; a second opening would hide a second item.
        if (model.currentPanel() != ShellGameModel::kGamePanel) model.setCurrentPanel(ShellGameModel::kGamePanel);
    } else if (control->name == "playButton") {
        model.setStartSwap(true);
    }
    // The quit, try-again, restart and background-sound buttons have no behaviour in this game (the quit
    // button would only set isQuitPro, which nothing reads), so the layout leaves them out and no name of
    // theirs is read here.
}

}  // namespace shellgame
