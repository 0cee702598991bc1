#include "app/app_root.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/screen_host.h"
#include "app/sound_table.h"
#include "core/platform.h"
#include "minigames/shell_game/open_shell_game.h"
#include "props/scale_to_device.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "services/adverts.h"
#include "sound/sound_registry.h"
#include "stations/route.h"

AppRoot* AppRoot::singleton = nullptr;

namespace {

constexpr double kSplashSeconds = 9;
// When the music starts decoding on a worker: after the first frames are on screen, so that it takes no
// processor time from them, and long before the host plays it when the splash ends.
constexpr double kDecodeMusicAt = 0.5;

}  // namespace

AppRoot::AppRoot(const tvx::SymbolDef* def, tvx::Library* lib)
    : tvx::Clip(def, lib), scope_(tvx::Runtime::get().scheduler) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
    singleton = this;
    // The only way from the splash to the game.
    scope_.delay(kSplashSeconds, [this] { showHost(); });
    // Self-scaling art on the splash scales itself on its first frame; scaling it now as well makes the
    // very first picture right, even one taken before any frame has run.
    for (const auto& child : children())
        if (auto* art = dynamic_cast<ScaleToDevice*>(child.get())) art->scaleToDevice();
    // The root is the stage, which exists before the document is placed on it.
    auto& perspective = tvx::Runtime::get().stage->perspective;
    perspective.fieldOfView = 36.045052;
    perspective.center = {640, 400};
}

void AppRoot::start() {
    initXML();
    startServices();
    initMusic();
    // The title and the map are the first screens after the splash: their art is rasterised while it shows.
    ScreenHost::rasteriseAhead({frames::Title, frames::LevelMap});
}

AppRoot::~AppRoot() {
    // The host and its screens go first, while the services they may reach on the way out still exist.
    host = nullptr;
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
    ads_.reset();
    if (singleton == this) singleton = nullptr;
}

void AppRoot::startServices() {
    // The analytics tracker is the platform's, made with the property id before the game starts.
    Platform& p = Platform::get();
    if (p.core && p.core->available()) p.core->create();
    if (p.push && p.push->available() && p.push->notificationsAvailable())
        p.push->init(tvx::setting("PUSHAPPID"), tvx::setting("PUSHSENDERID"), true);
    ads_ = std::make_unique<Adverts>();
}

void AppRoot::initMusic() {
    // A name seen before keeps its first asset, so the file is loaded once.
    std::vector<std::string> files;
    for (const SoundRow& row : soundTable())
        if (std::find(files.begin(), files.end(), row.name) == files.end()) files.push_back(row.name);
    auto assets = SoundRegistry::loadAssets(Platform::get().assetsDir, files);
    SoundRegistry& player = SoundRegistry::singleton();
    for (const SoundRow& row : soundTable()) {
        bool known = false;
        for (const std::string& n : player.names()) known = known || n == row.name;
        size_t file = static_cast<size_t>(std::find(files.begin(), files.end(), row.name) - files.begin());
        player.addSound(known ? nullptr : assets[file], row.name, row.music, row.volume);
    }
    // From then on the music decodes on a worker (playing it sooner would start that too).
    scope_.delay(kDecodeMusicAt, [] {
        SoundRegistry& sounds = SoundRegistry::singleton();
        for (const std::string& name : sounds.names())
            if (const auto& asset = sounds.getSound(name).sound()) asset->decodeInBackground();
    });
}

void AppRoot::showHost() {
    gotoAndStop(2);
    host = dynamic_cast<ScreenHost*>(getChildByName("Game"));
    // The layout's keyframe places the host after its set-up has scaled it: scale it again.
    if (host) host->scaleAll();
    // Developer option --open-shell-game: the shell game, which no screen offers, over the level map.
    if (host) openShellGameIfAsked(*host);
}

void AppRoot::describeFields(nlohmann::json& out) const {
    tvx::Clip::describeFields(out);
    out["hasGame"] = host != nullptr;
    out["feeds"] = {{"myXML", myXML != nullptr}, {"myXML2", myXML2 != nullptr}, {"myXMLExtra", myXMLExtra != nullptr}};
}
