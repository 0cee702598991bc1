#include "runtime/sdl/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace tvx {

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
int be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }
int clampSide(uint32_t v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

std::optional<ImageHeader> sized(const char* format, int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    return ImageHeader{format, w, h};
}

std::optional<ImageHeader> pngHeader(const uint8_t* d, size_t n) {
    // Signature, then IHDR: it must come first, and holds the size.
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    return sized("PNG", clampSide(be32(d + 16)), clampSide(be32(d + 20)));
}

std::optional<ImageHeader> jpegHeader(const uint8_t* d, size_t n) {
    size_t i = 2;
    while (i < n) {
        if (d[i] != 0xFF) return std::nullopt;
        while (i < n && d[i] == 0xFF) ++i;  // fill bytes
        if (i >= n) return std::nullopt;
        uint8_t marker = d[i++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;      // no length field
        if (marker == 0xD9 || marker == 0xDA || i + 2 > n) return std::nullopt;  // image data before any size
        int len = be16(d + i);
        if (len < 2) return std::nullopt;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (len < 7 || i + 7 > n) return std::nullopt;
            return sized("JPG", be16(d + i + 5), be16(d + i + 3));  // precision, height, width
        }
        i += static_cast<size_t>(len);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(const uint8_t* d, size_t n) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!d) return std::nullopt;
    if (n >= 8 && std::memcmp(d, png, 8) == 0) return pngHeader(d, n);
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return jpegHeader(d, n);
    return std::nullopt;
}

bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error, int maxSide) {
    out = {};
    auto head = readImageHeader(data, size);
    if (!head) {
        error = "not a picture";
        return false;
    }
    if (head->width > maxSide || head->height > maxSide || size > INT_MAX) {
        error = "too large";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // Typed, so bytes that only look like one format never reach another format's decoder.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, head->format) : nullptr;
    if (!loaded) {
        error = "corrupt picture";
        return false;
    }
    // The header said one size; what the decoder made is what counts.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide) {
        error = loaded->w > 0 && loaded->h > 0 ? "too large" : "corrupt picture";
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert picture";
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    size_t row = static_cast<size_t>(rgba->w) * 4;
    out.rgba.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace tvx
