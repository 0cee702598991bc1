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

}  // namespace tvx
