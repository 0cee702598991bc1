// The house advert's picture at its worst: a promotion server on 127.0.0.1 serves the feeds and a 4096 x
// 4096 PNG (72 KB on the wire, 64 MiB of pixels); the whole game runs from its start through the splash to
// the title with the advert shown, every frame timed (logic and drawing), while the picture arrives, is
// decoded and is fitted to the advert's holder.
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "app/screen_host.h"
#include "bench/bench.h"
#include "bench/in_process_game.h"
#include "core/platform.h"
#include "runtime/picture_loader.h"
#include "runtime/runtime.h"
#include "services/promo_feeds.h"
#include "tests/services/promo_server.h"

namespace tvx::bench {
namespace {

constexpr int kSide = 4096;

std::string bigPicture() {
    std::vector<uint32_t> px(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            px[static_cast<size_t>(y) * kSide + x] = 0xFF000000u | ((y / 256) * 0x0F1830u) | ((x / 512) * 0x20u);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<char> buf(8 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    int rc = s ? IMG_SavePNG_RW(s, rw, 0) : -1;
    auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return rc == 0 ? std::string(buf.data(), size) : std::string();
}

std::string feed(const std::string& picture) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<promo>\n  <ImageAd>" + picture +
           "</ImageAd>\n  <LinkAd>https://promo.example/bakery</LinkAd>\n  <ShowAd>Yes</ShowAd>\n  <ButtonImage>" +
           picture + "</ButtonImage>\n</promo>\n";
}

// What the network has brought so far, as one number that changes whenever a frame takes something in.
size_t progress(Web& web) {
    size_t p = web.pending() * 64;
    if (PromoFeeds* feeds = PromoFeeds::active())
        for (const auto* l : {&feeds->imageLoader, &feeds->imageLoader2})
            if (*l) p += static_cast<size_t>((*l)->state()) * 4 + ((*l)->decoding() ? 1 : 0);
    return p;
}

bool shown(const std::shared_ptr<PictureLoader>& l) {
    return l && l->state() == PictureLoader::State::Loaded && !l->decoding();
}

}  // namespace

bool runAdvertBench(AdvertFigures& out, std::string& error) {
    std::string png = bigPicture();
    if (png.empty()) {
        error = "the picture could not be made";
        return false;
    }
    out.pictureBytes = png.size();
    test::PromoServer server;
    server.set("/pic/big.png", {200, png, 0});
    for (const char* path : {"/xml/47B.xml", "/xml/47Bx.xml", "/xml/specialXML2.xml"})
        server.set(path, {200, feed(server.url("/pic/big.png")), 0});
    setenv("TOVANIX_PROMOHOST", server.host().c_str(), 1);
    // The server is plain http on this machine, which a real deployment may never name.
    setenv("TOVANIX_ALLOW_HTTP_LOOPBACK", "1", 1);
    bool ok = false;
    bool delivered = false;  // outlives the game: its web poller notes deliveries here
    {
        InProcessGame g;
        ok = g.start(error, false);
        if (ok) {
            g.recording = true;
            // Frames at their real pace, so the network and the decoding run as they would beside them.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            bool adShown = false;
            int firstDrawn = -1;
            Web* web = Platform::get().web.get();
            // The web's poll runs at the start of each frame: a frame whose poll brought something (a feed,
            // the bytes, a decoded picture) took in network input, as does the first drawing of the advert.
            if (web) {
                std::function<void()>& slot = g.rt().pollers["web"];
                slot = [inner = slot, web, &delivered] {
                    size_t before = progress(*web);
                    inner();
                    delivered = delivered || progress(*web) != before;
                };
            }
            while (web && std::chrono::steady_clock::now() < until) {
                auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000 / 30);
                delivered = false;
                g.frame();
                bool network = delivered || static_cast<int>(g.frameMs.size()) == firstDrawn;
                if (network && g.frameMs.back() > out.networkFrameMs) {
                    out.networkFrameMs = g.frameMs.back();
                    out.networkFrame = static_cast<int>(g.frameMs.size());
                }
                PromoFeeds* feeds = PromoFeeds::active();
                bool both = feeds && shown(feeds->imageLoader) && shown(feeds->imageLoader2);
                if (ScreenHost::singleton && !adShown && both) {
                    ScreenHost::singleton->showXML();  // drawn from the next frame on
                    adShown = true;
                    out.framesToShown = static_cast<int>(g.frameMs.size());
                    firstDrawn = out.framesToShown + 1;
                }
                if (adShown && static_cast<int>(g.frameMs.size()) > out.framesToShown + 30) break;
                std::this_thread::sleep_until(next);
            }
            g.recording = false;
            PromoFeeds* feeds = PromoFeeds::active();
            if (!adShown) {
                ok = false;
                error = "the advert's pictures did not show";
            } else if (feeds && feeds->imageLoader->bitmap()) {
                out.keptWidth = feeds->imageLoader->bitmap()->width();
                out.keptHeight = feeds->imageLoader->bitmap()->height();
            }
            out.frames = static_cast<int>(g.frameMs.size());
            out.worstFrameMs = g.frameMs.empty() ? 0 : *std::max_element(g.frameMs.begin(), g.frameMs.end());
            out.medianFrameMs = percentile(g.frameMs, 0.5);
        }
    }
    unsetenv("TOVANIX_PROMOHOST");
    unsetenv("TOVANIX_ALLOW_HTTP_LOOPBACK");
    return ok;
}

}  // namespace tvx::bench
