// What the sound tests share: a runtime over a screenless device with the real mixer on the virtual
// audio device (1/30 s of samples per display frame), a fresh registry, sounds made in memory, and
// the event log read back as started names and diagnostic lines.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/headless/virtual_audio.h"
#include "runtime/runtime.h"
#include "runtime/sound_asset.h"
#include "runtime/symbol.h"
#include "sound/sound_registry.h"
#include "tests/support/quiet_device.h"

namespace sound_test {

constexpr const char* kNullChannel = "We have a null sound channel!";
constexpr double kFrameMs = 1000.0 / 30;

using NoScreen = tvx::test::QuietDevice;

// A sound whose every frame holds the same pair (as near as 16 bits hold it: pick levels they hold exactly).
inline std::shared_ptr<const tvx::SoundAsset> level(double seconds, float l, float r, int rate = 44100) {
    auto frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> s(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        s[i * 2] = tvx::toPcm16(l);
        s[i * 2 + 1] = tvx::toPcm16(r);
    }
    return std::make_shared<tvx::SoundAsset>(rate, 2, std::move(s), 16);
}

// A sound whose frame i holds about (i / frames, -i / frames): each output frame tells where it came from.
inline std::shared_ptr<const tvx::SoundAsset> ramp(int64_t frames, int rate = 44100) {
    std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
    for (int64_t i = 0; i < frames; ++i) {
        s[i * 2] = tvx::toPcm16(static_cast<float>(i) / static_cast<float>(frames));
        s[i * 2 + 1] = tvx::toPcm16(-static_cast<float>(i) / static_cast<float>(frames));
    }
    return std::make_shared<tvx::SoundAsset>(rate, 2, std::move(s), 16);
}

struct Rig {
    NoScreen screen;
    tvx::Runtime rt{screen};
    std::unique_ptr<tvx::VirtualAudio> audio = std::make_unique<tvx::VirtualAudio>(rt);
    tvx::SymbolDef buttonDef;
    std::shared_ptr<tvx::Clip> button;
    std::vector<tvx::EventLog::Entry> seen;

    Rig() {
        SoundRegistry::reset();
        buttonDef.name = "music_button";
        buttonDef.frames = 2;
        button = tvx::Clip::create(&buttonDef);
        button->gotoAndStop(1);
    }
    ~Rig() { SoundRegistry::reset(); }

    SoundRegistry& player() { return SoundRegistry::singleton(); }
    tvx::Mixer& mixer() { return audio->mixer(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
    // Sounds started since the last call, by registered name.
    std::vector<std::string> started() {
        collect();
        std::vector<std::string> out;
        for (auto& e : seen)
            if (e.kind == "sounds") out.push_back(e.data.at("name").get<std::string>());
        std::erase_if(seen, [](auto& e) { return e.kind == "sounds"; });
        return out;
    }
    // Diagnostic lines written since the last call.
    int nullChannelLines() {
        collect();
        auto n = std::count_if(seen.begin(), seen.end(),
                               [](auto& e) { return e.kind == "debug" && e.data == kNullChannel; });
        std::erase_if(seen, [](auto& e) { return e.kind == "debug"; });
        return static_cast<int>(n);
    }
    void forget() {
        collect();
        seen.clear();
    }
    void collect() {
        for (auto& e : rt.log.drain()) seen.push_back(std::move(e));
    }
};

}  // namespace sound_test
