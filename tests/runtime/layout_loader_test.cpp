// Layout loading: bad layouts fail with a message naming file, symbol and fault; the demo and the game's
// own layout load with the instance numbers and template art the clips rely on; loading in two parts (the
// document's file first) names the same faults and fills the library as one load does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/layout_loader.h"

namespace fs = std::filesystem;
using namespace tvx;

namespace {

// A throwaway asset folder holding the given files (paths relative to it).
class TempAssets {
public:
    // Writes the files at once, so the folder is ready for the loader when the constructor
    // returns. The layout folder is made even for an empty map, which leaves a layout without
    // files rather than a missing folder.
    explicit TempAssets(const std::map<std::string, std::string>& files) {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter keeps
        // folders within one process apart, so no case finds files of another.
        dir_ = fs::temp_directory_path() /
               ("tvx_layout_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(dir_ / "layout");
        for (auto& [path, body] : files) {
            fs::create_directories((dir_ / path).parent_path());
            // The stream is a temporary that closes at the end of this statement, so the contents
            // are on file before the loader opens them. Binary mode keeps the bytes as the case
            // gives them.
            std::ofstream(dir_ / path, std::ios::binary) << body;
        }
    }
    ~TempAssets() {
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
};

// A picture the loader accepts, for cases whose fault lies elsewhere. Its size comes from width
// and height, and it has no template placeholders, which the "default for a missing placeholder"
// case relies on.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30" fill="#E8414F"/></svg>)";

// One symbol "S" with a layer "a" holding the given keys.
std::string oneLayer(const std::string& keys, int frames = 4) {
    // The keys are pasted in as JSON text, so several keyframes are passed as objects with commas
    // between them. With the default of 4 frames, keys at frames 1 to 4 are within the symbol.
    return R"({"symbols": {"S": {"frames": )" + std::to_string(frames) + R"(, "layers": [{"name": "a", "keys": [)" +
           keys + "]}]}}}";
}

// One layout that must not load. The name is a bare pointer, so its text has to outlive the case:
// a literal does, while a string built on the way must be kept by the caller.
struct BadCase {
    const char* what;
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // all must appear in the message
};

// The rows give the fragments that the message must hold, not the full text. A keyframe is named
// by its frame, as in "keyframe at frame 2", except where the frame itself can't be read: the key
// with frame 1.5 is named by its place in the layer, "keyframe 1". The table is built anew on each
// call, so a caller may add files and rows to its own copy.
std::vector<BadCase> badCases() {
    return {
        {"json syntax",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 2,}}})"}},
         {"layout/a.json: not valid JSON", "line 1"}},
        {"duplicate key",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 1}, "S": {"frames": 2}}})"}},
         {"layout/a.json", "\"S\" appears twice"}},
        {"top-level field", {{"layout/a.json", R"({"symbol": {}})"}}, {"layout/a.json", "unknown field \"symbol\""}},
        {"missing frames",
         {{"layout/a.json", R"({"symbols": {"S": {"layers": []}}})"}},
         {"layout/a.json: symbol \"S\": needs \"frames\""}},
        {"zero frames",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 0}}})"}},
         {"symbol \"S\"", "\"frames\" must be a whole number from 1, not 0"}},
        {"fractional frame",
         {{"layout/a.json", oneLayer(R"({"frame": 1.5})")}},
         {"symbol \"S\"", "layer \"a\" keyframe 1", "\"frame\" must be a whole number, not 1.5"}},
        {"wrong type",
         {{"layout/a.json", oneLayer(R"({"text": "1", "x": "10"})")}},
         {"symbol \"S\"", "layer \"a\" keyframe at frame 1", "\"x\" must be a number, not string"}},
        {"misspelt field",
         {{"layout/a.json", oneLayer(R"({"text": "1", "rotaton": 5})")}},
         {"symbol \"S\"", "unknown field \"rotaton\""}},
        {"label past end",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 4, "labels": {"end": 5}}}})"}},
         {"symbol \"S\"", "label \"end\" is at frame 5, past the symbol's 4 frames"}},
        {"clip of the wrong shape",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 1, "clip": [0, 0, 10]}}})"}},
         {"symbol \"S\"", "\"clip\" must be [x, y, width, height]"}},
        {"empty clip",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 1, "clip": [0, 0, 10, 0]}}})"}},
         {"symbol \"S\"", "\"clip\" must be"}},
        {"labels sharing a frame",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 4, "labels": {"a": 2, "b": 2}}}})"}},
         {"symbol \"S\"", "labels \"a\" and \"b\" are both at frame 2"}},
        {"first key late",
         {{"layout/a.json", oneLayer(R"({"frame": 2, "text": "1"})")}},
         {"symbol \"S\"", "keyframe at frame 2 is the layer's first"}},
        {"keys out of order",
         {{"layout/a.json", oneLayer(R"({"text": "1"}, {"frame": 3, "text": "1"}, {"frame": 2})")}},
         {"symbol \"S\"", "keyframe at frame 2 comes after the keyframe at frame 3"}},
        {"two keys on a frame",
         {{"layout/a.json", oneLayer(R"({"text": "1"}, {"frame": 1})")}},
         {"symbol \"S\"", "keyframe at frame 1 is a second keyframe on that frame"}},
        {"key past end",
         {{"layout/props.json", R"({"symbols": {"SpinningCoin": {"frames": 16, "layers": [{"name": "coin",
            "keys": [{"text": "1"}, {"frame": 17}]}]}}})"}},
         {"layout/props.json: symbol \"SpinningCoin\": layer \"coin\" keyframe at frame 17 is past the "
          "symbol's 16 frames"}},
        {"empty key with placement",
         {{"layout/a.json", oneLayer(R"({"x": 4})")}},
         {"symbol \"S\"", "is empty (no symbol, art or text) but sets \"x\""}},
        {"two contents",
         {{"layout/a.json", oneLayer(R"({"text": "1", "symbol": "S"})")}},
         {"symbol \"S\"", "more than one of"}},
        {"alpha out of range",
         {{"layout/a.json", oneLayer(R"({"text": "1", "alpha": 1.5})")}},
         {"symbol \"S\"", "\"alpha\" must be from 0 to 1"}},
        {"bad colour",
         {{"layout/a.json", oneLayer(R"({"text": "1", "style": {"color": "red"}})")}},
         {"symbol \"S\"", "\"color\" must be a colour \"#RRGGBB\", not \"red\""}},
        {"unknown easing",
         {{"layout/a.json", oneLayer(R"({"text": "1", "tween": "wobble"}, {"frame": 2, "text": "1"})")}},
         {"symbol \"S\"", "keyframe at frame 1 has an unknown easing \"wobble\""}},
        {"tween on last key",
         {{"layout/a.json", oneLayer(R"({"text": "1", "tween": "linear"})")}},
         {"symbol \"S\"", "tweens, but it is the layer's last keyframe"}},
        {"tween into another object",
         {{"layout/a.json",
           oneLayer(R"({"text": "1", "name": "p", "tween": "linear"}, {"frame": 2, "text": "1", "name": "q"})")}},
         {"symbol \"S\"", "keyframe at frame 1 tweens, but the next keyframe shows another object"}},
        {"one name twice on a frame",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 4, "layers": [
            {"name": "a", "keys": [{"text": "1", "name": "n"}, {"frame": 3}]},
            {"name": "b", "keys": [{"text": "", "name": "m"}, {"frame": 2, "text": "", "name": "n"}]}]}}})"}},
         {"symbol \"S\"", "layer \"b\" keyframe at frame 2 shows a child named \"n\""}},
        {"symbol defined twice",
         {{"layout/a.json", R"({"symbols": {"S": {"frames": 1}}})"},
          {"layout/b.json", R"({"symbols": {"S": {"frames": 1}}})"}},
         {"layout/b.json: symbol \"S\": is also defined in layout/a.json"}},
        {"unknown symbol",
         {{"layout/a.json", oneLayer(R"({"symbol": "Missing"})")},
          {"layout/b.json", R"({"symbols": {"T": {"frames": 1}}})"}},
         {"layout/a.json: symbol \"S\": layer \"a\" keyframe at frame 1 shows symbol \"Missing\", which no layout"}},
        {"self reference",
         {{"layout/a.json", oneLayer(R"({"symbol": "S"})")}},
         {"layout/a.json: symbol \"S\": contains itself: \"S\" -> \"S\""}},
        {"cycle across files",
         {{"layout/a.json",
           R"({"symbols": {"A": {"frames": 1, "layers": [{"name": "l", "keys": [{"symbol": "B"}]}]}}})"},
          {"layout/b.json",
           R"({"symbols": {"B": {"frames": 1, "layers": [{"name": "l", "keys": [{"symbol": "A"}]}]}}})"}},
         {"layout/a.json: symbol \"A\": contains itself: \"A\" -> \"B\" -> \"A\""}},
        {"missing art",
         {{"layout/a.json", oneLayer(R"({"art": "nothere"})")}},
         {"layout/a.json: symbol \"S\": layer \"a\" keyframe at frame 1", "art/nothere.svg is missing"}},
        {"art name leaving the folder",
         {{"layout/a.json", oneLayer(R"({"art": "../layout/a"})")}},
         {"symbol \"S\"", "is not a valid art name"}},
        {"svg not well formed",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")}, {"art/p.svg", "<svg width='1' height='1'><g></svg>"}},
         {"symbol \"S\"", "art/p.svg is not well-formed XML"}},
        {"root not svg",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")}, {"art/p.svg", "<html/>"}},
         {"symbol \"S\"", "art/p.svg: the root element is <html>, not <svg>"}},
        {"svg without size",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")}, {"art/p.svg", "<svg><rect/></svg>"}},
         {"symbol \"S\"", "art/p.svg: <svg> needs width and height or a viewBox"}},
        {"svg absurdly wide",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")}, {"art/p.svg", "<svg width='30000' height='30000'/>"}},
         {"symbol \"S\"", "art/p.svg: its size 30000 x 30000 is larger than 4096 a side"}},
        {"svg absurdly tall by its viewBox",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")}, {"art/p.svg", "<svg viewBox='0 0 100 5000'/>"}},
         {"symbol \"S\"", "art/p.svg: its size 100 x 5000 is larger than 4096 a side"}},
        {"svg of endless size",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")}, {"art/p.svg", "<svg width='1e999' height='9'/>"}},
         {"symbol \"S\"", "art/p.svg: its size", "is larger than 4096 a side"}},
        {"svg text",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")}, {"art/p.svg", "<svg viewBox='0 0 9 9'><text>7</text></svg>"}},
         {"symbol \"S\"", "<text> is not drawn", "text field"}},
        {"hsl colour",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")},
          {"art/p.svg", "<svg width='9' height='9'><rect fill='hsl(0,50%,50%)'/></svg>"}},
         {"symbol \"S\"", "hsl() colours render grey"}},
        {"grey colour name",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")},
          {"art/p.svg", "<svg width='9' height='9'><rect style='stroke:#000;fill: pink'/></svg>"}},
         {"symbol \"S\"", "fill \"pink\" renders grey"}},
        {"fractional gradient",
         {{"layout/a.json", oneLayer(R"({"art": "p"})")},
          {"art/p.svg", "<svg width='9' height='9'><linearGradient id='g' x2='1'/><rect fill='url(#g)'/></svg>"}},
         {"symbol \"S\"", "x2=\"1\" needs a percentage"}},
        {"unknown template parameter",
         {{"layout/a.json", R"({"art": {"t": {"params": {"fill": "#FFFFFF"}}}, "symbols": {"S": {"frames": 1,
            "layers": [{"name": "a", "keys": [{"art": "t", "params": {"colour": "#000000"}}]}]}}})"},
          {"art/t.svg", "<svg width='9' height='9'><rect fill='{{fill}}'/></svg>"}},
         {"layout/a.json: symbol \"S\": layer \"a\" keyframe at frame 1", "unknown template parameter \"colour\""}},
        {"placeholder without default",
         {{"layout/a.json", oneLayer(R"({"art": "t"})")},
          {"art/t.svg", "<svg width='9' height='9'><rect fill='{{fill}}'/></svg>"}},
         {"symbol \"S\"", "art/t.svg has template parameters (fill) but no art table entry"}},
        {"default for a missing placeholder",
         {{"layout/a.json", R"({"art": {"t": {"params": {"fill": "#FFFFFF"}}}})"}, {"art/t.svg", kSvg}},
         {"layout/a.json: art \"t\": template parameter \"fill\" does not appear in art/t.svg"}},
        {"parameter value with a quote",
         {{"layout/a.json", R"({"art": {"t": {"params": {"fill": "#FFFFFF"}}}, "symbols": {"S": {"frames": 1,
            "layers": [{"name": "a", "keys": [{"art": "t", "params": {"fill": "x\" onload=\"y"}}]}]}}})"},
          {"art/t.svg", "<svg width='9' height='9'><rect fill='{{fill}}'/></svg>"}},
         {"symbol \"S\"", "has a value with markup or quotes"}},
        {"art declared twice",
         {{"layout/a.json", R"({"art": {"p": {"origin": "center"}}})"},
          {"layout/b.json", R"({"art": {"p": {}}})"},
          {"art/p.svg", kSvg}},
         {"layout/b.json: art \"p\": is declared twice, here and in layout/a.json"}},
        {"bad origin",
         {{"layout/a.json", R"({"art": {"p": {"origin": [1]}}})"}, {"art/p.svg", kSvg}},
         {"layout/a.json: art \"p\": \"origin\" must be [x, y] or \"center\""}},
    };
}

