// The document class: the outermost timeline of two frames, the splash (1) and the screen host (2).
// Starts the outside services, the promotion feeds and the sound registry, and moves to the host 9 s
// after start.
#pragma once
#include <memory>

#include "runtime/clip.h"
#include "runtime/scope.h"
#include "services/promo_feeds.h"

class Adverts;
class ScreenHost;

class AppRoot : public tvx::Clip, public PromoFeeds {
public:
    static AppRoot* singleton;
    // Builds the splash, and nothing the splash does not show: the first frame can be made from the
    // document's own layout file while the rest is still read.
    AppRoot(const tvx::SymbolDef* def, tvx::Library* lib);
    ~AppRoot() override;
    // Once the whole layout is in and checked, before the first logic frame: the services, the feeds,
    // the sound registry, and the art of the first screens after the splash.
    void start();

    ScreenHost* host = nullptr;  // the host placed on frame 2 (its instance name is "Game")

    // Moves the timeline to frame 2 (the host) and stops it.
    void showHost();
    // Fills the sound registry with the game's sounds, in their order.
    void initMusic();

    void describeFields(nlohmann::json& out) const override;

private:
    void startServices();
    tvx::Scope scope_;
    // The advert glue lives as long as the document: screens and the host rely on it from the first screen on.
    std::unique_ptr<Adverts> ads_;
};
