#include "runtime/layout_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/file_bytes.h"
#include "runtime/layout_art.h"
#include "runtime/layout_json.h"
#include "runtime/threads.h"

namespace tvx {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Where a fault lies, so that a message reads like
//   layout/props.json: symbol "Coins": layer "coin" keyframe at frame 17 is past the symbol's 16 frames
struct Where {
    std::string file, symbol, art, layer;
    int frame = 0;     // the keyframe's frame once it is known
    int keyIndex = 0;  // its place in the layer (from 1) before that
};

[[noreturn]] void fail(const Where& w, const std::string& what) {
    std::string m = w.file;
    if (!w.symbol.empty()) m += ": symbol \"" + w.symbol + "\"";
    if (!w.art.empty()) m += ": art \"" + w.art + "\"";
    m += ": ";
    if (!w.layer.empty()) {
        m += "layer \"" + w.layer + "\"";
        if (w.frame) m += " keyframe at frame " + std::to_string(w.frame);
        else if (w.keyIndex) m += " keyframe " + std::to_string(w.keyIndex);
        // "keyframe at frame 17 is past ..." reads as one sentence; other messages stand on their own.
        static const char* verbs[] = {"is ", "comes ", "holds ", "has ", "tweens", "shows ", "needs "};
        bool predicate = false;
        for (const char* v : verbs) predicate = predicate || what.rfind(v, 0) == 0;
        m += predicate ? " " : ": ";
    }
    throw LayoutError(m + what);
}

const json* find(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

[[noreturn]] void wrongType(const Where& w, const char* key, const char* want, const json& v) {
    fail(w, std::string("\"") + key + "\" must be " + want + ", not " + (v.is_number() ? v.dump() : v.type_name()));
}

void requireObject(const Where& w, const json& v, const std::string& what) {
    if (!v.is_object()) fail(w, what + " must be an object, not " + v.type_name());
}

// Unknown fields are refused: a misspelt "rotaton" must not pass silently.
void allowOnly(const Where& w, const json& o, std::initializer_list<std::string_view> keys, const std::string& in) {
    for (auto& [k, v] : o.items())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) fail(w, "unknown field \"" + k + "\" in " + in);
}

double number(const Where& w, const json& o, const char* key, double def) {
    const json* v = find(o, key);
    if (!v) return def;
    if (!v->is_number()) wrongType(w, key, "a number", *v);
    return v->get<double>();
}

double positive(const Where& w, const json& o, const char* key, double def) {
    double d = number(w, o, key, def);
    if (!(d > 0)) fail(w, std::string("\"") + key + "\" must be greater than 0");
    return d;
}

int whole(const Where& w, const json& o, const char* key, int def) {
    const json* v = find(o, key);
    if (!v) return def;
    if (!v->is_number_integer()) wrongType(w, key, "a whole number", *v);
    double d = v->get<double>();
    if (d < 1 || d > INT_MAX) fail(w, std::string("\"") + key + "\" must be a whole number from 1, not " + v->dump());
    return v->get<int>();
}

bool flag(const Where& w, const json& o, const char* key, bool def) {
    const json* v = find(o, key);
    if (!v) return def;
    if (!v->is_boolean()) wrongType(w, key, "true or false", *v);
    return v->get<bool>();
}

std::string text(const Where& w, const json& o, const char* key, const std::string& def = "") {
    const json* v = find(o, key);
    if (!v) return def;
    if (!v->is_string()) wrongType(w, key, "a string", *v);
    return v->get<std::string>();
}

unsigned colour(const Where& w, const json& v, const char* key) {
    if (!v.is_string()) wrongType(w, key, "a colour \"#RRGGBB\"", v);
    const std::string& s = v.get_ref<const std::string&>();
    bool ok = s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) fail(w, std::string("\"") + key + "\" must be a colour \"#RRGGBB\", not \"" + s + "\"");
    return static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
}

layout::Params readParams(const Where& w, const json& o) {
    requireObject(w, o, "\"params\"");
    layout::Params out;
    for (auto& [k, v] : o.items()) {
        if (v.is_string()) out[k] = v.get<std::string>();
        else if (v.is_number()) out[k] = v.dump();
        else fail(w, "template parameter \"" + k + "\" must be a string or a number, not " + v.type_name());
    }
    return out;
}

