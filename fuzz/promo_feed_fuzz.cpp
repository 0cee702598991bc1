// Fuzz target for the promotion feeds as they arrive from the network: any text is either taken as a feed
// or left as one that never came, and the addresses read from a feed are only ever web addresses.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/platform.h"
#include "runtime/device.h"
#include "runtime/runtime.h"
#include "services/promo_feeds.h"

namespace {

// A device that is never shown anything: the feeds only need a platform, here one without a web, so no
// picture they name is fetched.
struct QuietDevice : tvx::Device {
    int screenWidth() const override { return 800; }
    int screenHeight() const override { return 1280; }
    bool openURL(const std::string&) override { return false; }
    void exit() override {}
    bool exitRequested() const override { return false; }
};

// What feedAddress gives: nothing, or an http or https address (any case) with something after the
// scheme and no white space around it.
void checkAddress(const std::string& a) {
    if (a.empty()) return;
    std::string head = a.substr(0, 8);
    for (char& c : head)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    bool web = (head.rfind("http://", 0) == 0 && a.size() > 7) || (head == "https://" && a.size() > 8);
    const std::string space = " \t\r\n";
    if (!web || space.find(a.back()) != std::string::npos) std::abort();
}

void checkFeed(const pugi::xml_document* doc) {
    if (!doc) return;
    checkAddress(PromoFeeds::feedAddress(doc, "ImageAd"));
    checkAddress(PromoFeeds::feedAddress(doc, "ButtonImage"));
    checkAddress(PromoFeeds::feedAddress(doc, "LinkAd"));
    PromoFeeds::allowsShow(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietDevice device;
    static tvx::Runtime rt(device);
    static Platform platform(rt);
    const std::string text(reinterpret_cast<const char*>(data), size);
    PromoFeeds feeds;
    feeds.processXML(text);
    feeds.processXML2(text);
    feeds.processXMLExtra(text);
    checkFeed(feeds.myXML.get());
    checkFeed(feeds.myXML2.get());
    checkFeed(feeds.myXMLExtra.get());
    // The three feeds read the same text alike.
    if (!feeds.myXML != !feeds.myXML2 || !feeds.myXML != !feeds.myXMLExtra) std::abort();
    return 0;
}