// Runs each bad layout in its own folder with a new library, so neither files nor entries carry
// over, and the final checks for an empty library speak of this load alone.
TEST(LayoutLoader, BadLayoutsNameFileSymbolAndFault) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.what);
        TempAssets dir(c.files);
        Library lib;
        std::string message;
        try {
            loadLayout(dir.path(), lib);
        } catch (const LayoutError& e) {
            // The message stays empty when nothing is thrown, which the assert below reports as a
            // layout that loaded. Exceptions of other types are not caught here, so they fail the
            // test as well.
            message = e.what();
        }
        ASSERT_FALSE(message.empty()) << "loaded without complaint";
        for (auto& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << message;
        // Nothing is half-loaded: the game could not run on a partial layout anyway.
        EXPECT_TRUE(lib.symbols().empty());
        EXPECT_TRUE(lib.arts().empty());
    }
}

// Every layer covers the whole timeline, so Layer::at finds a key on every frame.
void expectLayersCoverTimelines(const Library& lib) {
    for (auto& [name, s] : lib.symbols())
        for (auto& layer : s->layers) {
            // Holds the last frame accounted for so far. A key at frame 1 lasting 10 frames brings
            // it to 10, so the next key must start at 11: a later start is a gap, an earlier one
            // an overlap.
            int covered = 0;
            for (auto& k : layer.keys) {
                EXPECT_EQ(k.frame, covered + 1) << name << "/" << layer.name;
                covered += k.duration;
                if (k.kind == Keyframe::Kind::Art) {
                    // Compares pointers, not contents: the keyframe must point at the library's
                    // own entry for that id, not at a copy of it.
                    EXPECT_EQ(lib.art(k.art->id), k.art) << name << "/" << layer.name;
                }
            }
            // The last key has to run up to the symbol's end, so a layer whose content stops early
            // still needs a key, of the empty kind, for the remaining frames.
            EXPECT_EQ(covered, s->frames) << name << "/" << layer.name;
        }
}

