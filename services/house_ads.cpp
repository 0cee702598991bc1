#include "services/house_ads.h"

#include <string>

#include "core/game_host.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/links.h"
#include "runtime/picture_loader.h"
#include "runtime/runtime.h"
#include "services/adverts.h"
#include "services/analytics_names.h"
#include "services/promo_feeds.h"

namespace {

const char* kCategory = "FullScreenBanner";

// Names the symbol at fault and its file; a container without a symbol is reported by its instance
// name, with "?" as the file. Being noreturn, it lets the callers dereference right after their
// null check.
[[noreturn]] void broken(tvx::Container& where, const std::string& fault) {
    const tvx::Clip* clip = where.asClip();
    const tvx::SymbolDef* def = clip ? clip->symbol() : nullptr;
    std::string file = def ? def->file : "?";
    std::string sym = def ? def->name : where.name;
    throw tvx::LayoutError(file + ": symbol \"" + sym + "\": " + fault + " (needed by the house adverts)");
}

tvx::DisplayObject& childOf(tvx::Container& parent, const std::string& name) {
    tvx::DisplayObject* c = parent.getChildByName(name);
    if (!c) broken(parent, "no child \"" + name + "\"");
    return *c;
}

tvx::Clip& popupOf(tvx::Container& host, const std::string& name) {
    tvx::Clip* c = childOf(host, name).asClip();
    if (!c) broken(host, "child \"" + name + "\" is not a clip");
    return *c;
}

// The listener keeps a raw pointer, so the HouseAds must exist for as long as the control can be
// clicked.
void onClick(tvx::DisplayObject* target, void (HouseAds::*fn)(), HouseAds* self) {
    target->addEventListener(tvx::EventType::Click, [self, fn](tvx::Event&) { (self->*fn)(); });
}

// The picture goes in at the holder's origin, fitted to the holder's own box (its hit area), so a
// picture of any size fills the advert's frame and never spills over it. False while there is no
// picture to show: not fetched, still loading or failed.
bool placeArrived(tvx::DisplayObject* holder, const std::shared_ptr<tvx::PictureLoader>& picture) {
    if (!picture || !holder || picture->state() != tvx::PictureLoader::State::Loaded) return false;
    tvx::Container* c = holder->asContainer();
    if (!c) return false;
    if (picture->parent() == c) return true;
    tvx::Rect box = holder->getBounds(holder);
    if (box.w > 0 && box.h > 0) picture->fitInto(box.x + box.w, box.y + box.h);
    c->addChild(picture);
    return true;
}

std::shared_ptr<tvx::PictureLoader> picture1() {
    PromoFeeds* f = PromoFeeds::active();
    return f ? f->imageLoader : nullptr;
}

std::shared_ptr<tvx::PictureLoader> picture2() {
    PromoFeeds* f = PromoFeeds::active();
    return f ? f->imageLoader2 : nullptr;
}

// Null while there are no feeds or this one has not arrived; allowsShow and feedAddress both
// accept that. PromoFeeds keeps ownership of the document.
const pugi::xml_document* feed1() {
    PromoFeeds* f = PromoFeeds::active();
    return f ? f->myXML.get() : nullptr;
}

const pugi::xml_document* feed2() {
    PromoFeeds* f = PromoFeeds::active();
    return f ? f->myXML2.get() : nullptr;
}

// Only web addresses leave the game from a house advert, and only past the grown-up gate: the store
// scheme that openLink also allows is not for a link a server hands us.
void openFeedLink(const pugi::xml_document* feed) {
    std::string url = PromoFeeds::feedAddress(feed, "LinkAd");
    if (url.empty() || !GameHost::singleton) return;
    GameHost::singleton->askGrownUp([url] { tvx::openLink(tvx::Runtime::get(), url); });
}

}  // namespace

void HouseAds::findHouseAds(tvx::Container& host) {
    xmlAd = &popupOf(host, "xmlAd");
    imageAd = &childOf(*xmlAd, "image");
    // The result is dropped: the call is there to throw now if the control is missing, before
    // initXML needs it.
    childOf(*xmlAd, "close");
    xmlAd->visible = false;
    xmlAd2 = &popupOf(host, "xmlAd2");
    imageAd2 = &childOf(*xmlAd2, "image");
    childOf(*xmlAd2, "close");
    xmlAd2->visible = false;
}

void HouseAds::initXML() {
    if (!xmlAd || !xmlAd2) return;  // findHouseAds has not run: nothing to wire
    onClick(&childOf(*xmlAd2, "close"), &HouseAds::closeXML2, this);
    onClick(imageAd2, &HouseAds::clickXML2, this);
    onClick(&childOf(*xmlAd, "close"), &HouseAds::closeXML, this);
    onClick(imageAd, &HouseAds::clickXML, this);
}

void HouseAds::showXML() {
    if (!xmlAd || !PromoFeeds::allowsShow(feed1()) || !placeArrived(imageAd, picture1())) return;
    xmlAd->visible = true;
    sendEvent(kCategory, "showed");
}

void HouseAds::showXML2() {
    if (!xmlAd2 || !PromoFeeds::allowsShow(feed2()) || !placeArrived(imageAd2, picture2())) return;
    xmlAd2->visible = true;
    if (Adverts::available() && Adverts::singleton) Adverts::singleton->hideBannerForAd();
    sendEvent(kCategory, "showed2");
}

void HouseAds::closeXML() {
    if (!xmlAd) return;
    xmlAd->visible = false;
    sendEvent(kCategory, "close");
}

void HouseAds::clickXML() {
    if (!xmlAd) return;
    xmlAd->visible = false;
    sendEvent(kCategory, "clicked");
    openFeedLink(feed1());
}

void HouseAds::closeXML2() {
    if (!xmlAd2) return;
    xmlAd2->visible = false;
    if (Adverts::available() && Adverts::singleton) Adverts::singleton->showBannerForAd();
    sendEvent(kCategory, "close2");
}

void HouseAds::clickXML2() {
    if (!xmlAd2) return;
    xmlAd2->visible = false;
    sendEvent(kCategory, "clicked2");
    openFeedLink(feed2());
}
