// The shell game's model: which panel shows, whether the shuffle is asked for, and the quit flag. Every
// assignment raises the property's event, even one that keeps the value, so a second press of the play
// button starts a second shuffle.
#pragma once
#include <string>

#include "minigames/shell_game/model_view_controller.h"

namespace shellgame {

class ShellGameModel : public Model {
public:
    static constexpr const char* kPanelEvent = "onUpdate_panel";
    static constexpr const char* kStartSwapEvent = "onUpdate_startSwap";
    static constexpr const char* kQuitEvent = "onUpdate__isQuitPro";

    static constexpr const char* kGamePanel = "gPanel";
    static constexpr const char* kFailedPanel = "fPanel";
    static constexpr const char* kEndPanel = "ePanel";

    const std::string& currentPanel() const { return currentPanel_; }
    void setCurrentPanel(std::string panel);

    bool startSwap() const { return startSwap_; }
    void setStartSwap(bool on);

    bool isQuitPro() const { return isQuitPro_; }
    void setIsQuitPro(bool on);

private:
    std::string currentPanel_;
    bool startSwap_ = false;
    bool isQuitPro_ = false;
};

}  // namespace shellgame
