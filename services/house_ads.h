// The screen host's two full-screen house adverts ("xmlAd", "xmlAd2"): shown when their feed allows and
// its picture has arrived, closed or tapped (the feed's link, behind the grown-up gate), each step
// reported to analytics.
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
    // Wires close and tap of both popups.
    void initXML();
    // Show the popup when its feed says "Yes" and its picture has arrived: an advert is never an empty
    // frame. A feed or picture that is still on its way, or failed, shows nothing; one that arrives
    // later shows at the next call (never by itself over play). The picture goes into the popup then.
    void showXML();
    void showXML2();

    // What the popup's controls do (also reached by a click on them).
    void closeXML();
    void clickXML();
    void closeXML2();
    void clickXML2();
};