TextStyle readStyle(const Where& w, const json& o, TextStyle s) {
    requireObject(w, o, "\"style\"");
    allowOnly(w, o, {"font", "size", "color", "outline", "outlineWidth", "align", "width", "height"}, "\"style\"");
    s.font = text(w, o, "font", s.font);
    if (!layout::validArtStem(s.font)) fail(w, "font \"" + s.font + "\" is not a valid font name");
    s.size = positive(w, o, "size", s.size);
    if (auto* c = find(o, "color")) s.color = colour(w, *c, "color");
    if (auto* c = find(o, "outline")) s.outline = colour(w, *c, "outline");
    s.outlineWidth = number(w, o, "outlineWidth", s.outlineWidth);
    if (s.outlineWidth < 0) fail(w, "\"outlineWidth\" must not be negative");
    if (s.outline && !(s.outlineWidth > 0)) fail(w, "\"outline\" needs an \"outlineWidth\" above 0");
    if (o.contains("align")) {
        std::string v = text(w, o, "align");
        if (v == "left") s.align = TextStyle::Align::Left;
        else if (v == "center") s.align = TextStyle::Align::Center;
        else if (v == "right") s.align = TextStyle::Align::Right;
        else fail(w, "\"align\" must be \"left\", \"center\" or \"right\", not \"" + v + "\"");
    }
    s.width = positive(w, o, "width", s.width);
    s.height = positive(w, o, "height", s.height);
    return s;
}

// One layer's keyframes; instance numbers come from a counter shared by the symbol's layers.
void readKeys(Where w, const json& keys, int frames, layout::ArtReader& art, int& instances, Layer& layer) {
    if (!keys.is_array()) fail(w, "\"keys\" must be an array, not " + std::string(keys.type_name()));
    if (keys.empty()) fail(w, "has no keyframes");
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& o = keys[i];
        w.frame = 0;
        w.keyIndex = static_cast<int>(i) + 1;
        requireObject(w, o, "a keyframe");
        Keyframe k;
        k.frame = whole(w, o, "frame", 1);
        w.frame = k.frame;
        allowOnly(w, o,
                  {"frame", "symbol", "art", "params", "text", "style", "name", "x", "y", "scaleX", "scaleY",
                   "rotation", "alpha", "visible", "tween", "mouseEnabled", "mouseChildren", "new"},
                  "a keyframe");
        const Keyframe* prev = layer.keys.empty() ? nullptr : &layer.keys.back();
        if (!prev && k.frame != 1) fail(w, "is the layer's first: a layer's first keyframe is at frame 1");
        if (prev && k.frame == prev->frame) fail(w, "is a second keyframe on that frame: one keyframe per frame");
        if (prev && k.frame < prev->frame)
            fail(w, "comes after the keyframe at frame " + std::to_string(prev->frame) +
                        ": keyframes must be in frame order");
        if (k.frame > frames) fail(w, "is past the symbol's " + std::to_string(frames) + " frames");

        int kinds = int(o.contains("symbol")) + int(o.contains("art")) + int(o.contains("text"));
        if (kinds > 1) fail(w, "holds more than one of \"symbol\", \"art\" and \"text\"");
        if (o.contains("params") && !o.contains("art")) fail(w, "has \"params\" but no \"art\"");
        if (o.contains("style") && !o.contains("text")) fail(w, "has \"style\" but no \"text\"");
        if (kinds == 0) {
            for (auto& [field, v] : o.items())
                if (field != "frame") fail(w, "is empty (no symbol, art or text) but sets \"" + field + "\"");
            layer.keys.push_back(k);
            continue;
        }
        if (o.contains("symbol")) {
            k.kind = Keyframe::Kind::Symbol;
            k.symbol = text(w, o, "symbol");
            if (k.symbol.empty()) fail(w, "\"symbol\" is empty");
        } else if (o.contains("art")) {
            k.kind = Keyframe::Kind::Art;
            std::string stem = text(w, o, "art");
            layout::Params params;
            if (auto* p = find(o, "params")) params = readParams(w, *p);
            try {
                k.art = art.get(stem, params);
            } catch (const layout::ArtProblem& e) {
                fail(w, e.what());
            }
        } else {
            k.kind = Keyframe::Kind::Text;
            k.text = text(w, o, "text");
        }
        k.name = text(w, o, "name");

        // A key continues the previous key's object when it shows the same thing under the same name;
        // it then starts from that key's placement, so a tween key need only say what changes.
        bool fresh = flag(w, o, "new", false);
        bool same = prev && !fresh && prev->kind == k.kind && prev->name == k.name && prev->symbol == k.symbol &&
                    prev->art == k.art;
        if (same) {
            k.instance = prev->instance;
            k.place = prev->place;
            k.mouseEnabled = prev->mouseEnabled;
            k.mouseChildren = prev->mouseChildren;
            k.textStyle = prev->textStyle;
        } else {
            k.instance = ++instances;
        }
        if (auto* s = find(o, "style")) k.textStyle = readStyle(w, *s, k.textStyle);
        Placement& p = k.place;
        p.x = number(w, o, "x", p.x);
        p.y = number(w, o, "y", p.y);
        p.scaleX = number(w, o, "scaleX", p.scaleX);
        p.scaleY = number(w, o, "scaleY", p.scaleY);
        p.rotation = number(w, o, "rotation", p.rotation);
        p.alpha = number(w, o, "alpha", p.alpha);
        if (p.alpha < 0 || p.alpha > 1) fail(w, "\"alpha\" must be from 0 to 1");
        p.visible = flag(w, o, "visible", p.visible);
        k.mouseEnabled = flag(w, o, "mouseEnabled", k.mouseEnabled);
        k.mouseChildren = flag(w, o, "mouseChildren", k.mouseChildren);
        if (o.contains("tween")) {
            std::string name = text(w, o, "tween");
            Ease e;
            if (!easeFromName(name, e)) fail(w, "has an unknown easing \"" + name + "\"");
            k.tween = e;
        }
        layer.keys.push_back(std::move(k));
    }
    w.keyIndex = 0;
    for (size_t i = 0; i < layer.keys.size(); ++i) {
        Keyframe& k = layer.keys[i];
        const Keyframe* next = i + 1 < layer.keys.size() ? &layer.keys[i + 1] : nullptr;
        k.duration = (next ? next->frame : frames + 1) - k.frame;
        w.frame = k.frame;
        if (k.tween && !next) fail(w, "tweens, but it is the layer's last keyframe");
        if (k.tween && next->instance != k.instance)
            fail(w, "tweens, but the next keyframe shows another object (same content and name continue one)");
    }
}