// Returns a reference into the symbol, good for as long as the library keeps that symbol. The
// pointer must not be null. A layer that isn't found throws with its name, which ends the test
// with a clear message instead of a read through a null pointer.
const Layer& layerOf(const SymbolDef* s, const std::string& name) {
    for (auto& l : s->layers)
        if (l.name == name) return l;
    throw std::runtime_error("no layer " + name);
}

TEST(LayoutLoader, DemoLayoutLoads) {
    Library lib;
    loadLayout(std::string(TOVANIX_SOURCE_DIR) + "/tests/runtime/demo", lib);
    expectLayersCoverTimelines(lib);

    const SymbolDef* main = lib.symbol("AppRoot");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->frames, 2);
    EXPECT_EQ(main->file, "layout/demo.json");

    // The walker's body keeps one object over three keyframes; only the middle one tweens.
    const Layer& body = layerOf(lib.symbol("Walker"), "body");
    ASSERT_EQ(body.keys.size(), 3u);
    // Equal instance numbers mean that the same object on stage lives on from one keyframe to the
    // next; a different number means that a new object takes its place.
    EXPECT_EQ(body.keys[0].instance, body.keys[1].instance);
    EXPECT_EQ(body.keys[1].instance, body.keys[2].instance);
    EXPECT_EQ(body.keys[2].place.x, 120);
    EXPECT_EQ(body.keys[1].duration, 10);
    EXPECT_FALSE(body.keys[0].tween);
    // A tween belongs to the keyframe it starts from. The middle key lasts 10 frames and moves
    // towards the third, whose x is 120, while the first key merely holds its placement.
    EXPECT_EQ(body.keys[1].tween, Ease::Linear);
    EXPECT_EQ(lib.symbol("Walker")->labels, (std::map<std::string, int>{{"idle", 1}, {"walk", 11}}));

    // Continuing keys start from the previous placement and style; "new" and a change of art break the chain.
    const Layer& button = layerOf(main, "button");
    EXPECT_EQ(button.keys[0].instance, button.keys[1].instance);
    EXPECT_EQ(button.keys[1].place.x, 400);
    EXPECT_EQ(button.keys[1].place.y, 760);
    const Layer& score = layerOf(main, "score");
    EXPECT_EQ(score.keys[0].instance, score.keys[1].instance);
    // The text is given anew by the second key, while size, outline and alignment below are what
    // the layer carries on with, so a change of score keeps its look.
    EXPECT_EQ(score.keys[1].text, "456");
    EXPECT_EQ(score.keys[1].textStyle.size, 72);
    EXPECT_EQ(score.keys[1].textStyle.outline, 0x5B3A29u);
    EXPECT_EQ(score.keys[1].textStyle.align, TextStyle::Align::Center);
    const Layer& star = layerOf(main, "star");
    EXPECT_NE(star.keys[0].instance, star.keys[1].instance);
    const Layer& face = layerOf(lib.symbol("PlayButton"), "face");
    EXPECT_NE(face.keys[0].instance, face.keys[1].instance);
    // A hidden object is still a keyframe with content and a placement; being hidden is a flag in
    // the placement and not the same as an empty key.
    EXPECT_FALSE(layerOf(main, "ghost").keys[0].place.visible);
    EXPECT_EQ(lib.symbol("CoinSpin")->className, "CoinSpin");

    // Two fill values of one template: two pictures, named by their parameters, the default unused.
    const ArtDef* red = lib.art("badge?fill=#E8414F");
    const ArtDef* mint = lib.art("badge?fill=#7ED6B3");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(mint, nullptr);
    // The keyframe must point at the filled-in picture, found under the template's name followed
    // by the parameter and its value.
    EXPECT_EQ(layerOf(lib.symbol("Badge"), "red").keys[0].art, red);
    EXPECT_NE(red->svg.find("#E8414F"), std::string::npos);
    // No opening braces may be left in the drawing, as a placeholder that wasn't filled in would
    // still show them. The check on the mint picture then shows that filling in red did not change
    // the text the other one was made from.
    EXPECT_EQ(red->svg.find("{{"), std::string::npos);
    EXPECT_EQ(mint->svg.find("#E8414F"), std::string::npos);
    // The library holds pictures that keyframes ask for. The default colour is used by no key, so
    // there is no entry for it.
    EXPECT_EQ(lib.art("badge?fill=#FFD66B"), nullptr);
    EXPECT_EQ(red->originX, 70);
    const ArtDef* starArt = lib.art("star");
    ASSERT_NE(starArt, nullptr);
    EXPECT_EQ(starArt->width, 120);
    // The origin is the middle of the picture: 120 / 2 = 60.
    EXPECT_EQ(starArt->originX, 60);
    EXPECT_EQ(starArt->originY, 60);
}

