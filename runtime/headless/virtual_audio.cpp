/*
 * Plays the mixer from the runtime's "audio" poller, which the constructor registers and the
 * destructor erases because its callback holds this object's address.
 */
#include "runtime/headless/virtual_audio.h"

#include "runtime/runtime.h"
#include "runtime/scheduler.h"

namespace tvx {

VirtualAudio::VirtualAudio(Runtime& rt, int rate) : rt_(rt), rate_(rate) {
    attach(rate);
    mixer_->waitForDecodes(true);
    rate_ = mixer_->outputRate();
    last_.reserve(static_cast<size_t>(rate_ / kFrameRate + 1) * 2);
    rt_.pollers["audio"] = [this] { step(); };
}

VirtualAudio::~VirtualAudio() { rt_.pollers.erase("audio"); }

std::string VirtualAudio::describe() const {
    return "virtual audio, " + std::to_string(rate_) + " Hz float stereo, driven by display frames";
}

void VirtualAudio::step() {
    // The remainder carries over: at 11025 Hz and 30 frames a second, polls render 367 and 368
    // sample frames in turn.
    owed_ += rate_;
    int64_t frames = owed_ / kFrameRate;
    owed_ -= frames * kFrameRate;
    mixer_->feedStreams();
    last_.resize(static_cast<size_t>(frames) * 2);
    mixer_->render(last_.data(), static_cast<int>(frames));
    rendered_ += frames;
    mixer_->deliverEnds();
}

}  // namespace tvx
