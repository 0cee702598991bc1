#include "runtime/layout_loader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/file_bytes.h"
#include "runtime/layout_art.h"
#include "runtime/layout_json.h"
#include "runtime/layout_symbols.h"
#include "runtime/threads.h"

namespace tvx {

using layout::allowOnly;
using layout::fail;
using layout::find;
using layout::requireObject;
using layout::Where;

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
// Every symbol of the files a reading covers, by name: its own and those an earlier part put into the library.
using SymbolsByName = std::map<std::string, const SymbolDef*>;
// How a file's name begins in messages and in SymbolDef::file.
const std::string kFolder = "layout/";

// A symbol that shows itself, directly or through others, would be built without end.
void checkCycles(const SymbolsByName& defs) {
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& s) {
        state[s.name] = 1;
        path.push_back(s.name);
        for (auto& layer : s.layers)
            for (auto& k : layer.keys) {
                if (k.kind != Keyframe::Kind::Symbol) continue;
                auto it = defs.find(k.symbol);
                if (it == defs.end()) continue;
                int st = state[k.symbol];
                if (st == 1) {
                    std::string loop;
                    for (auto p = std::find(path.begin(), path.end(), k.symbol); p != path.end(); ++p)
                        loop += "\"" + *p + "\" -> ";
                    const SymbolDef& head = *defs.at(k.symbol);
                    fail({head.file, head.name, "", "", 0, 0}, "contains itself: " + loop + "\"" + k.symbol + "\"");
                }
                if (st == 0) visit(*it->second);
            }
        path.pop_back();
        state[s.name] = 2;
    };
    for (auto& [name, s] : defs)
        if (state[name] == 0) visit(*s);
}

// The art stems a file's art table declares, and those its keyframes show; malformed entries are left to
// the checks that report them.
void declaredStems(const json& doc, std::vector<std::string>& stems) {
    if (const json* table = find(doc, "art"); table && table->is_object())
        for (const auto& [stem, decl] : table->items()) stems.push_back(stem);
}

void shownStems(const json& doc, std::vector<std::string>& stems) {
    const json* symbols = find(doc, "symbols");
    if (!symbols || !symbols->is_object()) return;
    for (const auto& [name, sym] : symbols->items()) {
        const json* layers = sym.is_object() ? find(sym, "layers") : nullptr;
        if (!layers || !layers->is_array()) continue;
        for (const json& layer : *layers) {
            const json* keys = layer.is_object() ? find(layer, "keys") : nullptr;
            if (!keys || !keys->is_array()) continue;
            for (const json& k : *keys)
                if (const json* a = k.is_object() ? find(k, "art") : nullptr; a && a->is_string())
                    stems.push_back(a->get<std::string>());
        }
    }
}

std::vector<std::string> layoutFiles(const std::string& assetsDir) {
    fs::path dir = fs::path(assetsDir) / "layout";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw LayoutError("layout/: no such folder in " + assetsDir);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && e.is_regular_file(ec)) names.push_back(e.path().filename().string());
    if (ec) throw LayoutError("layout/: cannot list the folder in " + assetsDir + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

struct Read {
    std::string name;
    std::optional<SymbolDef> def;
    std::string fault;
};

struct FileRead {
    std::string fault;  // the file's "symbols" is not an object
    std::vector<Read> symbols;
    layout::ArtCatalog::Made art;  // the pictures its keyframes show
};

}  // namespace

// Files read and checked together, not yet in a library.
struct LayoutPart {
    std::vector<FileRead> reads;
    std::map<std::string, SymbolDef> defs;
    // The files' texts by name, and what each file's art table declares and its keyframes show.
    std::map<std::string, std::string> bodies;
    std::set<std::string> declared, shown;
};

