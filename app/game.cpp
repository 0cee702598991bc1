#include "app/game.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "app/game_classes.h"
#include "app/screen_host.h"
#include "core/platform.h"
#include "core/screen.h"
#include "runtime/layout_loader.h"
#include "runtime/runtime.h"
#include "sound/sound_registry.h"

namespace {

using json = nlohmann::json;

// ---- what the document and the host need from the layout ---------------------------------------

[[noreturn]] void missing(const tvx::SymbolDef& s, const std::string& what) {
    throw tvx::LayoutError(s.file + ": symbol \"" + s.name + "\": " + what);
}

const tvx::SymbolDef& needSymbol(const tvx::Library& lib, const std::string& name, const std::string& className) {
    const tvx::SymbolDef* s = lib.symbol(name);
    if (!s) throw tvx::LayoutError("layout: no symbol \"" + name + "\" (the game needs it)");
    if (s->className != className) missing(*s, "must have the class \"" + className + "\"");
    return *s;
}

// The keyframe that shows a child of that name on the frame.
const tvx::Keyframe* childOn(const tvx::SymbolDef& s, const std::string& name, int frame) {
    for (const tvx::Layer& layer : s.layers)
        if (const tvx::Keyframe* k = layer.at(frame); k && k->kind != tvx::Keyframe::Kind::Empty && k->name == name)
            return k;
    return nullptr;
}

const tvx::SymbolDef& needChildSymbol(const tvx::Library& lib, const tvx::SymbolDef& s, const std::string& name,
                                      int frame) {
    const tvx::Keyframe* k = childOn(s, name, frame);
    if (!k || k->kind != tvx::Keyframe::Kind::Symbol)
        missing(s, "needs a child clip \"" + name + "\" on frame " + std::to_string(frame));
    return *lib.symbol(k->symbol);
}

// A layout that holds the game (its document is bound to AppRoot, or it has the host) must hold all of it. Any
// other layout, such as the runtime's demo, is shown as plain clips.
void checkLayout(const tvx::Library& lib) {
    const tvx::SymbolDef* document = lib.symbol("AppRoot");
    if (!document) throw tvx::LayoutError("layout: no symbol \"AppRoot\" (the document shown at start)");
    if (document->className != "AppRoot" && !lib.symbol("ScreenHost")) return;
    const tvx::SymbolDef& main = needSymbol(lib, "AppRoot", "AppRoot");
    if (main.frames < 2) missing(main, "needs 2 frames: the splash and the host");
    const tvx::SymbolDef& host = needChildSymbol(lib, main, "Game", 2);
    if (host.className != "ScreenHost") missing(host, "is shown as \"Game\" and must have the class \"ScreenHost\"");
    if (host.frames != 16) missing(host, "needs 16 frames, one per screen and the empty ones");
    if (host.labels.find("Empty") == host.labels.end()) missing(host, "needs the label \"Empty\"");
    const std::vector<std::pair<std::string, std::vector<std::string>>> overlays = {
        {"exitPop", {"yes", "no"}},    {"ratePop", {"rate", "later"}}, {"bannerHolder", {}},
        {"xmlAd", {"close", "image"}}, {"xmlAd2", {"close", "image"}},
    };
    // The host finds its overlays once, on its frame 1, and keeps them: each must be one keyframe over all of
    // the host's frames, or a switch of screens would rebuild it (showing a hidden popup) or take it away.
    for (const auto& [name, children] : overlays) {
        const tvx::SymbolDef& pop = needChildSymbol(lib, host, name, 1);
        if (childOn(host, name, 1)->duration != host.frames)
            missing(host, "child \"" + name + "\" must be one keyframe spanning all " + std::to_string(host.frames) +
                              " frames");
        for (const std::string& c : children)
            if (!childOn(pop, c, 1))
                missing(pop, "needs a child \"" + c + "\" on frame 1 (\"" + name + "\" of the host)");
    }
}

// ---- automation ---------------------------------------------------------------------------------

Screen* topOverlay(const Screen* screen) {
    if (!screen) return nullptr;
    for (int i = screen->numChildren() - 1; i >= 0; --i)
        if (auto* s = dynamic_cast<Screen*>(screen->getChildAt(i))) return s;
    return nullptr;
}

Screen* currentScreen() { return ScreenHost::singleton ? ScreenHost::singleton->currentScreen() : nullptr; }

const char* const kHostFields[] = {"totalMoney",    "unlockedLevelsArray", "unlockArray",   "score",
                                   "enterTime",     "formSelected",        "currentPhase",  "customersServed",
                                   "fruitSelected", "currentChar",         "askedBodyForm", "bodyForm",
                                   "winArray"};

json refuse(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// {"cmd":"goto","frame":N,"recipe":R}: shows host frame N (1..16) as a screen asking for it would. With a
// recipe (1..9) the order state is first set as a level tap sets it, so a tester can open any station of
// any recipe without playing the stations before it.
json gotoCommand(const json& request) {
    for (const auto& [key, value] : request.items()) {
        (void)value;
        if (key != "cmd" && key != "frame" && key != "recipe")
            return refuse("'goto' takes 'frame' and 'recipe', not '" + key + "'");
    }
    ScreenHost* host = ScreenHost::singleton;
    if (!host) return refuse("the screen host is not built yet (the splash lasts 9 s)");
    const json* frame = request.contains("frame") ? &request["frame"] : nullptr;
    if (!frame || !frame->is_number_integer() || frame->get<long long>() < 1 || frame->get<long long>() > 16)
        return refuse("'frame' must be a whole number from 1 to 16");
    if (request.contains("recipe")) {
        const json& r = request["recipe"];
        if (!r.is_number_integer() || r.get<long long>() < 1 || r.get<long long>() > 9)
            return refuse("'recipe' must be a whole number from 1 to 9");
        host->formSelected = r.get<int>();
        host->currentPhase = 1;
        host->customersServed = 0;
    }
    host->switchTo(frame->get<int>());
    return {{"ok", true}, {"hostFrame", host->currentFrame()}};
}

void registerAutomation(tvx::Runtime& rt, const std::shared_ptr<tvx::Clip>& document) {
    rt.commands["goto"] = gotoCommand;
    rt.roots["main"] = [weak = std::weak_ptr<tvx::Clip>(document)]() -> tvx::DisplayObject* {
        return weak.lock().get();
    };
    rt.roots["host"] = []() -> tvx::DisplayObject* { return ScreenHost::singleton; };
    rt.roots["screen"] = []() -> tvx::DisplayObject* { return currentScreen(); };
    rt.roots["overlay"] = []() -> tvx::DisplayObject* { return topOverlay(currentScreen()); };

    // The driver puts each part under its own name at the top of the reply.
    rt.stateParts["mainFrame"] = [] {
        return AppRoot::singleton ? json(AppRoot::singleton->currentFrame()) : json(nullptr);
    };
    rt.stateParts["hostFrame"] = [] {
        return ScreenHost::singleton ? json(ScreenHost::singleton->currentFrame()) : json(nullptr);
    };
    rt.stateParts["screen"] = [] {
        Screen* s = currentScreen();
        return s ? json(s->screenClass()) : json(nullptr);
    };
    rt.stateParts["overlays"] = [] {
        json names = json::array();
        if (Screen* s = currentScreen())
            for (const auto& child : s->children())
                if (auto* o = dynamic_cast<Screen*>(child.get())) names.push_back(o->screenClass());
        return names;
    };
    for (const char* field : kHostFields)
        rt.stateParts[field] = [name = std::string(field)] {
            if (!ScreenHost::singleton) return json(nullptr);
            json all = json::object();
            ScreenHost::singleton->describeFields(all);
            return all.value(name, json(nullptr));
        };
    rt.stateParts["sound"] = [] {
        SoundRegistry& p = SoundRegistry::singleton();
        return json{{"isMusicPlaying", p.isMusicPlaying}, {"isSoundPlaying", p.isSoundPlaying}};
    };
}

void forgetAutomation(tvx::Runtime& rt) {
    for (const char* root : {"main", "host", "screen", "overlay"}) rt.roots.erase(root);
    rt.commands.erase("goto");
    for (const char* part : {"mainFrame", "hostFrame", "screen", "overlays", "sound"}) rt.stateParts.erase(part);
    for (const char* field : kHostFields) rt.stateParts.erase(field);
}

void loadWholeLayout(Platform& platform) {
    tvx::loadLayout(platform.assetsDir, platform.rt.library);
    checkLayout(platform.rt.library);
}

// The document's own layout file: all that the first frame draws.
const char* const kDocumentFile = "main.json";

// The document's work beyond showing the splash, once the whole layout is in.
void startDocument(Platform& platform, tvx::Clip& document) {
    // The speaker's last choice, or --mute, before the first sound could start.
    SoundRegistry::singleton().rememberChoiceIn(platform.dataDir, platform.options().mute);
    if (auto* root = dynamic_cast<AppRoot*>(&document)) root->start();
}

std::shared_ptr<tvx::Clip> placeDocument(tvx::Runtime& rt, Platform* starting) {
    std::shared_ptr<tvx::Clip> document = rt.library.create("AppRoot");
    if (starting) startDocument(*starting, *document);
    registerAutomation(rt, document);
    rt.stage->addChild(document);
    return document;
}

}  // namespace

void startGame(Platform& platform) {
    loadGame(platform);
    showGame(platform);
}

void loadGame(Platform& platform) {
    registerGameClasses(platform.rt.library);
    loadWholeLayout(platform);
}

void showGame(Platform& platform) { placeDocument(platform.rt, &platform); }

void startGameSplashFirst(Platform& platform, const std::function<void()>& built) {
    tvx::Runtime& rt = platform.rt;
    registerGameClasses(rt.library);
    tvx::LayoutParts parts(platform.assetsDir, {kDocumentFile}, "AppRoot");
    if (!parts.addFirst(rt.library)) {
        loadWholeLayout(platform);
        showGame(platform);
        return;
    }
    std::exception_ptr restFault, buildFault;
    std::thread rest([&] {
        try {
            parts.readRest(rt.library);
        } catch (...) {
            restFault = std::current_exception();
        }
    });
    std::shared_ptr<tvx::Clip> document;
    try {
        document = placeDocument(rt, nullptr);
        built();
    } catch (...) {
        buildFault = std::current_exception();
    }
    rest.join();
    // Faults come in the order of a load that reads everything before it builds anything.
    if (restFault) std::rethrow_exception(restFault);
    parts.addRest(rt.library);
    checkLayout(rt.library);
    if (buildFault) std::rethrow_exception(buildFault);
    startDocument(platform, *document);
}

void stopGame(Platform& platform) {
    tvx::Runtime& rt = platform.rt;
    if (tvx::DisplayObject* document = rt.root("main")) document->removeFromParent();
    forgetAutomation(rt);
    // Work that outlives screens (the title's house advert, a pending coin reward) has nothing left to act on.
    rt.appScope.end();
}
