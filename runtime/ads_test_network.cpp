/*
 * Plays the part of an ad network on the game's own stage: calls are logged, a timer stands for
 * the download, and the adverts are containers added to the stage. load() fills a single slot
 * after a delay, show() empties it and puts the card up, and dismissShowing() takes the card down
 * and reports it. The parts are built on first use without size or position; fit() supplies both,
 * and runs every frame to follow the stage's size and stacking. It reads rt_.stage directly, so a
 * stage must exist whenever it runs.
 */
#include "runtime/ads_test_network.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/picture.h"
#include "runtime/runtime.h"

namespace tvx {
namespace {

// Colours of the game's art brief: cream card, cocoa outline, sky backdrop, mint banner.
constexpr const char* kCream = "#FFF4E0";
constexpr const char* kCocoa = "#5B3A29";
constexpr const char* kSky = "#8FD3FF";
constexpr const char* kMint = "#7ED6B3";
// The same colour as kCocoa, as the number TextStyle takes; the two change together, and the fixed
// drawings below spell it out again.
constexpr unsigned kCocoaRgb = 0x5B3A29;

constexpr double kDesignW = 800, kDesignH = 1280;
constexpr double kCloseSide = 120;     // design pixels: above the 90 every touch target needs
constexpr double kBannerHeight = 100;  // design pixels

// Whole numbers only, with halves rounded away from zero: 2.5 gives "3".
std::string num(double v) { return std::to_string(static_cast<long>(std::lround(v))); }

std::string svgOpen(double w, double h) {
    // The viewBox equals the size, so one drawing unit is one pixel of the art.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(w) + "\" height=\"" + num(h) +
           "\" viewBox=\"0 0 " + num(w) + " " + num(h) + "\">";
}

// The card fills the whole stage, so it is drawn for the stage's size in device pixels.
std::string cardSvg(int w, int h, double s) {
    // With w = 400, h = 640 and s = 0.5 the margin is 12, the card 376 x 616, its corner radius 24
    // and its outline 4.
    double m = 24 * s, stroke = 8 * s;
    return svgOpen(w, h) + "<rect x=\"0\" y=\"0\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"" + kSky +
           "\"/><rect x=\"" + num(m) + "\" y=\"" + num(m) + "\" width=\"" + num(w - 2 * m) + "\" height=\"" +
           num(h - 2 * m) + "\" rx=\"" + num(48 * s) + "\" fill=\"" + kCream + "\" stroke=\"" + kCocoa +
           "\" stroke-width=\"" + num(stroke) + "\"/></svg>";
}

std::string bannerSvg(int w, int h, double s) {
    // The line along the top edge is kept at 1 or more: at s = 0.05, 5 * s is 0.25 and would round
    // to 0, leaving no line.
    return svgOpen(w, h) + "<rect x=\"0\" y=\"0\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"" + kMint +
           "\"/><rect x=\"0\" y=\"0\" width=\"" + num(w) + "\" height=\"" + num(std::max(1.0, 5 * s)) + "\" fill=\"" +
           kCocoa + "\"/></svg>";
}

// A round video sign in the middle of the card, drawn at design size and scaled with the card.
const ArtDef kPlayArt{
    "tvx.testAdvert.play",
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"360\" height=\"360\" viewBox=\"0 0 360 360\">"
    "<defs><radialGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" cx=\"140\" cy=\"120\" r=\"200\">"
    "<stop offset=\"0\" stop-color=\"#FFE9A8\"/><stop offset=\"1\" stop-color=\"#FF9F43\"/></radialGradient></defs>"
    "<ellipse cx=\"180\" cy=\"338\" rx=\"120\" ry=\"16\" fill=\"#5B3A29\" fill-opacity=\"0.18\"/>"
    "<circle cx=\"180\" cy=\"170\" r=\"150\" fill=\"url(#g)\" stroke=\"#5B3A29\" stroke-width=\"8\"/>"
    "<ellipse cx=\"120\" cy=\"95\" rx=\"42\" ry=\"24\" fill=\"#FFFFFF\" fill-opacity=\"0.35\""
    " transform=\"rotate(-35 120 95)\"/>"
    "<path d=\"M148 100 L250 170 L148 240 Z\" fill=\"#FFFFFF\" stroke=\"#5B3A29\" stroke-width=\"8\""
    " stroke-linejoin=\"round\"/></svg>",
    "ads_test_network.cpp",
    360,
    360,
    180,
    180};

const ArtDef kCloseArt{"tvx.testAdvert.close",
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"120\" viewBox=\"0 0 120 120\">"
                       "<circle cx=\"60\" cy=\"60\" r=\"54\" fill=\"#E8414F\" stroke=\"#5B3A29\" stroke-width=\"6\"/>"
                       "<ellipse cx=\"38\" cy=\"27\" rx=\"14\" ry=\"7\" fill=\"#FFFFFF\" fill-opacity=\"0.35\"/>"
                       "<path d=\"M40 40 L80 80 M80 40 L40 80\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"14\""
                       " stroke-linecap=\"round\"/></svg>",
                       "ads_test_network.cpp",
                       kCloseSide,
                       kCloseSide,
                       kCloseSide / 2,
                       kCloseSide / 2};

// Sizes are in design pixels, as fit() scales the whole field. It also centres the labels by half
// the widths passed here, 320 for 640 and 300 for 600, so a new width needs a new offset there.
TextStyle labelStyle(double size, double width, double height) {
    TextStyle t;
    t.font = "main-bold";
    t.size = size;
    t.color = kCocoaRgb;
    t.align = TextStyle::Align::Center;
    t.width = width;
    t.height = height;
    return t;
}

// The game beneath sees none of the pointer's events while a test part takes them.
void swallowPointer(DisplayObject& o) {
    // The listeners sit on the outer container, so an event from a child gets this far before it
    // stops, and the close button's own Click listener has already run.
    for (EventType t :
         {EventType::MouseDown, EventType::MouseUp, EventType::Click, EventType::MouseMove, EventType::Swipe})
        o.addEventListener(t, [](Event& e) { e.stopPropagation(); });
}

}  // namespace

TestAdNetwork::TestAdNetwork(Runtime& rt) : AdNetwork(rt) {
    frameWatch_ = rt_.appScope.onFrame([this] { fit(); });
}

TestAdNetwork::~TestAdNetwork() {
    // Both callbacks hold this, so neither may fire once the network is gone.
    loading_.cancel();
    frameWatch_.cancel();
    // While the runtime ends, its stage may already be going: leave the parts to it then.
    Stage* st = rt_.stage.get();
    // A part never built, or not on the stage at the moment, is passed over.
    for (auto* part : {card_.get(), bannerView_.get()})
        if (st && part && part->parent() == st) st->removeChild(part);
}

void TestAdNetwork::init(const std::string& appId) {
    calls_.push_back("init");
    appId_ = appId;
}

void TestAdNetwork::setChildDirected(bool on) {
    calls_.push_back("setChildDirected");
    childDirected_ = on;
}

void TestAdNetwork::setBannerUnit(const std::string& unitId) {
    calls_.push_back("setBannerUnit");
    bannerUnit_ = unitId;
}

void TestAdNetwork::showBanner() {
    calls_.push_back("showBanner");
    // A network without a unit has nothing to show: the glue's set-up was skipped or wrong.
    if (bannerUnit_.empty()) {
        rt_.debug("test ad network: showBanner without a banner unit");
        return;
    }
    // Works from any banner state: a hidden banner becomes visible, and a destroyed one goes back
    // on the stage in the same container.
    buildBanner();
    bannerView_->visible = true;
    rt_.stage->addChild(bannerView_);
    banner_ = Banner::Shown;
    fit();
}

void TestAdNetwork::hideBanner() {
    calls_.push_back("hideBanner");
    // A hidden banner stays on the stage, so fit() goes on sizing and stacking it.
    if (banner_ != Banner::Shown) return;
    bannerView_->visible = false;
    banner_ = Banner::Hidden;
}

void TestAdNetwork::showBannerAgain() {
    calls_.push_back("showBannerAgain");
    if (banner_ != Banner::Hidden) return;
    bannerView_->visible = true;
    banner_ = Banner::Shown;
    fit();
}

void TestAdNetwork::destroyBanner() {
    calls_.push_back("destroyBanner");
    if (banner_ != Banner::Shown && banner_ != Banner::Hidden) return;
    // Only the stage lets go of the banner; bannerView_ keeps it for a later showBanner().
    bannerView_->removeFromParent();
    banner_ = Banner::Destroyed;
}

void TestAdNetwork::load(const std::string& unitId) {
    calls_.push_back("load");
    ++loadRequests_;
    if (unitId.empty()) {
        rt_.debug("test ad network: load without a full-screen unit");
        return;
    }
    if (slot_ != FullScreen::None) return;
    slot_ = FullScreen::Loading;
    // failLoads is read when the second is up, not when load() is called, so setting it in between
    // still makes this load fail.
    loading_ = rt_.appScope.delay(kLoadSeconds, [this] {
        slot_ = failLoads ? FullScreen::None : FullScreen::Ready;
        if (failLoads) rt_.debug("test ad network: no full-screen advert to offer");
    });
}

void TestAdNetwork::show() {
    calls_.push_back("show");
    // An advert that became ready behind a showing one has to wait: ready() is true, yet show()
    // does nothing until the first is dismissed.
    if (slot_ != FullScreen::Ready || showing_) return;
    // Emptying the slot now, not at dismissal, is what lets load() fetch the next advert while
    // this one shows.
    slot_ = FullScreen::None;
    showing_ = true;
    buildCard();
    rt_.stage->addChild(card_);
    fit();
}

bool TestAdNetwork::dismissShowing() {
    if (!showing_) return false;
    // Cleared before the report, so a callback that calls show() with the next advert ready is not
    // turned away.
    showing_ = false;
    card_->removeFromParent();
    reportDismissed();  // last: the callback may load the next advert or even end this network
    return true;
}

void TestAdNetwork::buildCard() {
    if (card_) return;
    card_ = Container::create();
    card_->name = "testAdvert";
    // The picture has no art until fit() draws one for the stage's size.
    auto back = Picture::create(nullptr);
    back->name = "card";
    card_->addChild(back);
    auto play = Picture::create(&kPlayArt);
    play->name = "sign";
    card_->addChild(play);
    auto label = TextField::create(labelStyle(72, 640, 100), "Test advert");
    label->name = "label";
    card_->addChild(label);
    auto close = Container::create();
    close->name = "close";
    close->addChild(Picture::create(&kCloseArt));
    close->addEventListener(EventType::Click, [this](Event&) { dismissShowing(); });
    card_->addChild(close);
    swallowPointer(*card_);
    // fit() works with sizes of at least 1, so 0 never matches and the new card is laid out at the
    // next call even if the stage has not changed.
    fittedW_ = fittedH_ = 0;
}

void TestAdNetwork::buildBanner() {
    if (bannerView_) return;
    bannerView_ = Container::create();
    bannerView_->name = "testBanner";
    auto back = Picture::create(nullptr);
    back->name = "strip";
    bannerView_->addChild(back);
    auto label = TextField::create(labelStyle(48, 600, 70), "Test banner");
    label->name = "label";
    bannerView_->addChild(label);
    swallowPointer(*bannerView_);
    // As for the card: forces a layout, which then covers both parts.
    fittedW_ = fittedH_ = 0;
}

const ArtDef* TestAdNetwork::sizedArt(const std::string& kind, int w, int h, const std::string& svg) {
    // Kept in the runtime's library: drawing caches hold art by address, so an art once drawn must live
    // as long as they do, and one art per size serves every later network.
    std::string id = "tvx." + kind + "." + std::to_string(w) + "x" + std::to_string(h);
    // A match on kind and size is enough, e.g. "tvx.testAdvert.800x1280"; the svg passed in is
    // then ignored.
    if (const ArtDef* known = rt_.library.art(id)) return known;
    return rt_.library.addArt({id, svg, "ads_test_network.cpp", double(w), double(h), 0, 0});
}

void TestAdNetwork::fit() {
    Stage& st = *rt_.stage;
    // A stage reporting 0 counts as 1 pixel, which keeps the scale above zero.
    int w = std::max(1, st.stageWidth), h = std::max(1, st.stageHeight);
    if (w != fittedW_ || h != fittedH_) {
        fittedW_ = w;
        fittedH_ = h;
        // The smaller ratio, so parts keep their proportions and fit both ways: 1080 x 1920 gives
        // 1.35 and 1.5, hence s = 1.35.
        double s = std::min(w / kDesignW, h / kDesignH);
        if (card_) {
            static_cast<Picture*>(card_->getChildByName("card"))->art = sizedArt("testAdvert", w, h, cardSvg(w, h, s));
            DisplayObject* sign = card_->getChildByName("sign");
            sign->scaleX = sign->scaleY = s;
            sign->x = w / 2.0;
            sign->y = h * 0.42;
            DisplayObject* label = card_->getChildByName("label");
            label->scaleX = label->scaleY = s;
            // Half of the 640 wide label lies left of the middle: at 1080 wide and s = 1.35, x =
            // 540 - 432 = 108. Its top is 220 design pixels below the sign's middle, clear of the
            // sign's half height of 180.
            label->x = w / 2.0 - 320 * s;
            label->y = h * 0.42 + 220 * s;
            DisplayObject* close = card_->getChildByName("close");
            close->scaleX = close->scaleY = s;
            // The position is the button's middle: 24 for the card's margin, 36 of gap and 60 for
            // half the button make 120 design pixels from the top and right edges. At 1080 wide
            // and s = 1.35 that is x = 918, y = 162.
            close->x = w - (24 + 36 + kCloseSide / 2) * s;
            close->y = (24 + 36 + kCloseSide / 2) * s;
        }
        if (bannerView_) {
            // The strip's height is rounded once and used for both art and position, so it ends
            // exactly at the stage's bottom: at 1080 x 1920, bh = 135 and y = 1785.
            int bh = std::max(1, static_cast<int>(std::lround(kBannerHeight * s)));
            static_cast<Picture*>(bannerView_->getChildByName("strip"))->art = sizedArt("testBanner", w, bh,
                                                                                        bannerSvg(w, bh, s));
            bannerView_->y = h - bh;
            DisplayObject* label = bannerView_->getChildByName("label");
            label->scaleX = label->scaleY = s;
            label->x = w / 2.0 - 300 * s;
            // Centres the 70 high label in the 100 high strip, 15 design pixels down.
            label->y = (kBannerHeight - 70) / 2 * s;
        }
    }
    // Outside the size test, because the game can add children to the stage without its size
    // changing.
    keepOnTop();
}

void TestAdNetwork::keepOnTop() {
    Stage& st = *rt_.stage;
    // The card above everything, the banner right below it: whatever the game adds to the stage later
    // goes beneath them again at the next frame.
    bool cardUp = card_ && card_->parent() == &st;
    if (bannerView_ && bannerView_->parent() == &st) {
        // With 10 children and the card up, the banner belongs at 8 and the card at 9. A misplaced
        // banner is first moved to the very top; the step below then lifts the card over it, which
        // brings the banner down to 8. The order of the two steps matters.
        int want = st.numChildren() - (cardUp ? 2 : 1);
        if (st.getChildIndex(bannerView_.get()) != want) st.setChildIndex(bannerView_.get(), st.numChildren() - 1);
    }
    // Checked after the banner's move, which may just have pushed the card down; when the order is
    // already right, the stage is left untouched.
    if (cardUp && st.getChildIndex(card_.get()) != st.numChildren() - 1)
        st.setChildIndex(card_.get(), st.numChildren() - 1);
}

}  // namespace tvx
