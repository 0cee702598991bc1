// Fuzz target for the WAV reader: any bytes either decode into finite stereo samples in [-1, 1] at a rate
// the mixer can play, or give a reason; nothing is read outside the bytes.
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
    if (sound->sourceChannels() != 1 && sound->sourceChannels() != 2) std::abort();
    const float* s = sound->data();
    for (int64_t i = 0; i < sound->frames() * 2; ++i)
        if (!std::isfinite(s[i]) || s[i] < -1.0f || s[i] > 1.0f) std::abort();
    return 0;
}
