// Pictures that arrive as bytes (web downloads): PNG or JPEG decoded into straight RGBA, with the size
// the header claims checked before any pixel memory is taken. Free of SDL headers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tvx {

constexpr int kMaxPictureSide = 4096;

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
// ("not a picture", "too large", "corrupt picture").
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error,
                 int maxSide = kMaxPictureSide);

}  // namespace tvx