// Two children of one name on the same frame would make lookups by name ambiguous.
void checkNames(Where w, const SymbolDef& s) {
    struct Span {
        size_t layer;
        int from, to;
    };
    std::map<std::string, std::vector<Span>> seen;
    for (size_t L = 0; L < s.layers.size(); ++L)
        for (auto& k : s.layers[L].keys) {
            if (k.kind == Keyframe::Kind::Empty || k.name.empty()) continue;
            int to = k.frame + k.duration - 1;
            for (auto& other : seen[k.name])
                if (other.layer != L && other.from <= to && k.frame <= other.to) {
                    w.layer = s.layers[L].name;
                    w.frame = k.frame;
                    fail(w, "shows a child named \"" + k.name + "\" while layer \"" + s.layers[other.layer].name +
                                "\" shows another of that name");
                }
            seen[k.name].push_back({L, k.frame, to});
        }
}

SymbolDef readSymbol(Where w, const json& o, layout::ArtReader& art) {
    requireObject(w, o, "a symbol");
    allowOnly(w, o, {"class", "frames", "labels", "layers", "clip"}, "a symbol");
    SymbolDef s;
    s.name = w.symbol;
    s.file = w.file;
    s.className = text(w, o, "class");
    if (!o.contains("frames")) fail(w, "needs \"frames\"");
    s.frames = whole(w, o, "frames", 1);
    if (auto* labels = find(o, "labels")) {
        requireObject(w, *labels, "\"labels\"");
        std::map<int, std::string> byFrame;
        for (auto& [label, v] : labels->items()) {
            int f = whole(w, *labels, label.c_str(), 1);
            if (f > s.frames)
                fail(w, "label \"" + label + "\" is at frame " + std::to_string(f) + ", past the symbol's " +
                            std::to_string(s.frames) + " frames");
            if (auto [it, fresh] = byFrame.emplace(f, label); !fresh)
                fail(w, "labels \"" + it->second + "\" and \"" + label + "\" are both at frame " + std::to_string(f));
            s.labels[label] = f;
        }
    }
    if (auto* clip = find(o, "clip")) {
        const char* shape = "\"clip\" must be [x, y, width, height] with a width and height above 0";
        if (!clip->is_array() || clip->size() != 4) fail(w, shape);
        for (const json& v : *clip)
            if (!v.is_number() || !std::isfinite(v.get<double>())) fail(w, shape);
        Rect r{(*clip)[0].get<double>(), (*clip)[1].get<double>(), (*clip)[2].get<double>(), (*clip)[3].get<double>()};
        if (!(r.w > 0) || !(r.h > 0)) fail(w, shape);
        s.clip = r;
    }
    int instances = 0;
    std::set<std::string> layerNames;
    if (auto* layers = find(o, "layers")) {
        if (!layers->is_array()) fail(w, "\"layers\" must be an array, not " + std::string(layers->type_name()));
        for (size_t i = 0; i < layers->size(); ++i) {
            const json& lo = (*layers)[i];
            Where lw = w;
            requireObject(lw, lo, "layer " + std::to_string(i + 1));
            lw.layer = text(w, lo, "name");
            if (lw.layer.empty()) fail(w, "layer " + std::to_string(i + 1) + " needs a \"name\"");
            if (!layerNames.insert(lw.layer).second) fail(w, "has two layers named \"" + lw.layer + "\"");
            allowOnly(lw, lo, {"name", "keys"}, "a layer");
            if (!lo.contains("keys")) fail(lw, "needs \"keys\"");
            Layer layer;
            layer.name = lw.layer;
            readKeys(lw, lo["keys"], s.frames, art, instances, layer);
            s.layers.push_back(std::move(layer));
        }
    }
    checkNames(w, s);
    return s;
}

