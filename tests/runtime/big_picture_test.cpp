// A big picture from a real HTTP server on 127.0.0.1 (4096 x 4096, a few dozen KB as a PNG): it is decoded
// off the frame thread, kept at the size its holder shows, and the process's peak memory stays bounded.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/picture_loader.h"
#include "runtime/runtime.h"
#include "runtime/web.h"
#include "tests/services/promo_server.h"
#include "tests/support/quiet_device.h"

namespace tvx {
namespace {

constexpr int kSide = 4096;

using FakeDevice = tvx::test::QuietDevice;

// Wide bands of colour with a transparent corner: it compresses to little, but decodes to 64 MiB.
std::string bigPng() {
    std::vector<uint32_t> px(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            px[static_cast<size_t>(y) * kSide + x] = (x < 256 && y < 256) ? 0u : 0xFF000000u | ((y / 512) * 0x1F3050u);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<char> buf(4 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    int rc = IMG_SavePNG_RW(s, rw, 0);
    auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(IMG_GetError());
    return std::string(buf.data(), size);
}

// Resident memory in KiB: now, and the peak since resetPeak().
long statusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}
bool resetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    return static_cast<bool>(out.flush());
}

class BigPicture : public ::testing::Test {
protected:
    test::PromoServer server;
    FakeDevice device;
    Runtime rt{device};
    std::unique_ptr<Web> web = std::make_unique<Web>(rt);

    BigPicture() { server.set("/pic/big.png", {200, bigPng(), 0}); }

    // Display frames until `until`, each followed by a short sleep, at most ten real seconds.
    int play(const std::function<bool()>& until) {
        int frames = 0;
        auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!until() && std::chrono::steady_clock::now() < stop) {
            rt.frame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }
};

TEST_F(BigPicture, IsDecodedOffTheFrameThreadAtTheSizeItsHolderShows) {
    auto holder = PictureLoader::create();
    holder->fitInto(400, 300);
    rt.stage->addChild(holder);
    bool peakKnown = resetPeak();
    long before = statusKiB("VmRSS:");

    int calls = 0;
    std::thread::id calledOn;
    holder->load(*web, server.url("/pic/big.png"), [&](bool ok, const std::string& why) {
        EXPECT_TRUE(ok) << why;
        ++calls;
        calledOn = std::this_thread::get_id();
    });
    // The frame that hands over the bytes only queues them: it returns with the holder still empty.
    play([&] { return holder->decoding() || holder->state() != PictureLoader::State::Loading; });
    ASSERT_TRUE(holder->decoding());
    EXPECT_EQ(holder->bitmap(), nullptr);
    EXPECT_EQ(holder->state(), PictureLoader::State::Loading);
    int waited = play([&] { return holder->state() != PictureLoader::State::Loading; });
    ASSERT_EQ(holder->state(), PictureLoader::State::Loaded) << holder->error();
    EXPECT_GE(waited, 1) << "a later frame shows it";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id()) << "done runs on the game thread";

    // Kept at 300 x 300 (the square fitted into 400 x 300), shown over the box's middle.
    Bitmap* b = holder->bitmap();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width(), 300);
    EXPECT_EQ(b->height(), 300);
    Rect shown = holder->getBounds(holder.get());
    EXPECT_NEAR(shown.x, 50, 1e-9);
    EXPECT_NEAR(shown.w, 300, 1e-9);
    EXPECT_NEAR(shown.h, 300, 1e-9);
    // The transparent corner stays transparent, the bands stay opaque: the shrinking weighs by alpha.
    EXPECT_EQ(b->pixels()[3], 0);
    EXPECT_EQ(b->pixels()[(299 * 300 + 299) * 4 + 3], 255);

    // One copy of the decoded picture (64 MiB) at the most, never the several a decode and conversion
    // on the frame thread took.
    if (peakKnown && before > 0) {
        EXPECT_LT(statusKiB("VmHWM:") - before, 100 * 1024);
    }
}

TEST_F(BigPicture, ANewBoxDecodesTheKeptBytesAgainAndTheOldPixelsStayMeanwhile) {
    auto holder = PictureLoader::create();
    holder->load(*web, server.url("/pic/big.png"));
    play([&] { return holder->state() != PictureLoader::State::Loading; });
    ASSERT_EQ(holder->state(), PictureLoader::State::Loaded) << holder->error();
    // Without a box it shows at its own size, from no more pixels than the stage has.
    EXPECT_EQ(holder->bitmap()->width(), 800);
    EXPECT_NEAR(holder->getBounds(holder.get()).w, kSide, 1e-6);

    holder->fitInto(100, 100);
    Bitmap* old = holder->bitmap();
    ASSERT_NE(old, nullptr) << "the old pixels show, fitted, until the new ones are ready";
    EXPECT_TRUE(holder->decoding());
    EXPECT_NEAR(holder->getBounds(holder.get()).w, 100, 1e-6);
    play([&] { return holder->bitmap() && holder->bitmap()->width() == 100; });
    EXPECT_EQ(holder->bitmap()->width(), 100);
    EXPECT_NEAR(holder->getBounds(holder.get()).w, 100, 1e-6);
    EXPECT_EQ(web->pending(), 0u);
}

TEST(PictureBounds, PixelsPastTheBoundAreRefusedBeforeAnyDecoding) {
    // 8192 x 2049 passes the side bound but not the pixel one; the header alone tells.
    std::string head = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {8192u, 2049u})
        for (int shift = 24; shift >= 0; shift -= 8) head += static_cast<char>((v >> shift) & 0xFF);
    head += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    DecodedImage img;
    std::string why;
    EXPECT_FALSE(decodeImage(reinterpret_cast<const uint8_t*>(head.data()), head.size(), img, why));
    EXPECT_EQ(why, "too large");
    EXPECT_TRUE(img.rgba.empty());
}

}  // namespace
}  // namespace tvx
