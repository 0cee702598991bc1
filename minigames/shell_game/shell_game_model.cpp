/*
 * Each setter stores its value before raising the event, so a listener that reads the model back
 * finds the new value.
 */
#include "minigames/shell_game/shell_game_model.h"

namespace shellgame {

void ShellGameModel::setCurrentPanel(std::string panel) {
    currentPanel_ = std::move(panel);
    dispatchEvent(kPanelEvent);
}

void ShellGameModel::setStartSwap(bool on) {
    startSwap_ = on;
    dispatchEvent(kStartSwapEvent);
}

void ShellGameModel::setIsQuitPro(bool on) {
    isQuitPro_ = on;
    dispatchEvent(kQuitEvent);
}

}  // namespace shellgame