void readArtTable(Where w, const json& table, layout::ArtCatalog& art) {
    requireObject(w, table, "\"art\"");
    for (auto& [stem, o] : table.items()) {
        w.art = stem;
        if (!layout::validArtStem(stem))
            fail(w, "is not a valid art name (letters, digits, '_', '-', folders separated by '/')");
        requireObject(w, o, "an art entry");
        allowOnly(w, o, {"origin", "params"}, "an art entry");
        layout::ArtDecl d;
        d.layoutFile = w.file;
        if (auto* origin = find(o, "origin")) {
            if (origin->is_string() && *origin == "center") d.centred = true;
            else if (origin->is_array() && origin->size() == 2 && (*origin)[0].is_number() && (*origin)[1].is_number())
                d.origin = std::make_pair((*origin)[0].get<double>(), (*origin)[1].get<double>());
            else fail(w, "\"origin\" must be [x, y] or \"center\"");
        }
        if (auto* p = find(o, "params")) d.defaults = readParams(w, *p);
        try {
            art.declare(stem, std::move(d));
        } catch (const layout::ArtProblem& e) {
            fail(w, e.what());
        }
    }
}

// A symbol that shows itself, directly or through others, would be built without end.
void checkCycles(const std::map<std::string, SymbolDef>& defs) {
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
                    const SymbolDef& head = defs.at(k.symbol);
                    fail({head.file, head.name, "", "", 0, 0}, "contains itself: " + loop + "\"" + k.symbol + "\"");
                }
                if (st == 0) visit(it->second);
            }
        path.pop_back();
        state[s.name] = 2;
    };
    for (auto& [name, s] : defs)
        if (state[name] == 0) visit(s);
}

}  // namespace

