// Which art a screen shows as it opens, read from its symbol: the first frame, every frame of the short
// clips inside it, each at every scale it is placed at; a symbol that holds itself ends.
#include <gtest/gtest.h>

#include <map>

#include "runtime/layout_art.h"
#include "runtime/library.h"

namespace tvx {
namespace {

Keyframe artKey(const ArtDef* art, int frame, double scale) {
    Keyframe k;
    k.frame = frame;
    k.kind = Keyframe::Kind::Art;
    k.art = art;
    k.place.scaleX = k.place.scaleY = scale;
    return k;
}

Keyframe symbolKey(const std::string& name, int frame, double scale) {
    Keyframe k;
    k.frame = frame;
    k.kind = Keyframe::Kind::Symbol;
    k.symbol = name;
    k.place.scaleX = scale;
    k.place.scaleY = -scale;  // a mirrored placement is as big as a plain one
    return k;
}

SymbolDef symbol(const std::string& name, int frames, std::vector<Layer> layers) {
    SymbolDef d;
    d.name = name;
    d.frames = frames;
    d.layers = std::move(layers);
    return d;
}

TEST(OpeningArt, FirstFrameOfTheScreenEveryFrameOfShortClipsEachScale) {
    Library lib;
    auto art = [&](const char* id) { return lib.addArt({id, "<svg/>", "t.svg", 10, 10, 0, 0}); };
    const ArtDef *back = art("back"), *later = art("later"), *locked = art("locked"), *open = art("open"),
                 *walk1 = art("walk1"), *walk30 = art("walk30");
    // A button of two states, a long animation, a symbol holding itself.
    lib.addSymbol(symbol("Button", 2, {{"", {artKey(open, 1, 1), artKey(locked, 2, 1)}}}));
    lib.addSymbol(symbol("Walk", 40, {{"", {artKey(walk1, 1, 1), artKey(walk30, 30, 1)}}}));
    lib.addSymbol(symbol("Loop", 1, {{"", {symbolKey("Loop", 1, 1)}}}));
    lib.addSymbol(symbol("Screen", 3,
                         {{"bg", {artKey(back, 1, 1), artKey(later, 2, 1)}},
                          {"buttons", {symbolKey("Button", 1, 0.5)}},
                          {"big", {artKey(open, 1, 3)}},
                          {"walker", {symbolKey("Walk", 1, 1)}},
                          {"loop", {symbolKey("Loop", 1, 1)}},
                          {"gone", {symbolKey("NoSuchSymbol", 1, 1)}}}));
    std::multimap<std::string, double> got;
    for (const auto& use : layout::openingArt(lib, "Screen", 2)) got.insert({use.art->id, use.scale});
    const std::multimap<std::string, double> want = {
        {"back", 2}, {"locked", 1}, {"open", 1}, {"open", 6}, {"walk1", 2}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(layout::openingArt(lib, "Nothing", 1).empty());
    EXPECT_TRUE(layout::openingArt(lib, "Screen", 0).empty());
}

}  // namespace
}  // namespace tvx
