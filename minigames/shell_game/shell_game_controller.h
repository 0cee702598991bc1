// The shell game's controller: clicks anywhere on the game clip, read by the name of the child of the
// clip that was clicked, become changes of the model.
#pragma once

#include "minigames/shell_game/model_view_controller.h"

namespace tvx {
class Clip;
struct Event;
}  // namespace tvx

namespace shellgame {

class ShellGameModel;

class ShellGameController : public Controller {
public:
    explicit ShellGameController(ShellGameModel& model);
    ~ShellGameController() override;
    ShellGameController(const ShellGameController&) = delete;
    ShellGameController& operator=(const ShellGameController&) = delete;

    // Starts listening to clicks on the clip, which must outlive the controller or the listening.
    void listen(tvx::Clip& gameClip);
    void stopListening();

private:
    void clicked(tvx::Event& e);

    tvx::Clip* clip_ = nullptr;
    int listener_ = 0;
};

}  // namespace shellgame