// Every art stem a file names, in its art table and keyframes; malformed entries are left to the
// checks that report them.
static void artStemsIn(const json& doc, std::vector<std::string>& stems) {
    if (const json* table = find(doc, "art"); table && table->is_object())
        for (const auto& [stem, decl] : table->items()) stems.push_back(stem);
    const json* symbols = find(doc, "symbols");
    if (symbols && symbols->is_object()) {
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
}

void loadLayout(const std::string& assetsDir, Library& lib) {
    fs::path dir = fs::path(assetsDir) / "layout";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw LayoutError("layout/: no such folder in " + assetsDir);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && e.is_regular_file(ec)) names.push_back(e.path().filename().string());
    if (ec) throw LayoutError("layout/: cannot list the folder in " + assetsDir + ": " + ec.message());
    std::sort(names.begin(), names.end());

    // Art tables first, from every file: a symbol may use art declared in another file.
    layout::ArtCatalog art(assetsDir);
    // The files are read and parsed in parallel; the first fault in name order is the one reported.
    std::vector<std::pair<std::string, json>> docs(names.size());
    std::vector<std::string> faults(names.size());
    std::vector<std::vector<std::string>> stems(names.size());
    parallelFor(names.size(), [&](size_t i) {
        std::string file = "layout/" + names[i];
        try {
            std::string body;
            if (!readWholeFile(dir / names[i], body)) throw LayoutError(file + ": cannot be read");
            json doc = layout::parseJson(file, std::move(body));
            Where w{file, "", "", "", 0, 0};
            requireObject(w, doc, "the file");
            allowOnly(w, doc, {"art", "symbols"}, "the file");
            artStemsIn(doc, stems[i]);
            docs[i] = {file, std::move(doc)};
        } catch (const std::exception& e) {
            faults[i] = e.what();
        }
    });
    for (const std::string& fault : faults)
        if (!fault.empty()) throw LayoutError(fault);
    // Reading and checking a thousand pictures one by one is most of the start-up: do it in parallel.
    std::vector<std::string> allStems;
    for (auto& file : stems) allStems.insert(allStems.end(), file.begin(), file.end());
    art.preload(allStems);
    for (auto& [file, doc] : docs)
        if (auto* table = find(doc, "art")) readArtTable({file, "", "", "", 0, 0}, *table, art);

    // Symbols are read file by file in parallel and merged in name order, so the fault reported is the
    // one a reading in order would meet first.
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
    std::vector<FileRead> reads(docs.size());
    parallelFor(docs.size(), [&](size_t i) {
        const auto& [file, doc] = docs[i];
        const json* symbols = find(doc, "symbols");
        if (!symbols) return;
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
                if (!name.empty()) r.def = readSymbol({file, name, "", "", 0, 0}, o, reader);
            } catch (const LayoutError& e) {
                r.fault = e.what();
            }
            reads[i].symbols.push_back(std::move(r));
        }
        // Nothing reads the document after its symbols: freeing it here spreads that work over the threads.
        docs[i].second = json();
    });
    std::map<std::string, SymbolDef> defs;
    for (size_t i = 0; i < docs.size(); ++i) {
        if (!reads[i].fault.empty()) throw LayoutError(reads[i].fault);
        for (Read& r : reads[i].symbols) {
            Where w{docs[i].first, r.name, "", "", 0, 0};
            if (r.name.empty()) fail(w, "a symbol needs a name");
            if (auto it = defs.find(r.name); it != defs.end()) fail(w, "is also defined in " + it->second.file);
            if (lib.symbol(r.name)) fail(w, "is already in the library");
            if (!r.fault.empty()) throw LayoutError(r.fault);
            defs.emplace(r.name, std::move(*r.def));
        }
    }

    for (auto& [name, s] : defs)
        for (auto& layer : s.layers)
            for (auto& k : layer.keys)
                if (k.kind == Keyframe::Kind::Symbol && !defs.count(k.symbol) && !lib.symbol(k.symbol))
                    fail({s.file, name, "", layer.name, k.frame, 0},
                         "shows symbol \"" + k.symbol + "\", which no layout file defines");
    checkCycles(defs);

    // Everything is checked: hand the art over to the library and point the keyframes at its copies. The
    // files' readers each made their own: one id is one picture, whichever file made it.
    std::map<std::string, ArtDef*> arts;
    for (FileRead& r : reads)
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
    for (FileRead& r : reads)
        for (auto& [id, a] : r.art) moved[a.get()] = kept.at(id);
    for (auto& [name, s] : defs) {
        for (auto& layer : s.layers)
            for (auto& k : layer.keys)
                if (k.art) k.art = moved.at(k.art);
        lib.addSymbol(std::move(s));
    }
}

}  // namespace tvx
