// Pictures that arrive as bytes (web downloads): PNG or JPEG decoded into straight RGBA, with the size
// the header claims checked before any pixel memory is taken, and scaled down to the size they are shown
// at. Free of SDL headers.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tvx {

// A side may be long (a banner), but the pixels, which the decoder holds all at once, are bounded too.
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;

struct PictureLimits {
    int maxSide = kMaxPictureSide;
    int64_t maxPixels = kMaxPicturePixels;
    // When both are > 0, a bigger picture is scaled down (aspect kept) to fit this box; never up.
    int fitWidth = 0, fitHeight = 0;
};

// The size a picture of w x h takes in limits' box: its own size when it fits or there is no box.
void fittedSize(int w, int h, const PictureLimits& limits, int& outW, int& outH);

struct ImageHeader {
    const char* format;  // "PNG" or "JPG"
    int width, height;
};

// The format and size a picture's header claims; nullopt for other formats and for a header cut short
// or without a size.
std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size);

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A, rows top to bottom, no padding
};

// Only these two formats are decoded: for the others the size cannot be known before the decoder has
// allocated it. GIF is among them: on damaged data SDL_image's decoder skips ahead to any later image
// block, whatever size it claims (a 100-byte file made it ask for 4 GB). False with a short reason
// ("not a picture", "too large", "corrupt picture"). Slow for big pictures (a second for 4096 x 4096):
// the game decodes on a worker (picture_worker.h).
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error,
                 const PictureLimits& limits = {});
// The same with only a bound on each side (and on the pixels it implies).
inline bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error, int maxSide) {
    PictureLimits l;
    l.maxSide = maxSide;
    l.maxPixels = std::min<int64_t>(kMaxPicturePixels, int64_t{maxSide} * maxSide);
    return decodeImage(data, size, out, error, l);
}

}  // namespace tvx
