/*
 * Fetches three XML feeds from one configured host and keeps each parsed document together with
 * holders for the pictures it names. Each answer comes back through a callback to its own process
 * method, which replaces the stored document and pictures only if the text parses. The feeds do
 * not wait for one another, so any of them may still be null when the house adverts read them
 * through active().
 */
#include "services/promo_feeds.h"

#include "core/platform.h"
#include "runtime/picture_loader.h"
#include "runtime/settings.h"
#include "runtime/web.h"

PromoFeeds* PromoFeeds::active_ = nullptr;

namespace {

// Well-formed means here: pugixml reads it without error and it has exactly one root element (pugixml
// itself accepts several). A feed that fails this is treated as one that never arrived.
std::shared_ptr<pugi::xml_document> parseFeed(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    // A parse error gives a null document, and the process methods then leave what they already
    // hold untouched.
    if (!doc->load_buffer(text.data(), text.size())) return nullptr;
    int roots = 0;
    for (pugi::xml_node n : doc->children())
        if (n.type() == pugi::node_element) ++roots;
    return roots == 1 ? doc : nullptr;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isWebAddress(const std::string& s) {
    return (startsWithNoCase(s, "http://") && s.size() > 7) || (startsWithNoCase(s, "https://") && s.size() > 8);
}

}  // namespace

PromoFeeds::PromoFeeds() : alive_(std::make_shared<tvx::ScopeToken>()) { active_ = this; }

PromoFeeds::~PromoFeeds() {
    // The web outlives this object: a feed arriving later must not reach it.
    alive_->alive = false;
    // Cleared only while it still points here; if a newer object has taken the place, destroying
    // the older one must not unhook it.
    if (active_ == this) active_ = nullptr;
}

void PromoFeeds::initXML() {
    if (started_) return;
    started_ = true;
    std::string host = tvx::setting("PROMOHOST");
    // started_ is already set here, so a host setting filled in later is not picked up by a second
    // call.
    if (host.empty()) return;
    while (!host.empty() && host.back() == '/') host.pop_back();
    fetch(host + "/xml/47B.xml", &PromoFeeds::processXML);
    fetch(host + "/xml/47Bx.xml", &PromoFeeds::processXML2);
    fetch(host + "/xml/specialXML2.xml", &PromoFeeds::processXMLExtra);
}

// The token alive_ goes along with each request because the callback holds a bare this; the
// destructor marks the token dead.
void PromoFeeds::fetch(const std::string& url, void (PromoFeeds::*arrived)(const std::string&)) {
    tvx::Web* web = Platform::get().web.get();
    if (!web) return;
    // A feed that fails (no network, an error status, too slow, too large) simply never arrives.
    web->fetch(url, tvx::FetchLimits::document(), alive_, [this, arrived](tvx::FetchResult r) {
        if (r.ok) (this->*arrived)(r.body);
    });
}

std::shared_ptr<tvx::PictureLoader> PromoFeeds::pictureFor(const std::string& url) {
    auto loader = tvx::PictureLoader::create();
    tvx::Web* web = Platform::get().web.get();
    // The caller gets a holder even when there is nothing to load, so a non-null picture does not
    // mean that one is on its way.
    if (web && !url.empty()) loader->load(*web, url);
    return loader;
}

void PromoFeeds::processXML(const std::string& text) {
    auto doc = parseFeed(text);
    if (!doc) return;
    myXML = doc;
    imageLoader = pictureFor(feedAddress(doc.get(), "ImageAd"));
}

void PromoFeeds::processXML2(const std::string& text) {
    auto doc = parseFeed(text);
    if (!doc) return;
    myXML2 = doc;
    imageLoader2 = pictureFor(feedAddress(doc.get(), "ImageAd"));
}

void PromoFeeds::processXMLExtra(const std::string& text) {
    auto doc = parseFeed(text);
    if (!doc) return;
    myXMLExtra = doc;
    loaderExtra = pictureFor(feedAddress(doc.get(), "ImageAd"));
    loaderButtonExtra = pictureFor(feedAddress(doc.get(), "ButtonImage"));
}

std::string PromoFeeds::feedText(const pugi::xml_document* doc, const char* element) {
    if (!doc) return "";
    // pugixml answers a missing root or child with a null handle whose text is "", so this chain
    // needs no checks.
    return doc->document_element().child(element).text().get();
}

bool PromoFeeds::allowsShow(const pugi::xml_document* doc) { return feedText(doc, "ShowAd") == "Yes"; }

std::string PromoFeeds::feedAddress(const pugi::xml_document* doc, const char* element) {
    std::string s = feedText(doc, element);
    const char* space = " \t\r\n";
    size_t a = s.find_first_not_of(space);
    if (a == std::string::npos) return "";
    s = s.substr(a, s.find_last_not_of(space) - a + 1);
    return isWebAddress(s) ? s : "";
}
