// Pictures that arrive as bytes (web downloads): PNG, JPEG or GIF decoded into straight RGBA, with
// the size the header claims checked before any pixel memory is taken. Free of SDL headers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tvx {

constexpr int kMaxPictureSide = 4096;

struct ImageHeader {
    const char* format;  // "PNG", "JPG" or "GIF"
    int width, height;
};

// The format and size a picture's header claims; nullopt for other formats and for a header cut short
// or without a size. For a GIF the size is the larger of its screen and its first image.
std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size);

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A, rows top to bottom, no padding
};

// Only the three formats above are decoded: for the others the size cannot be known before the decoder
// has allocated it. False with a short reason ("not a picture", "too large", "corrupt picture").
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error,
                 int maxSide = kMaxPictureSide);

}  // namespace tvx
