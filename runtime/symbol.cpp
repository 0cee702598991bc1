#include "runtime/symbol.h"

namespace tvx {

const Keyframe* Layer::at(int f) const {
    // Keys are few per layer; a linear scan from the back finds the span holding f.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (it->frame <= f) return f < it->frame + it->duration ? &*it : nullptr;
    return nullptr;
}

std::string SymbolDef::labelAt(int frame) const {
    for (auto& [label, f] : labels)
        if (f == frame) return label;
    return "";
}

bool SymbolDef::frameChanges(int f) const {
    if (f <= 1 || f > frames) return true;
    if (changes_.empty()) {
        changes_.assign(frames + 1, 0);
        changes_[1] = 1;
        for (int g = 2; g <= frames; ++g)
            for (auto& layer : layers) {
                const Keyframe* k = layer.at(g);
                if (k != layer.at(g - 1) || (k && k->tween)) {
                    changes_[g] = 1;
                    break;
                }
            }
    }
    return changes_[f] != 0;
}

}  // namespace tvx