TEST(LayoutLoader, GameLayoutLoads) {
    // The variable lets a run point at another asset folder. An empty value counts as not set, and
    // the folder in the source tree is used.
    const char* env = std::getenv("TOVANIX_ASSETS");
    std::string assets = env && *env ? env : std::string(TOVANIX_SOURCE_DIR) + "/assets";
    Library lib;
    loadLayout(assets, lib);
    expectLayersCoverTimelines(lib);
    const SymbolDef* main = lib.symbol("AppRoot");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->className, "AppRoot");
    EXPECT_EQ(main->frames, 2);
    // Frame 1 is the splash alone, frame 2 the screen host alone.
    const Keyframe* splash = layerOf(main, "splash").at(1);
    ASSERT_NE(splash, nullptr);
    // A key is found on frame 2 even though nothing shows there, because layers cover the whole
    // timeline. Whether a frame is bare is therefore told by the key's kind, not by a null
    // pointer.
    EXPECT_EQ(layerOf(main, "splash").at(2)->kind, Keyframe::Kind::Empty);
    const Keyframe* host = layerOf(main, "game").at(2);
    ASSERT_NE(host, nullptr);
    // The symbol says what is shown, the name is what the placed child is called; here they
    // differ, "ScreenHost" against "Game".
    EXPECT_EQ(host->symbol, "ScreenHost");
    EXPECT_EQ(host->name, "Game");
    const SymbolDef* splashDef = lib.symbol(splash->symbol);
    ASSERT_NE(splashDef, nullptr);
    const Keyframe* title = layerOf(splashDef, "title").at(1);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name, "title_txt");
    EXPECT_EQ(title->text, "Tovanix");
    EXPECT_EQ(title->textStyle.font, "main");
}

