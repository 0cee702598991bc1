// The screen host's two full-screen house adverts ("xmlAd", "xmlAd2"): shown when their feed allows,
// closed or tapped (opening the feed's link), each step reported to analytics.
#pragma once

namespace tvx {
class Clip;
class Container;
class DisplayObject;
}  // namespace tvx

class HouseAds {
public:
    tvx::Clip* xmlAd = nullptr;
    tvx::DisplayObject* imageAd = nullptr;
    tvx::Clip* xmlAd2 = nullptr;
    tvx::DisplayObject* imageAd2 = nullptr;

    // Finds and hides the popups of `host` (steps of the host's set-up). A popup, or its "close" or
    // "image", missing from the layout is a broken build: tvx::LayoutError.
    void findHouseAds(tvx::Container& host);
    // Wires close and tap of both popups and places the feeds' pictures that exist at this moment; a
    // feed that arrives later is still used for showing and for the link, but its picture is not placed.
    void initXML();
    void showXML();
    void showXML2();

    // What the popup's controls do (also reached by a click on them).
    void closeXML();
    void clickXML();
    void closeXML2();
    void clickXML2();
};
