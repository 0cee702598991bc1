/*
 * Each setter stores its value before raising the event, so a listener that reads the model back
 * finds the new value.
 */
#include "minigames/shell_game/find_pearl_model.h"

namespace shellgame {

void FindPearlModel::setCurrentPanel(std::string panel) {
    currentPanel_ = std::move(panel);
    dispatchEvent(kPanelEvent);
}

void FindPearlModel::setStartSwap(bool on) {
    startSwap_ = on;
    dispatchEvent(kStartSwapEvent);
}

void FindPearlModel::setIsQuitPro(bool on) {
    isQuitPro_ = on;
    dispatchEvent(kQuitEvent);
}

}  // namespace shellgame
