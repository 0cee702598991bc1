#include "runtime/ads.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "runtime/runtime.h"

namespace tvx {
namespace {

using json = nlohmann::json;

// The "ads" automation command. A named type, so a network can tell on destruction whether the command
// registered is still its own (a newer network may have taken the name over).
struct AdsCommand {
    AdNetwork* net;

    json operator()(const json& r) const {
        for (auto& [key, value] : r.items())
            if (key != "cmd" && key != "action")
                return {{"ok", false}, {"error", "'ads' takes only 'action', not '" + key + "'"}};
        std::string action = "status";
        if (r.contains("action")) {
            if (!r["action"].is_string()) return {{"ok", false}, {"error", "'action' must be a string"}};
            action = r["action"].get<std::string>();
        }
        if (action == "dismiss") {
            if (!net->dismissShowing()) return {{"ok", false}, {"error", "no full-screen advert is showing"}};
        } else if (action == "show") {
            // What the game does when it asks for an advert: testers can see the card without a screen
            // that offers one.
            if (!net->ready()) return {{"ok", false}, {"error", "no full-screen advert is ready"}};
            net->show();
        } else if (action != "status") {
            return {{"ok", false}, {"error", "'action' must be \"status\", \"show\" or \"dismiss\""}};
        }
        return {{"ok", true},
                {"available", net->available()},
                {"childDirected", net->childDirected()},
                {"banner", toString(net->bannerState())},
                {"interstitial", toString(net->fullScreenState())},
                {"loadRequests", net->loadRequests()}};
    }
};

}  // namespace

AdNetwork::AdNetwork(Runtime& rt) : rt_(rt) { rt_.commands["ads"] = AdsCommand{this}; }

AdNetwork::~AdNetwork() {
    auto it = rt_.commands.find("ads");
    if (it == rt_.commands.end()) return;
    const AdsCommand* mine = it->second.target<AdsCommand>();
    if (mine && mine->net == this) rt_.commands.erase(it);
}

void AdNetwork::reportDismissed() {
    // A copy: the callback may replace itself or end this network.
    auto fn = dismissed_;
    if (fn) fn();
}

const char* toString(AdNetwork::Banner b) {
    switch (b) {
        case AdNetwork::Banner::Absent: return "absent";
        case AdNetwork::Banner::Shown: return "shown";
        case AdNetwork::Banner::Hidden: return "hidden";
        case AdNetwork::Banner::Destroyed: return "destroyed";
    }
    return "absent";
}

const char* toString(AdNetwork::FullScreen f) {
    switch (f) {
        case AdNetwork::FullScreen::None: return "none";
        case AdNetwork::FullScreen::Loading: return "loading";
        case AdNetwork::FullScreen::Ready: return "ready";
        case AdNetwork::FullScreen::Showing: return "showing";
    }
    return "none";
}

}  // namespace tvx