// Symbols and art may be used across files; the viewBox gives the size when width and height do not.
TEST(LayoutLoader, ReferencesAcrossFiles) {
    // The first file uses symbol B and picture p, both defined in the second, so a reference can't
    // be judged while its own file is being read.
    TempAssets dir({
        {"layout/a.json", R"({"symbols": {"A": {"frames": 3, "layers": [{"name": "l", "keys": [
            {"symbol": "B", "name": "b"}, {"frame": 2, "symbol": "B", "name": "b"}, {"frame": 3, "art": "p"}]}]}}})"},
        {"layout/b.json", R"({"art": {"p": {"origin": "center"}},
            "symbols": {"B": {"frames": 1, "layers": [{"name": "l", "keys": [{"art": "p", "params": {}}]}]}}})"},
        {"art/p.svg", "<svg width='100%' viewBox='0 0 64 48'><rect width='64' height='48' fill='#FFFFFF'/></svg>"},
    });
    Library lib;
    loadLayout(dir.path(), lib);
    const Layer& l = lib.symbol("A")->layers[0];
    // Frames 1 and 2 show the same symbol under the same name, so the object goes on. Frame 3
    // shows a picture instead, which makes it a new object.
    EXPECT_EQ(l.keys[0].instance, l.keys[1].instance);
    EXPECT_NE(l.keys[1].instance, l.keys[2].instance);
    ASSERT_NE(lib.art("p"), nullptr);
    EXPECT_EQ(l.keys[2].art, lib.art("p"));
    // A width of 100% gives no size of its own, so the 64 x 48 comes from the viewBox, and the
    // centred origin follows from it: 48 / 2 = 24.
    EXPECT_EQ(lib.art("p")->width, 64);
    EXPECT_EQ(lib.art("p")->height, 48);
    EXPECT_EQ(lib.art("p")->originY, 24);
    // The picture is used once with an empty parameter list and once with none. Both mean the
    // plain picture, so they share one entry.
    EXPECT_EQ(lib.arts().size(), 1u);
}

