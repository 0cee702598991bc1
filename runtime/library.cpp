#include "runtime/library.h"

#include "runtime/clip.h"

namespace tvx {

// Entries are never replaced: clips and keyframes hold pointers to them for the whole run.
SymbolDef& Library::addSymbol(SymbolDef def) {
    if (symbols_.count(def.name)) throw LayoutError(def.file + ": symbol \"" + def.name + "\" is defined twice");
    auto p = std::make_unique<SymbolDef>(std::move(def));
    auto& slot = symbols_[p->name];
    slot = std::move(p);
    return *slot;
}

// An art id names its picture and parameters, so a second entry under one id is the same picture.
const ArtDef* Library::addArt(ArtDef art) {
    if (auto it = arts_.find(art.id); it != arts_.end()) return it->second.get();
    auto p = std::make_unique<ArtDef>(std::move(art));
    auto& slot = arts_[p->id];
    slot = std::move(p);
    return slot.get();
}

const SymbolDef* Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second.get();
}

const ArtDef* Library::art(const std::string& id) const {
    auto it = arts_.find(id);
    return it == arts_.end() ? nullptr : it->second.get();
}

void Library::bindClass(const std::string& className, Factory f) { factories_[className] = std::move(f); }

std::shared_ptr<Clip> Library::create(const std::string& symbolName) {
    const SymbolDef* def = symbol(symbolName);
    if (!def) throw LayoutError("no symbol \"" + symbolName + "\" in the layout");
    return create(def);
}

std::shared_ptr<Clip> Library::create(const SymbolDef* def) {
    if (!def->className.empty()) {
        auto it = factories_.find(def->className);
        if (it != factories_.end()) return it->second(def, this);
    }
    return Clip::create(def, this);
}

}  // namespace tvx
