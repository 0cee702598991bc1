// A layout that lacks what the document and the host rely on stops the game at start with a message that
// names the symbol, rather than failing when the host is built after the splash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "runtime/library.h"
#include "tests/support/game_fixture.h"

namespace {

using tvx::test::Game;
using tvx::test::GameOptions;
using json = nlohmann::json;
namespace fs = std::filesystem;

// The build's layout and art copied into `to`, sounds and fonts linked; then one layout file edited.
void copyAssets(const fs::path& to, const std::string& file, const std::function<void(json&)>& edit) {
    // The original layout is only read here. Everything edited below lies under `to`, so a case
    // cannot alter the files that other tests load.
    fs::path from = tvx::test::buildAssetsDir();
    fs::create_directories(to);
    fs::copy(from / "layout", to / "layout", fs::copy_options::recursive);
    fs::copy(from / "art", to / "art", fs::copy_options::recursive);
    // Sounds and fonts can be links because no case writes to them. The layout has to be a real
    // copy: writing through a link would change the build's own file.
    for (const char* linked : {"sounds", "fonts"}) fs::create_directory_symlink(from / linked, to / linked);
    fs::path path = to / "layout" / file;
    // The temporary stream closes at the end of this statement, before the same path is opened
    // again for writing, which truncates it.
    json layout = json::parse(std::ifstream(path));
    edit(layout);
    std::ofstream(path) << layout.dump(2);
}

// Returns a reference into `symbol`, so the caller edits the layout in place. A missing name
// throws, so a case cannot go on with a layout it failed to edit.
json& layerNamed(json& symbol, const std::string& name) {
    for (json& l : symbol["layers"])
        if (l["name"] == name) return l;
    throw std::runtime_error("no layer " + name);
}

void dropLayer(json& symbol, const std::string& name) {
    json& layers = symbol["layers"];
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i]["name"] == name) layers.erase(i);
}

TEST(LayoutContract, WhatTheHostNeedsIsCheckedAtStart) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(json&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"document not bound", "main.json", [](json& l) { l["symbols"]["AppRoot"].erase("class"); },
         "symbol \"AppRoot\": must have the class \"AppRoot\""},
        {"no exit popup", "host.json", [](json& l) { dropLayer(l["symbols"]["ScreenHost"], "exitPop"); },
         "needs a child clip \"exitPop\" on frame 1"},
        {"popup gone after frame 4", "host.json",
         [](json& l) {
             // A second keyframe at 5 cuts the first one down to frames 1 to 4, so the layer no
             // longer has one keyframe over all 16.
             layerNamed(l["symbols"]["ScreenHost"], "ratePop")["keys"].push_back({{"frame", 5}});
         },
         "child \"ratePop\" must be one keyframe spanning all 16 frames"},
        {"no Empty label", "host.json", [](json& l) { l["symbols"]["ScreenHost"]["labels"] = json::object(); },
         "needs the label \"Empty\""},
        {"exit popup without its no", "overlays.json", [](json& l) { dropLayer(l["symbols"]["ExitPopup"], "no"); },
         "needs a child \"no\" on frame 1 (\"exitPop\" of the host)"},
    };
    for (const Case& c : cases)
        for (bool splashFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (splashFirst ? ", the splash's file first" : ""));
            // Copying throws on files that already exist, so each run takes its folder from a new
            // Game.
            Game game;
            GameOptions o;
            o.assetsDir = (game.dataDir() / "assets").string();
            o.splashFirst = splashFirst;
            // Done outside the try block, so an error while copying or editing is not taken for
            // the layout being refused.
            copyAssets(o.assetsDir, c.file, c.edit);
            try {
                game.start(o);
                ADD_FAILURE() << "the game started";
            } catch (const tvx::LayoutError& e) {
                // Only a part of the text is compared, which leaves the message free to say more
                // around it.
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
            EXPECT_FALSE(game.running());
        }
}

}  // namespace
