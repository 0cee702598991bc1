// The layout's data model: symbols (clips) with frames, labels, layers of keyframes and their art.
// Loaded once at start by layout_loader; clips read it at run time and never change it.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"

#include "runtime/easing.h"

namespace tvx {

// A vector picture ready to rasterise: the SVG text (template parameters already filled in) and the
// rectangle it covers in its own coordinates, origin at the registration point.
struct ArtDef {
    std::string id;    // unique key, e.g. "coin" or "badge?fill=#E8414F"
    std::string svg;   // complete SVG document
    std::string file;  // where it came from, for error messages
    double width = 0, height = 0;
    double originX = 0, originY = 0;  // registration point inside the picture, in design pixels
};

struct TextStyle {
    std::string font = "main";  // font file stem under assets/fonts/
    double size = 32;
    unsigned color = 0xFFFFFFu;       // 0xRRGGBB
    std::optional<unsigned> outline;  // outline colour
    double outlineWidth = 0;
    enum class Align { Left, Center, Right } align = Align::Left;
    double width = 100, height = 40;  // the field's box
};

struct Placement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
};

// What one keyframe of a layer holds until the layer's next keyframe.
struct Keyframe {
    enum class Kind { Empty, Symbol, Art, Text };
    int frame = 1;     // first frame, from 1
    int duration = 1;  // frames covered
    Kind kind = Kind::Empty;
    std::string symbol;           // Kind::Symbol: symbol name
    const ArtDef* art = nullptr;  // Kind::Art
    TextStyle textStyle;          // Kind::Text
    std::string text;             // Kind::Text: initial text
    std::string name;             // instance name ("" for anonymous)
    Placement place;
    std::optional<Ease> tween;  // interpolate the placement towards the next keyframe
    bool mouseEnabled = true;
    bool mouseChildren = true;
    // Keyframes of one layer that share this number show one and the same object: a child that spans
    // several keyframes is not rebuilt at each of them.
    int instance = 0;
};

struct Layer {
    std::string name;
    std::vector<Keyframe> keys;  // sorted by frame, covering 1..frames without gaps
    // The keyframe showing on frame f (1-based), or nullptr past the last one.
    const Keyframe* at(int f) const;
};

struct SymbolDef {
    std::string name;
    std::string className;  // code class bound to this symbol, "" for none
    std::string file;       // layout file it came from
    int frames = 1;
    std::map<std::string, int> labels;  // label -> frame
    std::vector<Layer> layers;          // index 0 is drawn first (lowest)
    // Instances show their content, and take the pointer, only inside this rectangle of their own
    // coordinates (a scrolling list inside its window).
    std::optional<Rect> clip;
    std::string labelAt(int frame) const;  // "" when the frame has no label
    // True when stepping from frame f - 1 to f changes a timeline child (a key starts or ends, or a
    // tween moves it). Frames that change nothing let a playing clip skip its children entirely.
    bool frameChanges(int f) const;

private:
    mutable std::vector<char> changes_;  // by frame, filled at first use
};

}  // namespace tvx
