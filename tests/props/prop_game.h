// The game on its title screen, for trying props on the real layout, and symbols made up by a test
// (frames, labels, one picture) for the script kinds that no layout of ours uses yet.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/screen_host.h"
#include "core/screen.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "tests/support/game_fixture.h"

namespace tvx::test {

class PropGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.skipSplash();
        ASSERT_NE(game.screenHost(), nullptr);
        ASSERT_NE(title(), nullptr);
    }

    Library& library() { return game.rt().library; }
    ScreenHost& host() { return *game.screenHost(); }
    Screen* title() { return host().currentScreen(); }

    // A symbol of `frames` frames bound to `className`, showing one picture over all its frames.
    const SymbolDef& makeSymbol(const std::string& name, const std::string& className, int frames,
                                std::map<std::string, int> labels = {}, const std::string& art = "common_coin") {
        SymbolDef d;
        d.name = name;
        d.className = className;
        d.frames = frames;
        d.labels = std::move(labels);
        Layer layer;
        layer.name = "art";
        Keyframe k;
        k.kind = Keyframe::Kind::Art;
        k.art = library().art(art);
        k.duration = frames;
        layer.keys.push_back(k);
        d.layers.push_back(layer);
        return library().addSymbol(std::move(d));
    }

    template <class T = Clip>
    std::shared_ptr<T> make(const std::string& symbol) {
        auto clip = std::dynamic_pointer_cast<T>(library().create(symbol));
        EXPECT_NE(clip, nullptr) << symbol << " is not of the expected class";
        return clip;
    }

    Game game;
};

}  // namespace tvx::test
