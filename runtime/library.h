// The loaded layout: symbols and art by name, and the code classes bound to symbols.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/symbol.h"

namespace tvx {

class Clip;
class DisplayObject;

// A layout that cannot be used: names the file, the symbol and what is wrong.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Library {
public:
    using Factory = std::function<std::shared_ptr<Clip>(const SymbolDef*, Library*)>;

    // Symbols and art are owned here; pointers to them stay valid as long as the library lives. A symbol
    // name used twice is a LayoutError; an art id added again returns the entry already held.
    SymbolDef& addSymbol(SymbolDef def);
    const ArtDef* addArt(ArtDef art);
    const SymbolDef* symbol(const std::string& name) const;
    const ArtDef* art(const std::string& id) const;
    const std::map<std::string, std::unique_ptr<SymbolDef>>& symbols() const { return symbols_; }
    const std::map<std::string, std::unique_ptr<ArtDef>>& arts() const { return arts_; }

    // Code classes: a symbol whose className has a factory is built by it, others as plain clips.
    void bindClass(const std::string& className, Factory f);
    template <class T>
    void bindClass(const std::string& className) {
        bindClass(className, [](const SymbolDef* d, Library* l) { return std::shared_ptr<Clip>(new T(d, l)); });
    }

    // Builds an instance of a symbol: its frame-1 children exist when this returns. Throws LayoutError
    // for an unknown symbol.
    std::shared_ptr<Clip> create(const std::string& symbolName);
    std::shared_ptr<Clip> create(const SymbolDef* def);

private:
    std::map<std::string, std::unique_ptr<SymbolDef>> symbols_;
    std::map<std::string, std::unique_ptr<ArtDef>> arts_;
    std::map<std::string, Factory> factories_;
};

}  // namespace tvx
