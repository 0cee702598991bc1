/*
 * Checks the layout's SVG pictures, fills in their template parameters to make ArtDefs, and works
 * out which pictures a symbol shows and at what scale. scanSvg refuses, by throwing ArtProblem,
 * what would draw wrongly, and every source the catalog keeps has passed it. preload takes no
 * lock, so it has to finish before other threads use the catalog; after it, mu_ guards the maps of
 * sources and declarations. A stem is declared before it is got: without its declaration a
 * template is refused and a plain picture misses its origin. openingArt and everyArt change
 * nothing: they walk the keyframes of symbols already in the library.
 */
#include "runtime/layout_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "runtime/file_bytes.h"
#include "runtime/library.h"
#include "runtime/threads.h"

namespace tvx::layout {

namespace {

// Explicit ASCII ranges keep the locale out of it. Art names and placeholder names share this
// test, but placeholdersOf also refuses the hyphen.
bool stemChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A length in design pixels: a plain number or one with "px". nullopt for a percentage (the viewBox
// decides then); a problem for other units.
std::optional<double> pixels(const std::string& file, const char* attr, const char* v) {
    char* end = nullptr;
    // strtod stops at the first character that is no part of a number, so end points at the unit:
    // "12.5px " gives 12.5 and, once the spaces are cut, "px".
    double d = std::strtod(v, &end);
    if (end == v) throw ArtProblem(file + ": " + attr + " \"" + v + "\" is not a number");
    std::string unit(end);
    while (!unit.empty() && unit.back() == ' ') unit.pop_back();
    // This comes before the sign check, so a percentage is dropped whatever its number.
    if (unit == "%") return std::nullopt;
    if (!unit.empty() && unit != "px") throw ArtProblem(file + ": " + attr + " \"" + v + "\" is not in pixels");
    // Written as a negation so that "nan", which strtod accepts, fails as well. "inf" gets through
    // here and is stopped by checkSize.
    if (!(d > 0)) throw ArtProblem(file + ": " + attr + " must be greater than 0");
    return d;
}

// Explicit pixel sizes win. The viewBox is read only when a side is missing or a percentage, and
// each side falls back by itself: width="50" with a viewBox of "0 0 200 100" gives 50 x 100.
void designSize(const std::string& file, const pugi::xml_node& svg, double& w, double& h) {
    std::optional<double> pw, ph;
    if (auto a = svg.attribute("width")) pw = pixels(file, "width", a.value());
    if (auto a = svg.attribute("height")) ph = pixels(file, "height", a.value());
    if (pw && ph) {
        w = *pw;
        h = *ph;
        return;
    }
    auto vb = svg.attribute("viewBox");
    if (!vb) throw ArtProblem(file + ": <svg> needs width and height or a viewBox");
    std::string box = vb.value();
    // SVG allows commas or spaces between the four numbers; with commas turned into spaces the
    // stream reads either form.
    for (char& c : box)
        if (c == ',') c = ' ';
    std::istringstream in(box);
    double x, y, vw, vh;
    if (!(in >> x >> y >> vw >> vh) || !(vw > 0) || !(vh > 0))
        throw ArtProblem(file + ": viewBox \"" + std::string(vb.value()) +
                         "\" is not four numbers with a positive size");
    w = pw ? *pw : vw;
    h = ph ? *ph : vh;
}

// A declared size far beyond any art is a typo or a broken export: drawn, it would come out blank.
void checkSize(const std::string& file, double w, double h) {
    // The negated comparisons refuse NaN and infinity too. For the message the sides are capped at
    // 1e15 first, because converting a double that does not fit in a long long is undefined.
    if (!(w <= kMaxArtSide) || !(h <= kMaxArtSide))
        throw ArtProblem(file + ": its size " + std::to_string(static_cast<long long>(std::min(w, 1e15))) + " x " +
                         std::to_string(static_cast<long long>(std::min(h, 1e15))) + " is larger than " +
                         std::to_string(static_cast<int>(kMaxArtSide)) + " a side");
}

// The colours the rasteriser knows by name; every other name turns grey.
bool drawableColour(const std::string& v) {
    static const char* named[] = {"none",    "red",   "green", "blue", "yellow", "cyan",
                                  "magenta", "black", "grey",  "gray", "white"};
    // Values with a placeholder pass because their colour is known only once get has filled it in.
    // An empty value, a hex colour, rgb() and a url() reference pass on their first characters
    // alone; what follows is not checked.
    if (v.empty() || v[0] == '#' || v.rfind("rgb(", 0) == 0 || v.rfind("url(", 0) == 0 ||
        v.find("{{") != std::string::npos)
        return true;
    // The match is exact and case matters: "red" passes, "Red" does not.
    for (const char* n : named)
        if (v == n) return true;
    return false;
}

std::string trim(std::string s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

void checkColour(const std::string& file, const std::string& prop, const std::string& value) {
    // Reached for every attribute and every style declaration of an element, so all properties but
    // these three colours have to pass silently.
    if (prop != "fill" && prop != "stroke" && prop != "stop-color") return;
    if (!drawableColour(trim(value)))
        throw ArtProblem(file + ": " + prop + " \"" + trim(value) + "\" renders grey: use #RRGGBB or rgb()");
}

// Faults that would otherwise only show as a wrong picture on screen.
void checkDrawable(const std::string& file, const pugi::xml_node& root) {
    static const char* undrawn[] = {"text", "use", "image", "clipPath", "mask", "filter", "pattern"};
    static const char* coords[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
    // A stack of its own instead of recursion, so deeply nested groups cannot exhaust the call
    // stack. Elements are visited last child first, which decides which of several faults is
    // reported.
    std::vector<pugi::xml_node> stack{root};
    while (!stack.empty()) {
        pugi::xml_node n = stack.back();
        stack.pop_back();
        std::string tag = n.name();
        // A namespace prefix is dropped before the comparison, so "svg:text" is refused just as
        // "text" is.
        if (auto colon = tag.find(':'); colon != std::string::npos) tag = tag.substr(colon + 1);
        for (const char* u : undrawn)
            if (tag == u)
                throw ArtProblem(file + ": <" + tag + "> is not drawn by the rasteriser" +
                                 (tag == "text" ? ": put words in a text field" : ""));
        if (tag == "linearGradient" || tag == "radialGradient") {
            // In bounding-box units the rasteriser reads plain numbers as pixels, so only percentages work.
            if (std::strcmp(n.attribute("gradientUnits").value(), "userSpaceOnUse") != 0)
                for (const char* c : coords) {
                    // pugixml gives an empty value for an attribute that is absent, so coordinates
                    // left to their defaults pass.
                    std::string v = trim(n.attribute(c).value());
                    if (!v.empty() && v.back() != '%' && v.find("{{") == std::string::npos)
                        throw ArtProblem(file + ": <" + tag + "> " + c + "=\"" + v +
                                         "\" needs a percentage or gradientUnits=\"userSpaceOnUse\"");
                }
        }
        for (auto a : n.attributes()) {
            std::string name = a.name();
            if (name != "style") {
                checkColour(file, name, a.value());
                continue;
            }
            // A style holds several declarations: "fill:red; stroke:#000" is split at the
            // semicolon, then at each first colon, and both colours are checked like plain
            // attributes. A piece without a colon is skipped.
            std::istringstream decls(a.value());
            std::string decl;
            while (std::getline(decls, decl, ';'))
                if (auto colon = decl.find(':'); colon != std::string::npos)
                    checkColour(file, trim(decl.substr(0, colon)), decl.substr(colon + 1));
        }
        for (auto c : n.children())
            if (c.type() == pugi::node_element) stack.push_back(c);
    }
}

// Collects each {{name}} once. A missing end, an empty name or a character outside letters, digits
// and underscore throws, and get relies on this when it fills the text in without checking again.
std::set<std::string> placeholdersOf(const std::string& file, const std::string& text) {
    std::set<std::string> names;
    for (size_t at = text.find("{{"); at != std::string::npos; at = text.find("{{", at + 2)) {
        size_t end = text.find("}}", at + 2);
        std::string name = end == std::string::npos ? "" : text.substr(at + 2, end - at - 2);
        bool ok = !name.empty();
        for (char c : name) ok = ok && stemChar(c) && c != '-';
        if (!ok) throw ArtProblem(file + ": malformed template placeholder at byte " + std::to_string(at));
        names.insert(name);
    }
    return names;
}

std::string joinNames(const std::set<std::string>& names) {
    std::string s;
    for (auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

}  // namespace

bool validArtStem(const std::string& stem) {
    if (stem.empty() || stem.front() == '/' || stem.back() == '/') return false;
    for (size_t i = 0; i < stem.size(); ++i) {
        // Reading one character ahead stays inside the string, since a stem ending in a slash was
        // refused above.
        if (stem[i] == '/' && stem[i + 1] == '/') return false;
        if (stem[i] != '/' && !stemChar(stem[i])) return false;
    }
    return true;
}

bool validParamValue(const std::string& value) {
    // The value is pasted into the SVG as raw text, so whatever could end an attribute, open
    // markup or form a new placeholder is refused. Testing for control characters first also
    // matters for a zero byte, which strchr would find as the terminator of its list.
    for (unsigned char c : value)
        if (c < 0x20 || std::strchr("<>&\"'{}", c)) return false;
    return true;
}

SvgHeader scanSvg(const std::string& file, const std::string& text) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res)
        throw ArtProblem(file + " is not well-formed XML: " + res.description() + " at byte " +
                         std::to_string(res.offset));
    auto root = doc.document_element();
    if (std::strcmp(root.name(), "svg") != 0)
        throw ArtProblem(file + ": the root element is <" + root.name() + ">, not <svg>");
    // This searches the raw text, not the parsed tree, so it also finds hsl() in style sheets and
    // in comments. The placeholder scan below works on the same raw text.
    if (text.find("hsl(") != std::string::npos)
        throw ArtProblem(file + ": hsl() colours render grey: use #RRGGBB or rgb()");
    SvgHeader h;
    designSize(file, root, h.width, h.height);
    checkSize(file, h.width, h.height);
    checkDrawable(file, root);
    h.placeholders = placeholdersOf(file, text);
    return h;
}

// Works from its arguments alone and touches no map of the catalog, which is what lets preload run
// it on several threads at once.
ArtCatalog::Source ArtCatalog::readSource(const std::string& dir, const std::string& stem) {
    Source s;
    s.file = "art/" + stem + ".svg";
    if (!readWholeFile(std::filesystem::path(dir) / s.file, s.text)) throw ArtProblem(s.file + " is missing");
    SvgHeader h = scanSvg(s.file, s.text);
    s.width = h.width;
    s.height = h.height;
    s.placeholders = std::move(h.placeholders);
    return s;
}

// May add to sources_, so once threads share the catalog the caller must hold mu_ exclusively. A
// fault kept by preload is thrown again without touching the disk; a failure in the read below is
// not kept, so the next request reads the file again.
const ArtCatalog::Source& ArtCatalog::source(const std::string& stem) {
    if (auto it = sources_.find(stem); it != sources_.end()) return it->second;
    if (auto f = faults_.find(stem); f != faults_.end()) throw ArtProblem(f->second);
    return sources_.emplace(stem, readSource(dir_, stem)).first->second;
}

void ArtCatalog::preload(const std::vector<std::string>& stems) {
    std::vector<std::string> todo;
    for (const std::string& stem : stems)
        if (validArtStem(stem) && !sources_.count(stem) && !faults_.count(stem)) todo.push_back(stem);
    // Sorting brings repeated stems together so that unique can drop them: each file is read once
    // and has one slot in the results.
    std::sort(todo.begin(), todo.end());
    todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
    std::vector<std::optional<Source>> done(todo.size());
    std::vector<std::string> faults(todo.size());
    // Each task writes only its own slot in done and faults, so the two vectors need no lock.
    // Errors are kept as text, to be thrown when somebody asks for that picture, so one bad file
    // does not stop the others.
    parallelFor(todo.size(), [&](size_t i) {
        try {
            done[i] = readSource(dir_, todo[i]);
        } catch (const std::exception& e) {
            faults[i] = e.what();
        }
    });
    // The maps are filled here, after the parallel part, by the calling thread alone. An empty
    // slot in done means that the read failed.
    for (size_t i = 0; i < todo.size(); ++i) {
        if (done[i]) sources_.emplace(todo[i], std::move(*done[i]));
        else faults_.emplace(todo[i], std::move(faults[i]));
    }
}

void ArtCatalog::declare(const std::string& stem, ArtDecl decl) {
    std::unique_lock lock(mu_);
    if (auto it = decls_.find(stem); it != decls_.end())
        throw ArtProblem("is declared twice, here and in " + it->second.layoutFile);
    // Both directions are checked: each placeholder needs a default, and each default must be a
    // placeholder. A stored declaration therefore names exactly the placeholders of its picture,
    // which get counts on. Nothing is stored when a check throws.
    const Source& s = source(stem);
    for (auto& name : s.placeholders)
        if (!decl.defaults.count(name))
            throw ArtProblem(s.file + " uses {{" + name + "}}, which has no default in \"params\"");
    for (auto& [name, value] : decl.defaults) {
        if (!s.placeholders.count(name))
            throw ArtProblem("template parameter \"" + name + "\" does not appear in " + s.file);
        if (!validParamValue(value))
            throw ArtProblem("template parameter \"" + name + "\" has a value with markup or quotes");
    }
    decls_.emplace(stem, std::move(decl));
}

// The definition belongs to made, and the pointer returned lives as long as its entry there. The
// lock does not cover made, so threads calling at once each need their own.
const ArtDef* ArtCatalog::get(const std::string& stem, const Params& overrides, Made& made) {
    if (!validArtStem(stem)) throw ArtProblem("art \"" + stem + "\" is not a valid art name");
    // The symbol readers of every file call this for each keyframe of art at once: what they share is
    // only read, under a shared lock that is exclusive only to read a picture the preload did not.
    const Source* found = nullptr;
    const ArtDecl* decl = nullptr;
    {
        std::shared_lock lock(mu_);
        if (auto it = sources_.find(stem); it != sources_.end()) found = &it->second;
        if (auto d = decls_.find(stem); d != decls_.end()) decl = &d->second;
    }
    if (!found) {
        std::unique_lock lock(mu_);
        // Another thread may have read the picture between the two locks; source looks in the map
        // again before it reads the file.
        found = &source(stem);  // the preload's fault, or a picture it did not read
    }
    const Source& s = *found;  // entries of the map stay where they are, and do not change
    if (!decl && !s.placeholders.empty())
        throw ArtProblem(s.file + " has template parameters (" + joinNames(s.placeholders) +
                         ") but no art table entry gives their defaults");
    // Overrides can only replace a default, never add a name, so params keeps exactly the
    // placeholders' names. Art without a declaration starts with none and thus refuses every
    // override.
    Params params = decl ? decl->defaults : Params{};
    for (auto& [name, value] : overrides) {
        if (!params.count(name))
            throw ArtProblem("unknown template parameter \"" + name + "\" for art \"" + stem +
                             "\" (it has: " + joinNames(s.placeholders) + ")");
        if (!validParamValue(value))
            throw ArtProblem("template parameter \"" + name + "\" has a value with markup or quotes");
        params[name] = value;
    }
    std::string id = stem;
    // All parameters go into the id, defaults included, so an override that repeats its default
    // finds the same definition. The stem "ui/star" with fill=red and size=2 gives
    // "ui/star?fill=red&size=2"; the id still being as long as the stem marks the first parameter.
    // Values cannot contain "&", so one cannot pass for a further parameter.
    for (auto& [name, value] : params) id += (id.size() == stem.size() ? "?" : "&") + name + "=" + value;
    if (auto it = made.find(id); it != made.end()) return it->second.get();

    auto def = std::make_unique<ArtDef>();
    def->id = id;
    def->file = s.file;
    def->width = s.width;
    def->height = s.height;
    // Centred wins over an explicit origin: a 120 x 80 picture then gets 60, 40. With neither, the
    // origin stays as ArtDef sets it.
    if (decl && decl->centred) {
        def->originX = s.width / 2;
        def->originY = s.height / 2;
    } else if (decl && decl->origin) {
        def->originX = decl->origin->first;
        def->originY = decl->origin->second;
    }
    if (params.empty()) {
        def->svg = s.text;
    } else {
        def->svg.reserve(s.text.size() + 64);
        size_t from = 0;
        // Copies the text before each placeholder, then its value. For "a{{c}}b" with c=red, at is
        // 1 and end is 4: "a" and "red" are appended, from becomes 6, and the "b" is added after
        // the loop. scanSvg made sure that every placeholder is closed, and params has every name,
        // so neither find nor at fails here.
        for (size_t at = s.text.find("{{"); at != std::string::npos; at = s.text.find("{{", from)) {
            size_t end = s.text.find("}}", at);
            def->svg.append(s.text, from, at - from);
            def->svg += params.at(s.text.substr(at + 2, end - at - 2));
            from = end + 2;
        }
        def->svg.append(s.text, from);
    }
    return made.emplace(id, std::move(def)).first->second.get();
}

namespace {

// Deeper than any layout nests; a symbol that contains itself stops here.
constexpr int kMaxNesting = 32;

// A clip's code often moves it to another frame as it is built (a button locked or not, a count of
// stars): the keyframes of every frame of a short clip count, but only the first of a long one (an
// animation plays into the rest, drawn as it comes).
constexpr int kShortClip = 24;

// Which frames of the clips inside count: the first only, also every frame of the short clips, or all.
enum class Frames { First, Opening, All };

// Walks a symbol and the symbols nested in it, multiplying the scales on the way down, and adds
// each picture with its final scale. The set merges equal pairs, while one picture used at two
// scales stays as two entries.
void addArt(const Library& library, const SymbolDef& def, double scale, int depth, Frames frames,
            std::set<std::pair<const ArtDef*, double>>& out) {
    if (depth > kMaxNesting) return;
    // With Opening, the symbol asked for (depth 0) counts by its first frame only, however short
    // it is. Inside it, a clip of 24 frames counts whole and one of 25 by its first frame.
    bool everyFrame = frames == Frames::All || (frames == Frames::Opening && depth > 0 && def.frames <= kShortClip);
    for (const Layer& layer : def.layers)
        for (const Keyframe& k : layer.keys) {
            // Frames count from 1. Leaving the loop instead of skipping the key relies on a
            // layer's keys being in frame order.
            if (k.frame > 1 && !everyFrame) break;
            // The larger factor decides, and its sign is dropped because mirrored art needs as
            // many pixels: scale 2 with scaleX -0.5 and scaleY 1.5 gives 3.
            double s = scale * std::max(std::abs(k.place.scaleX), std::abs(k.place.scaleY));
            // Something scaled to nothing shows nothing, so a nested symbol is skipped here with
            // all it contains.
            if (!(s > 0)) continue;
            if (k.kind == Keyframe::Kind::Art && k.art) {
                out.insert({k.art, s});
            } else if (k.kind == Keyframe::Kind::Symbol) {
                if (const SymbolDef* child = library.symbol(k.symbol))
                    addArt(library, *child, s, depth + 1, frames, out);
            }
        }
}

}  // namespace

std::vector<ArtPlan::Use> openingArt(const Library& library, const std::string& symbol, double scale) {
    std::vector<ArtPlan::Use> uses;
    const SymbolDef* def = library.symbol(symbol);
    if (!def || !(scale > 0)) return uses;
    // What shows on the first frames before what code may pick: a budget that cannot hold it all keeps those.
    std::set<std::pair<const ArtDef*, double>> first, all;
    // Two walks over the same tree: what First finds is also found by Opening, so the second loop
    // below adds only what is new and no use is listed twice.
    addArt(library, *def, scale, 0, Frames::First, first);
    addArt(library, *def, scale, 0, Frames::Opening, all);
    for (const auto& [art, s] : first) uses.push_back({art, s});
    for (const auto& use : all)
        if (!first.count(use)) uses.push_back({use.first, use.second});
    return uses;
}

// Every keyframe of every nested clip counts, long ones too. The list comes in the order of the
// set, so unlike openingArt it does not put the first frames ahead.
std::vector<ArtPlan::Use> everyArt(const Library& library, const std::string& symbol, double scale) {
    std::vector<ArtPlan::Use> uses;
    const SymbolDef* def = library.symbol(symbol);
    if (!def || !(scale > 0)) return uses;
    std::set<std::pair<const ArtDef*, double>> all;
    addArt(library, *def, scale, 0, Frames::All, all);
    for (const auto& [art, s] : all) uses.push_back({art, s});
    return uses;
}

}  // namespace tvx::layout
