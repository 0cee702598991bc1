// Small layouts built in code for the runtime's tests: symbols with layers of keyframes, a stage and
// a scheduler, so a test states only the frames it cares about.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/picture.h"
#include "runtime/scheduler.h"
#include "runtime/stage.h"

namespace tvx::test {

// Keyframes given as (frame, content) where content is "" for an empty key, "@art" for a picture of
// the art "art", or a symbol name; every key gets the instance name `name`.
struct KeySpec {
    int frame;
    std::string content;
    double x = 0;
    bool tween = false;
    int instance = -1;  // -1: same as the previous key of the layer when the content is the same
};

inline Layer makeLayer(const std::string& name, int frames, std::vector<KeySpec> keys, Library& lib) {
    Layer L;
    L.name = name;
    int nextInstance = 1;
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k;
        k.frame = keys[i].frame;
        k.duration = (i + 1 < keys.size() ? keys[i + 1].frame : frames + 1) - k.frame;
        const std::string& c = keys[i].content;
        if (c.empty()) k.kind = Keyframe::Kind::Empty;
        else if (c[0] == '@') {
            k.kind = Keyframe::Kind::Art;
            k.art = lib.art(c.substr(1));
        } else {
            k.kind = Keyframe::Kind::Symbol;
            k.symbol = c;
        }
        k.name = name;
        k.place.x = keys[i].x;
        if (keys[i].tween) k.tween = Ease::Linear;
        bool same = i > 0 && keys[i - 1].content == c && !c.empty();
        k.instance = keys[i].instance >= 0 ? keys[i].instance : (same ? L.keys.back().instance : nextInstance++);
        L.keys.push_back(k);
    }
    return L;
}

struct Scene {
    Scheduler sched;
    std::shared_ptr<Stage> stage = Stage::create(sched);
    Library lib;

    Scene() {
        lib.addArt({"box", "<svg/>", "box.svg", 100, 100, 0, 0});
        lib.addArt({"dot", "<svg/>", "dot.svg", 10, 10, 5, 5});
    }
    SymbolDef& symbol(const std::string& name, int frames, std::vector<Layer> layers = {},
                      std::map<std::string, int> labels = {}) {
        SymbolDef d;
        d.name = name;
        d.frames = frames;
        d.layers = std::move(layers);
        d.labels = std::move(labels);
        return lib.addSymbol(std::move(d));
    }
    // A clip of the symbol, put on the stage.
    std::shared_ptr<Clip> place(const std::string& symbolName) {
        auto c = lib.create(symbolName);
        stage->addChild(c);
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->frame();
    }
};

}  // namespace tvx::test
