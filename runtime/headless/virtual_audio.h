// Sound without a sound card: the mixer rendered by the virtual clock, exactly 1/30 s of samples per
// display frame, so tests and headless runs see positions, ends and peaks without real time passing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/mixer.h"

namespace tvx {

class Runtime;

class VirtualAudio : public AudioOutput {
public:
    // Registers the runtime's "audio" poller; each poll feeds the generated sounds, renders one display
    // frame of samples and delivers the ends reached in it.
    explicit VirtualAudio(Runtime& rt, int rate = 44100);
    ~VirtualAudio() override;

    std::string describe() const override;

    // The samples rendered by the last poll (L R L R ...), and all frames rendered so far.
    const std::vector<float>& lastFrame() const { return last_; }
    int64_t renderedFrames() const { return rendered_; }

    // One display frame's worth of sound: what the poller runs.
    void step();

private:
    Runtime& rt_;
    int rate_;
    int64_t owed_ = 0;  // sample frames times kFrameRate not rendered yet: keeps 1/30 s exact at any rate
    int64_t rendered_ = 0;
    std::vector<float> last_;
};

}  // namespace tvx