namespace {

// What a reading takes from parts read before it.
struct Earlier {
    const std::map<std::string, std::string>* bodies = nullptr;  // their files' texts (their art tables count)
    const Library* lib = nullptr;                                // where their symbols are
};

// Reads the files `names` (sorted) and checks them as loadLayout does, into `out`. An earlier part's
// files are among `names`: their art tables are read again from their texts (a picture is declared once
// over all the files), their symbols are taken from the library and checked where their files stand. A
// symbol shown but defined nowhere is a fault only for a reading of the `whole` layout.
void readPart(const std::string& assetsDir, const std::vector<std::string>& names, const Library& lib,
              const Earlier& earlier, bool whole, LayoutPart& out) {
    fs::path dir = fs::path(assetsDir) / "layout";
    auto isEarlier = [&](const std::string& name) { return earlier.bodies && earlier.bodies->count(name) > 0; };
    // Art tables first, from every file: a symbol may use art declared in another file.
    layout::ArtCatalog art(assetsDir);
    // The files are read and parsed in parallel; the first fault in name order is the one reported.
    std::vector<std::pair<std::string, json>> docs(names.size());
    std::vector<std::string> faults(names.size()), bodies(names.size());
    std::vector<std::vector<std::string>> declared(names.size()), shown(names.size());
    parallelFor(names.size(), [&](size_t i) {
        std::string file = kFolder + names[i];
        try {
            std::string& body = bodies[i];
            if (isEarlier(names[i])) body = earlier.bodies->at(names[i]);
            else if (!readWholeFile(dir / names[i], body)) throw LayoutError(file + ": cannot be read");
            json doc = layout::parseJson(file, body);
            Where w{file, "", "", "", 0, 0};
            requireObject(w, doc, "the file");
            allowOnly(w, doc, {"art", "symbols"}, "the file");
            declaredStems(doc, declared[i]);
            if (!isEarlier(names[i])) shownStems(doc, shown[i]);
            docs[i] = {file, std::move(doc)};
        } catch (const std::exception& e) {
            faults[i] = e.what();
        }
    });
    for (const std::string& fault : faults)
        if (!fault.empty()) throw LayoutError(fault);
    // Reading and checking a thousand pictures one by one is most of the start-up: do it in parallel.
    std::vector<std::string> allStems;
    for (size_t i = 0; i < names.size(); ++i) {
        out.bodies[names[i]] = std::move(bodies[i]);
        out.declared.insert(declared[i].begin(), declared[i].end());
        out.shown.insert(shown[i].begin(), shown[i].end());
        allStems.insert(allStems.end(), declared[i].begin(), declared[i].end());
        allStems.insert(allStems.end(), shown[i].begin(), shown[i].end());
    }
    art.preload(allStems);
    for (auto& [file, doc] : docs)
        if (auto* table = find(doc, "art")) layout::readArtTable({file, "", "", "", 0, 0}, *table, art);

    // Symbols are read file by file in parallel and merged in name order, so the fault reported is the
    // one a reading in order would meet first.
    std::vector<FileRead>& reads = out.reads;
    reads.resize(docs.size());
    parallelFor(docs.size(), [&](size_t i) {
        const auto& [file, doc] = docs[i];
        const json* symbols = find(doc, "symbols");
        if (!symbols || isEarlier(names[i])) return;
        try {
            requireObject({file, "", "", "", 0, 0}, *symbols, "\"symbols\"");
        } catch (const LayoutError& e) {
            reads[i].fault = e.what();
            return;
        }
        layout::ArtReader reader(art, reads[i].art);
        for (auto& [name, o] : symbols->items()) {
            Read r{name, std::nullopt, ""};
            try {
                if (!name.empty()) r.def = layout::readSymbol({file, name, "", "", 0, 0}, o, reader);
            } catch (const LayoutError& e) {
                r.fault = e.what();
            }
            reads[i].symbols.push_back(std::move(r));
        }
        // Nothing reads the document after its symbols: freeing it here spreads that work over the threads.
        docs[i].second = json();
    });
    SymbolsByName all;
    for (size_t i = 0; i < docs.size(); ++i) {
        const std::string& file = docs[i].first;
        if (isEarlier(names[i])) {
            // Read and checked before, and in the library since: only a later clash of names is new.
            for (auto& [name, s] : earlier.lib->symbols()) {
                if (s->file != file) continue;
                if (auto it = all.find(name); it != all.end())
                    fail({file, name, "", "", 0, 0}, "is also defined in " + it->second->file);
                all.emplace(name, s.get());
            }
            continue;
        }
        if (!reads[i].fault.empty()) throw LayoutError(reads[i].fault);
        for (Read& r : reads[i].symbols) {
            Where w{file, r.name, "", "", 0, 0};
            if (r.name.empty()) fail(w, "a symbol needs a name");
            if (auto it = all.find(r.name); it != all.end()) fail(w, "is also defined in " + it->second->file);
            if (const SymbolDef* had = lib.symbol(r.name); had && !isEarlier(had->file.substr(kFolder.size())))
                fail(w, "is already in the library");
            if (!r.fault.empty()) throw LayoutError(r.fault);
            all.emplace(r.name, &out.defs.emplace(r.name, std::move(*r.def)).first->second);
        }
    }

    for (auto& [name, s] : all)
        for (auto& layer : s->layers)
            for (auto& k : layer.keys)
                if (whole && k.kind == Keyframe::Kind::Symbol && !all.count(k.symbol) && !lib.symbol(k.symbol))
                    fail({s->file, name, "", layer.name, k.frame, 0},
                         "shows symbol \"" + k.symbol + "\", which no layout file defines");
    checkCycles(all);
}

// Everything is checked: hand the art over to the library and point the keyframes at its copies. The
// files' readers each made their own: one id is one picture, whichever file made it.
void addPart(LayoutPart& part, Library& lib) {
    std::map<std::string, ArtDef*> arts;
    for (FileRead& r : part.reads)
        for (auto& [id, a] : r.art) arts.try_emplace(id, a.get());
    std::map<std::string, const ArtDef*> kept;
    for (auto& [id, a] : arts) {
        if (const ArtDef* old = lib.art(id)) {
            if (old->svg != a->svg) throw LayoutError(a->file + ": art \"" + id + "\" differs from the library's");
            kept[id] = old;
        }
    }
    for (auto& [id, a] : arts)
        if (!kept.count(id)) kept[id] = lib.addArt(std::move(*a));
    std::map<const ArtDef*, const ArtDef*> moved;
    for (FileRead& r : part.reads)
        for (auto& [id, a] : r.art) moved[a.get()] = kept.at(id);
    for (auto& [name, s] : part.defs) {
        for (auto& layer : s.layers)
            for (auto& k : layer.keys)
                if (k.art) k.art = moved.at(k.art);
        lib.addSymbol(std::move(s));
    }
    part.defs.clear();
    part.reads.clear();
}

// Whether building `symbol` (the clip and, recursively, its children on their first frames) needs only
// symbols of the part.
bool buildsWithin(const LayoutPart& part, const std::string& symbol, std::set<std::string>& seen) {
    if (!seen.insert(symbol).second) return true;
    auto it = part.defs.find(symbol);
    if (it == part.defs.end()) return false;
    for (const Layer& layer : it->second.layers)
        if (const Keyframe* k = layer.at(1); k && k->kind == Keyframe::Kind::Symbol)
            if (!buildsWithin(part, k->symbol, seen)) return false;
    return true;
}

}  // namespace

