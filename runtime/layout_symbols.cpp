/*
 * Turns parsed layout JSON into the runtime's own records: a symbol entry becomes a SymbolDef with
 * layers and keyframes, and an art table becomes ArtDecl entries handed to the catalogue.
 * readSymbol takes the frame count first, because labels and keyframes are checked against it,
 * then runs readKeys on each layer and checkNames once every layer has its durations. Small typed
 * readers fetch single fields and fall back to a default when the field is absent. A Where travels
 * along by value and gains detail on the way down. Faults found here go through fail, which
 * throws, so reading stops at the first one.
 */
#include "runtime/layout_symbols.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "runtime/library.h"

namespace tvx::layout {

using json = nlohmann::json;

// Builds the place from the outside in, skipping whichever of symbol, art and layer is empty. A
// keyframe is named only when a layer is set, by its frame if known and otherwise by its position;
// both count from 1, so 0 can mean unknown.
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
        // rfind with position 0 is a starts-with test. "tweens" has no trailing space because its
        // messages go on with a comma.
        for (const char* v : verbs) predicate = predicate || what.rfind(v, 0) == 0;
        m += predicate ? " " : ": ";
    }
    throw LayoutError(m + what);
}

// The result points into o, so it must not outlive or survive a change to o. A field present with
// a JSON null still gives a pointer, so the typed readers refuse it instead of using their
// default.
const json* find(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

void requireObject(const Where& w, const json& v, const std::string& what) {
    if (!v.is_object()) fail(w, what + " must be an object, not " + v.type_name());
}

// Needs o to be an object already, hence requireObject before it: items() on an array would hand
// out "0", "1" and so on as keys.
void allowOnly(const Where& w, const json& o, std::initializer_list<std::string_view> keys, const std::string& in) {
    for (auto& [k, v] : o.items())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) fail(w, "unknown field \"" + k + "\" in " + in);
}

namespace {

[[noreturn]] void wrongType(const Where& w, const char* key, const char* want, const json& v) {
    // A number is shown by value, since its type name would not explain the fault: 2.5 gives "must
    // be a whole number, not 2.5".
    fail(w, std::string("\"") + key + "\" must be " + want + ", not " + (v.is_number() ? v.dump() : v.type_name()));
}

// Callers pass the value in force as def, so an absent field leaves an inherited setting as it is.
double number(const Where& w, const json& o, const char* key, double def) {
    const json* v = find(o, key);
    if (!v) return def;
    if (!v->is_number()) wrongType(w, key, "a number", *v);
    return v->get<double>();
}

double positive(const Where& w, const json& o, const char* key, double def) {
    double d = number(w, o, key, def);
    // The default passes through this test too, so callers need one above 0. The negated form also
    // refuses a NaN.
    if (!(d > 0)) fail(w, std::string("\"") + key + "\" must be greater than 0");
    return d;
}

int whole(const Where& w, const json& o, const char* key, int def) {
    const json* v = find(o, key);
    if (!v) return def;
    if (!v->is_number_integer()) wrongType(w, key, "a whole number", *v);
    // The range is tested as a double before narrowing: 3000000000 is a valid JSON integer but
    // does not fit an int. A value written 2.0 has already been refused, because the parser stores
    // it as a float. The default is returned unchecked.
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
    // Exactly six hex digits after '#', so the stoul below cannot throw or overflow. "#FF8000"
    // becomes 0xFF8000, with red in the highest of the three bytes.
    bool ok = s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) fail(w, std::string("\"") + key + "\" must be a colour \"#RRGGBB\", not \"" + s + "\"");
    return static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
}

layout::Params readParams(const Where& w, const json& o) {
    requireObject(w, o, "\"params\"");
    layout::Params out;
    for (auto& [k, v] : o.items()) {
        // Parameters are kept as text, so the number 3 and the string "3" give the same value.
        if (v.is_string()) out[k] = v.get<std::string>();
        else if (v.is_number()) out[k] = v.dump();
        else fail(w, "template parameter \"" + k + "\" must be a string or a number, not " + v.type_name());
    }
    return out;
}