// ---- in two parts --------------------------------------------------------------------------------

// The document's file of the cases below: whole on its own (its picture declared, its first frame built
// from its own symbols), showing "Later" from another file on frame 2.
const char* kDocument = R"({"art": {"d": {}}, "symbols": {
    "Doc": {"frames": 2, "layers": [{"name": "l", "keys": [{"symbol": "Face"}, {"frame": 2, "symbol": "Later"}]}]},
    "Face": {"frames": 1, "layers": [{"name": "l", "keys": [{"art": "d"}]}]}}})";
// Draws the picture "d" without declaring it, as the document's file does that. The two files lean
// on each other: the document shows this symbol on its second frame.
const char* kLater = R"({"symbols": {"Later": {"frames": 1, "layers": [{"name": "l", "keys": [{"art": "d"}]}]}}})";

// Runs a load and gives back the fault's message, or an empty string when it went through. Just
// layout errors are turned into text; other exceptions go on to the test framework.
std::string messageOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const LayoutError& e) {
        return e.what();
    }
    return "";
}

// What the start-up does: the first part when it is whole alone, else everything at once.
std::string loadInParts(const std::string& assets, Library& lib, bool& firstAdded) {
    // Names the files of the first part and the symbol that is the document. The calls go in this
    // order: addFirst, and if it succeeded readRest, then addRest, with the same library
    // throughout.
    LayoutParts parts(assets, {"m.json"}, "Doc");
    firstAdded = parts.addFirst(lib);
    // A first part that was refused has added nothing, so the same library can be handed to a full
    // load without clashing with leftovers.
    if (!firstAdded) return messageOf([&] { loadLayout(assets, lib); });
    // Reading and adding the rest share one catch, so the caller gets the message whichever of the
    // two steps finds the fault.
    return messageOf([&] {
        parts.readRest(lib);
        parts.addRest(lib);
    });
}

