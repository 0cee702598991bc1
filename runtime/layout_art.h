// The layout's SVG art: each picture is read and parsed once, checked against what the rasteriser can
// draw, and turned into one ArtDef per distinct set of template parameters. Used by layout_loader.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/art_plan.h"
#include "runtime/symbol.h"

namespace tvx {
class Library;
}

namespace tvx::layout {

// A fault in one picture or its declaration; the layout loader adds the file and symbol around it.
struct ArtProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Params = std::map<std::string, std::string>;

// An entry of a layout file's "art" table.
struct ArtDecl {
    std::string layoutFile;  // where it was declared
    bool centred = false;    // origin at the picture's centre
    std::optional<std::pair<double, double>> origin;
    Params defaults;  // template parameters and their default values
};

// The largest side a picture may declare, in design pixels: the biggest of the game's art is about a
// third of it, and the renderer's textures reach this size at most.
constexpr double kMaxArtSide = 4096;

// What the loader takes from one SVG file: its design size and the names of its template placeholders.
struct SvgHeader {
    double width = 0, height = 0;
    std::set<std::string> placeholders;
};
// Parses and checks the text of `file` ("art/<stem>.svg"): well-formed, an <svg> root with a size in
// pixels of at most kMaxArtSide a side, only what the rasteriser draws. Throws ArtProblem naming the file.
SvgHeader scanSvg(const std::string& file, const std::string& text);

// Art stems name files under art/: letters, digits, '_' and '-', with '/' between folder names.
bool validArtStem(const std::string& stem);
// Template values go into XML attributes: they may not hold markup or quote characters.
bool validParamValue(const std::string& value);

class ArtCatalog {
public:
    explicit ArtCatalog(std::string assetsDir) : dir_(std::move(assetsDir)) {}

    // Reads, parses and checks these pictures on several threads at once; the faults found are kept and
    // thrown by the call that first needs the picture, so messages and their order do not change.
    void preload(const std::vector<std::string>& stems);
    // Records an art table entry; the picture is read now so that a wrong declaration fails early.
    void declare(const std::string& stem, ArtDecl decl);
    // ArtDefs by id, as one reader made them.
    using Made = std::map<std::string, std::unique_ptr<ArtDef>>;
    // The picture for stem with these parameters over its defaults, kept in `made`: equal parameter sets
    // share one ArtDef there. Safe to call from several threads, each with a `made` of its own: the
    // symbol readers of several files then change nothing they share (the loader merges by id).
    const ArtDef* get(const std::string& stem, const Params& overrides, Made& made);

private:
    struct Source {
        std::string file;  // "art/<stem>.svg"
        std::string text;
        double width = 0, height = 0;
        std::set<std::string> placeholders;
    };
    const Source& source(const std::string& stem);  // with mu_ held exclusively
    static Source readSource(const std::string& dir, const std::string& stem);
    std::string dir_;
    std::map<std::string, Source> sources_;
    std::map<std::string, std::string> faults_;  // by stem, from preload
    std::map<std::string, ArtDecl> decls_;
    // get() reads sources_ and decls_ from several threads at once; it writes only to read a picture
    // that preload() did not.
    std::shared_mutex mu_;
};

// One reader's use of the catalogue (the symbols of one layout file): what it makes goes into `made`.
class ArtReader {
public:
    ArtReader(ArtCatalog& catalog, ArtCatalog::Made& made) : catalog_(catalog), made_(made) {}
    const ArtDef* get(const std::string& stem, const Params& overrides) { return catalog_.get(stem, overrides, made_); }

private:
    ArtCatalog& catalog_;
    ArtCatalog::Made& made_;
};

// The pictures an instance of `symbol` may show as it opens: its first frame, and every frame of the short
// clips inside it (their code picks one as they are built), each at every scale it is placed at, `scale`
// being the instance's own. What to rasterise ahead for a screen about to open; empty for an
// unknown symbol.
std::vector<ArtPlan::Use> openingArt(const Library& library, const std::string& symbol, double scale);
// Every picture an instance of `symbol` can show in any frame of it or of the clips inside it (a blink late
// in a long animation, an occupant that comes up later), each at the scales it is placed at: what to
// rasterise behind a screen's opening, so that nothing of it is made while it is played.
std::vector<ArtPlan::Use> everyArt(const Library& library, const std::string& symbol, double scale);

}  // namespace tvx::layout
