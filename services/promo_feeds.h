// The three promotion feeds fetched from the promotion server at start-up, parsed as XML, and the
// pictures they name loaded into holders.
#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace tvx {
class PictureLoader;
struct ScopeToken;
}  // namespace tvx

class PromoFeeds {
public:
    PromoFeeds();
    virtual ~PromoFeeds();
    PromoFeeds(const PromoFeeds&) = delete;
    PromoFeeds& operator=(const PromoFeeds&) = delete;

    // The feeds of this run (the document class), nullptr before it exists; the house adverts read them here.
    static PromoFeeds* active() { return active_; }

    // Empty (nullptr) until each feed has arrived as well-formed XML.
    std::shared_ptr<pugi::xml_document> myXML, myXML2, myXMLExtra;
    std::shared_ptr<tvx::PictureLoader> imageLoader, imageLoader2, loaderExtra, loaderButtonExtra;

    // Starts the three fetches (feed 1, 2, 3) through the platform's web; each completes on its own.
    // Nothing happens when the promotion host setting is empty. Feeds are fetched once per run: a second
    // call does nothing.
    void initXML();
    void processXML(const std::string& text);
    void processXML2(const std::string& text);
    void processXMLExtra(const std::string& text);

    // The text of a child element of the feed's root, or "" when missing.
    static std::string feedText(const pugi::xml_document* doc, const char* element);
    // "ShowAd" is exactly "Yes".
    static bool allowsShow(const pugi::xml_document* doc);
    // The element's text as a web address (http or https, surrounding white space dropped), or ""
    // when it is missing or any other kind of address.
    static std::string feedAddress(const pugi::xml_document* doc, const char* element);

private:
    void fetch(const std::string& url, void (PromoFeeds::*arrived)(const std::string&));
    // A picture holder for the address; it starts loading only for a web address.
    std::shared_ptr<tvx::PictureLoader> pictureFor(const std::string& url);

    static PromoFeeds* active_;
    bool started_ = false;
    std::shared_ptr<tvx::ScopeToken> alive_;
};