void loadLayout(const std::string& assetsDir, Library& lib) {
    LayoutPart part;
    readPart(assetsDir, layoutFiles(assetsDir), lib, {}, true, part);
    addPart(part, lib);
}

LayoutParts::LayoutParts(std::string assetsDir, std::vector<std::string> firstFiles, std::string document)
    : assetsDir_(std::move(assetsDir)), firstFiles_(std::move(firstFiles)), document_(std::move(document)) {
    std::sort(firstFiles_.begin(), firstFiles_.end());
}

LayoutParts::~LayoutParts() = default;

bool LayoutParts::addFirst(Library& lib) {
    auto first = std::make_unique<LayoutPart>();
    try {
        readPart(assetsDir_, firstFiles_, lib, {}, false, *first);
    } catch (const LayoutError&) {
        return false;  // the whole reading names the fault, where a reading of every file meets it
    }
    // A picture declared in a file read later would change what the first files' keyframes show.
    for (const std::string& stem : first->shown)
        if (!first->declared.count(stem)) return false;
    std::set<std::string> seen;
    if (!buildsWithin(*first, document_, seen)) return false;
    addPart(*first, lib);
    firstBodies_ = std::move(first->bodies);
    return true;
}

void LayoutParts::readRest(const Library& lib) {
    rest_ = std::make_unique<LayoutPart>();
    readPart(assetsDir_, layoutFiles(assetsDir_), lib, {&firstBodies_, &lib}, true, *rest_);
}

void LayoutParts::addRest(Library& lib) {
    if (rest_) addPart(*rest_, lib);
    rest_.reset();
}

}  // namespace tvx