// s arrives holding the style to start from and each absent field keeps its value, so a keyframe
// that continues an object can change the size alone and keep font and colour.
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
    // Tested on the merged style: a key that only sets "outlineWidth" to 0 fails if it inherited
    // an outline.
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
        // Cleared for each key, or a fault found before this key's frame is read would be reported
        // at the previous key's frame.
        w.frame = 0;
        w.keyIndex = static_cast<int>(i) + 1;
        requireObject(w, o, "a keyframe");
        Keyframe k;
        // The first key may leave "frame" out and gets 1. A later key without it also gets 1 and
        // is refused below, as a second keyframe or as out of order.
        k.frame = whole(w, o, "frame", 1);
        w.frame = k.frame;
        // Checked after the frame is read, so that the message can name the frame.
        allowOnly(w, o,
                  {"frame", "symbol", "art", "params", "text", "style", "name", "x", "y", "scaleX", "scaleY",
                   "rotation", "alpha", "visible", "tween", "mouseEnabled", "mouseChildren", "new"},
                  "a keyframe");
        // Points into layer.keys, which may move when a key is pushed, so it is fetched anew for
        // each key and not used after the push.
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
        // An empty keyframe ends what the layer was showing. The next key is compared with this
        // one, so the same content shown again after a gap is a new object and inherits no
        // placement.
        if (kinds == 0) {
            for (auto& [field, v] : o.items())
                if (field != "frame") fail(w, "is empty (no symbol, art or text) but sets \"" + field + "\"");
            layer.keys.push_back(k);
            continue;
        }
        if (o.contains("symbol")) {
            k.kind = Keyframe::Kind::Symbol;
            // Only the name is stored. Whether such a symbol exists is not checked here, as it may
            // be read later.
            k.symbol = text(w, o, "symbol");
            if (k.symbol.empty()) fail(w, "\"symbol\" is empty");
        } else if (o.contains("art")) {
            k.kind = Keyframe::Kind::Art;
            std::string stem = text(w, o, "art");
            layout::Params params;
            if (auto* p = find(o, "params")) params = readParams(w, *p);
            // An ArtProblem is turned into a LayoutError here, where the layer and frame are
            // known.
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
        // The wording of a text is not compared: two text keys of one name stay the same object
        // while their text changes.
        bool same = prev && !fresh && prev->kind == k.kind && prev->name == k.name && prev->symbol == k.symbol &&
                    prev->art == k.art;
        // With {"x": 10, "y": 5} at frame 1 and {"x": 50} at frame 9 on the same object, the
        // second key has x 50 and y 5. The tween is not carried over; each key that tweens must
        // say so.
        if (same) {
            k.instance = prev->instance;
            k.place = prev->place;
            k.mouseEnabled = prev->mouseEnabled;
            k.mouseChildren = prev->mouseChildren;
            k.textStyle = prev->textStyle;
        } else {
            // The counter runs on through all layers of the symbol, so an instance number stands
            // for one object in the whole symbol, starting from 1.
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
    // A second pass, because duration and the tween rules depend on the following key. In a symbol
    // of 16 frames, keys at 1 and 9 last 9 - 1 = 8 and 17 - 9 = 8 frames, so the keys cover the
    // timeline without gaps.
    for (size_t i = 0; i < layer.keys.size(); ++i) {
        Keyframe& k = layer.keys[i];
        const Keyframe* next = i + 1 < layer.keys.size() ? &layer.keys[i + 1] : nullptr;
        k.duration = (next ? next->frame : frames + 1) - k.frame;
        w.frame = k.frame;
        if (k.tween && !next) fail(w, "tweens, but it is the layer's last keyframe");
        // next is not null here: the line above throws for a tween without one.
        if (k.tween && next->instance != k.instance)
            fail(w, "tweens, but the next keyframe shows another object (same content and name continue one)");
    }
}

// Two children of one name on the same frame would make lookups by name ambiguous.
void checkNames(Where w, const SymbolDef& s) {
    // Frames from and to are both inclusive.
    struct Span {
        size_t layer;
        int from, to;
    };
    std::map<std::string, std::vector<Span>> seen;
    for (size_t L = 0; L < s.layers.size(); ++L)
        for (auto& k : s.layers[L].keys) {
            if (k.kind == Keyframe::Kind::Empty || k.name.empty()) continue;
            // Relies on the durations set by readKeys, so this check must follow it.
            int to = k.frame + k.duration - 1;
            // Keys of one layer cannot overlap, so only other layers are compared. Spans 1 to 8
            // and 8 to 12 clash on frame 8; 1 to 8 and 9 to 12 do not.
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

}  // namespace

SymbolDef readSymbol(Where w, const json& o, layout::ArtReader& art) {
    requireObject(w, o, "a symbol");
    allowOnly(w, o, {"class", "frames", "labels", "layers", "clip"}, "a symbol");
    SymbolDef s;
    s.name = w.symbol;
    s.file = w.file;
    s.className = text(w, o, "class");
    // Required, so the default of 1 passed below is never used.
    if (!o.contains("frames")) fail(w, "needs \"frames\"");
    s.frames = whole(w, o, "frames", 1);
    if (auto* labels = find(o, "labels")) {
        requireObject(w, *labels, "\"labels\"");
        // Labels turned round, frame to name, to catch two labels on one frame.
        std::map<int, std::string> byFrame;
        for (auto& [label, v] : labels->items()) {
            // The label itself is the field name, so a wrong value is reported under it.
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
        // Only the size must be positive; x and y may be negative.
        if (!(r.w > 0) || !(r.h > 0)) fail(w, shape);
        s.clip = r;
    }
    int instances = 0;
    std::set<std::string> layerNames;
    if (auto* layers = find(o, "layers")) {
        if (!layers->is_array()) fail(w, "\"layers\" must be an array, not " + std::string(layers->type_name()));
        for (size_t i = 0; i < layers->size(); ++i) {
            const json& lo = (*layers)[i];
            // A fresh copy for each layer, so one layer's name does not linger in messages about
            // the next. Until the name is known, the layer is given by its position.
            Where lw = w;
            requireObject(lw, lo, "layer " + std::to_string(i + 1));
            lw.layer = text(w, lo, "name");
            if (lw.layer.empty()) fail(w, "layer " + std::to_string(i + 1) + " needs a \"name\"");
            // Messages point to a layer by its name alone, so a repeated name would leave them
            // ambiguous.
            if (!layerNames.insert(lw.layer).second) fail(w, "has two layers named \"" + lw.layer + "\"");
            allowOnly(lw, lo, {"name", "keys"}, "a layer");
            if (!lo.contains("keys")) fail(lw, "needs \"keys\"");
            Layer layer;
            layer.name = lw.layer;
            // The const operator[] needs the key to exist, which the check above ensures.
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
        // Set before any check, so that each fault names its entry. Entries ahead of a faulty one
        // have already been handed to the catalogue when this throws.
        w.art = stem;
        if (!layout::validArtStem(stem))
            fail(w, "is not a valid art name (letters, digits, '_', '-', folders separated by '/')");
        requireObject(w, o, "an art entry");
        allowOnly(w, o, {"origin", "params"}, "an art entry");
        layout::ArtDecl d;
        d.layoutFile = w.file;
        // Without "origin" the declaration keeps its initial origin and centred values; "center"
        // sets the flag, and a pair such as [12, 30.5] sets the point.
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

}  // namespace tvx::layout