// Loads each case twice, once whole and once in two parts, and asks for the same message word for
// word. The expected fragments of the cases are not used here, which is why the added rows leave
// them empty.
TEST(LayoutParts, NameTheFaultThatOneLoadOfEverythingNames) {
    std::vector<BadCase> cases = badCases();
    // Faults between the parts, with the document's file before and after the other in name order.
    for (const char* other : {"layout/a.json", "layout/z.json"}) {
        // The name "a.json" sorts before the document's "m.json" and "z.json" after it. A message
        // such as "is declared twice, here and in" depends on which file comes first, so both
        // orders are tried.
        std::string o = other;
        cases.push_back({"a symbol of the first file again", {{o, R"({"symbols": {"Face": {"frames": 1}}})"}}, {}});
        cases.push_back({"its picture declared again", {{o, R"({"art": {"d": {"origin": "center"}}})"}}, {}});
        // The document shows Later on frame 2 and Later shows the document again, so the loop runs
        // through both parts and can't be seen from the first file alone.
        cases.push_back({"a cycle through both",
                         {{o, R"({"symbols": {"Later": {"frames": 1, "layers": [{"name": "l", "keys": [
                             {"symbol": "Doc"}]}]}}})"}},
                         {}});
    }
    // Kept in a variable that lives as long as the cases do, because a case stores just the
    // pointer to its name.
    const std::string nowhere = "the symbol on its frame 2 defined nowhere";
    cases.push_back({nowhere.c_str(), {}, {}});
    for (BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.files.emplace("layout/m.json", kDocument);
        c.files.emplace("art/d.svg", kSvg);
        bool definesLater = false;
        for (const auto& [path, body] : c.files) definesLater = definesLater || body.find("\"Later\"") != std::string::npos;
        if (!definesLater && c.what != nowhere) c.files.emplace("layout/later.json", kLater);
        TempAssets dir(c.files);
        Library whole;
        // The single load sets the text to match. It must not be empty, or the comparison below
        // would be between two loads that went through.
        std::string want = messageOf([&] { loadLayout(dir.path(), whole); });
        ASSERT_FALSE(want.empty()) << "the case loads";
        // A second library, so that entries of the single load can't be found by the load in
        // parts.
        Library lib;
        bool firstAdded = false;
        EXPECT_EQ(loadInParts(dir.path(), lib, firstAdded), want);
        // Had the first part been refused, loadInParts would have fallen back to a single load,
        // and the messages would match without the two-part path being tried at all.
        EXPECT_TRUE(firstAdded) << "the document's file is whole here: the fault lies in the rest";
    }
}

