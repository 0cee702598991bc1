#include "props/replay_button.h"

#include "core/game_host.h"
#include "sound/sound_registry.h"

ReplayButton::ReplayButton(const tvx::SymbolDef* def, tvx::Library* lib) : tvx::Clip(def, lib) {
    // Its artwork may loop back to frame 1: one listener, however often the frame comes round.
    addFrameScript(1, [this] {
        if (listening_) return;
        listening_ = true;
        addEventListener(tvx::EventType::Click, [](tvx::Event& e) {
            // The screen this button sits on is gone once the tap is handled: nothing above it may act on it.
            e.stopPropagation();
            SoundRegistry::singleton().getSound("Click").play();
            replay();
        });
    });
}

void ReplayButton::replay() {
    GameHost* host = GameHost::singleton;
    if (!host) return;
    int frame = host->frame();
    host->switchTo("Empty");
    host->switchTo(frame);
}
