// Fuzz target for the WAV reader: any bytes either decode into two bytes a sample held, widening to finite
// stereo in [-1, 1], at a rate the mixer can play, or give a reason; nothing is read outside the bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/sound_asset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto sound = tvx::decodeWav(data, size, error);
    if (!sound) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (sound->rate() < 1000 || sound->rate() > 384000 || sound->frames() < 0) std::abort();
    if (sound->channels() != 1 && sound->channels() != 2) std::abort();
    if (sound->bytes() != static_cast<size_t>(sound->frames() * sound->channels()) * 2) std::abort();
    for (int64_t i = 0; i < sound->frames(); ++i) {
        tvx::StereoFrame f = sound->at(i);
        for (float s : {f.left, f.right})
            if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
    }
    return 0;
}