// Each document here can't stand on its own, for one reason or another, and addFirst must then
// answer false and leave the library empty. Even a plain fault such as zero frames gives false
// rather than an exception, so that the full load that follows can report it.
TEST(LayoutParts, AFirstFileThatIsNotWholeAloneAddsNothing) {
    struct Case {
        const char* what;
        std::string document;
    };
    const Case cases[] = {
        {"its picture declared in no art table (a later file may)",
         R"({"symbols": {"Doc": {"frames": 1, "layers": [{"name": "l", "keys": [{"art": "d"}]}]}}})"},
        {"its first frame shows a symbol of another file",
         R"({"symbols": {"Doc": {"frames": 1, "layers": [{"name": "l", "keys": [{"symbol": "Later"}]}]}}})"},
        {"no document in it", R"({"art": {"d": {}}})"},
        {"a fault in it", R"({"symbols": {"Doc": {"frames": 0}}})"},
        {"not there", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> files = {{"layout/later.json", kLater}, {"art/d.svg", kSvg}};
        // An empty text stands for a first file that doesn't exist, so nothing is written for it.
        if (!c.document.empty()) files.emplace("layout/m.json", c.document);
        TempAssets dir(files);
        Library lib;
        EXPECT_FALSE(LayoutParts(dir.path(), {"m.json"}, "Doc").addFirst(lib));
        EXPECT_TRUE(lib.symbols().empty());
        EXPECT_TRUE(lib.arts().empty());
    }
}

// The game's own layout: the splash's file goes first, and the library ends as one load leaves it, the
// first part's pictures shared with the rest.
TEST(LayoutParts, TheGameLayoutEndsAsOneLoadLeavesIt) {
    const char* env = std::getenv("TOVANIX_ASSETS");
    std::string assets = env && *env ? env : std::string(TOVANIX_SOURCE_DIR) + "/assets";
    Library whole, lib;
    loadLayout(assets, whole);
    LayoutParts parts(assets, {"main.json"}, "AppRoot");
    ASSERT_TRUE(parts.addFirst(lib));
    EXPECT_NE(lib.symbol("Splash"), nullptr);
    // The symbol on the document's second frame is not there yet. Playing frame 1 does not need
    // it, and addRest brings it in.
    EXPECT_EQ(lib.symbol("ScreenHost"), nullptr);
    // Taken before the rest is added, to show below that the entry is neither moved nor replaced:
    // clips already on stage hold pointers to it.
    const SymbolDef* splash = lib.symbol("Splash");
    parts.readRest(lib);
    parts.addRest(lib);
    EXPECT_EQ(lib.symbol("Splash"), splash) << "the first part's entries stay where clips point";
    // Equal counts together with finding each entry of the single load by name below prove that
    // the two libraries hold the same set, with nothing extra in the one loaded in parts.
    ASSERT_EQ(lib.symbols().size(), whole.symbols().size());
    ASSERT_EQ(lib.arts().size(), whole.arts().size());
    for (const auto& [id, art] : whole.arts()) {
        const ArtDef* mine = lib.art(id);
        ASSERT_NE(mine, nullptr) << id;
        EXPECT_EQ(mine->svg, art->svg) << id;
        EXPECT_EQ(mine->originX, art->originX) << id;
        EXPECT_EQ(mine->originY, art->originY) << id;
    }
    for (const auto& [name, def] : whole.symbols()) {
        const SymbolDef* mine = lib.symbol(name);
        ASSERT_NE(mine, nullptr) << name;
        EXPECT_EQ(mine->file, def->file);
        // The sizes are asserted before the loops, which use one library's counts to index the
        // other's layers and keys.
        ASSERT_EQ(mine->layers.size(), def->layers.size()) << name;
        for (size_t l = 0; l < def->layers.size(); ++l) {
            ASSERT_EQ(mine->layers[l].keys.size(), def->layers[l].keys.size()) << name;
            for (size_t k = 0; k < def->layers[l].keys.size(); ++k) {
                const Keyframe& a = mine->layers[l].keys[k];
                const Keyframe& b = def->layers[l].keys[k];
                EXPECT_EQ(a.symbol, b.symbol);
                // Instance numbers must agree too, since they decide whether an object goes on or
                // is replaced at a keyframe; splitting the load may not change that.
                EXPECT_EQ(a.instance, b.instance);
                // The pictures are compared by id because the two libraries own separate entries,
                // so their pointers differ. A key without a picture counts as an empty id.
                EXPECT_EQ(a.art ? a.art->id : "", b.art ? b.art->id : "") << name;
                if (a.art) {
                    // Here the pointer itself matters: a key from the second part that uses a
                    // picture of the first must point at the entry already in the library, not at
                    // a second one with the same id.
                    EXPECT_EQ(a.art, lib.art(a.art->id)) << name << ": a picture of the library's own";
                }
            }
        }
    }
}

}  // namespace
