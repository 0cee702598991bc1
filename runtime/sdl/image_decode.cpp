/*
 * Turns PNG or JPEG bytes into tightly packed RGBA rows in two stages. First the header alone is
 * parsed by hand for format and size, and decodeImage refuses on those figures before SDL_image
 * sees the data. Then the decoded surface is measured again, converted if need be, and either
 * copied row by row or averaged down by shrink, as fittedSize decides. The functions share no
 * mutable state; pixels and error text leave through the caller's references.
 */
#include "runtime/sdl/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace tvx {

namespace {

// Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more would run
// into the sign bit.
uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
int be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }
// A side above INT_MAX would turn negative in a plain cast and read as no size; clamped, it stays
// huge and fails the size limits instead.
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

// Walks the segments after the two-byte start marker until a frame header gives the size. The
// caller has already matched that start marker.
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
        // The length counts its own two bytes, so anything smaller is malformed.
        if (len < 2) return std::nullopt;
        // C4, C8 and CC lie in the frame range but are not frame headers, so they are skipped by
        // length like other segments.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // i stands at the length field: precision is at i + 2, height at i + 3 and width at i
            // + 5, so seven bytes must be there.
            if (len < 7 || i + 7 > n) return std::nullopt;
            return sized("JPG", be16(d + i + 5), be16(d + i + 3));  // precision, height, width
        }
        // This may land past the end of the data; the loop then stops and the header counts as cut
        // short.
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

void fittedSize(int w, int h, const PictureLimits& limits, int& outW, int& outH) {
    outW = w;
    outH = h;
    if (limits.fitWidth <= 0 || limits.fitHeight <= 0 || w <= 0 || h <= 0) return;
    // The tighter side decides: 4000 x 3000 in a 1000 x 600 box gives min(0.25, 0.2) = 0.2, so 800
    // x 600.
    double k = std::min(static_cast<double>(limits.fitWidth) / w, static_cast<double>(limits.fitHeight) / h);
    if (k >= 1) return;
    // A very thin picture could round to 0 on its short side, so each side keeps at least one
    // pixel.
    outW = std::max(1, static_cast<int>(std::lround(w * k)));
    outH = std::max(1, static_cast<int>(std::lround(h * k)));
}

namespace {

bool tooLarge(int w, int h, const PictureLimits& limits) {
    // The product is taken in 64 bits, as callers may set limits whose sides multiply past an int.
    // With the defaults 8192 x 2048 just passes and 8192 x 8192 does not.
    return w > limits.maxSide || h > limits.maxSide || int64_t{w} * h > limits.maxPixels;
}

// Each output pixel is the average of the source pixels its box covers, weighted by their alpha so that
// transparent pixels lend no colour to the edge. src is RGBA rows of `pitch` bytes.
void shrink(const uint8_t* src, int pitch, int w, int h, int outW, int outH, std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(outW) * outH * 4, 0);
    std::vector<uint64_t> sum(static_cast<size_t>(outW) * 4);
    std::vector<uint32_t> count(static_cast<size_t>(outW));
    std::vector<int> column(static_cast<size_t>(w));
    // Maps source columns to output columns: 5 onto 2 gives 0, 0, 0, 1, 1. The output must not be
    // larger than the source, or some boxes would get no pixels.
    for (int x = 0; x < w; ++x) column[x] = static_cast<int>(static_cast<int64_t>(x) * outW / w);
    int y0 = 0;
    for (int oy = 0; oy < outH; ++oy) {
        // Each band starts where the last ended and the final one ends at h, so no row is lost or
        // counted twice: 5 rows onto 2 split as 0-1 and 2-4.
        int y1 = static_cast<int>(static_cast<int64_t>(oy + 1) * h / outH);
        std::fill(sum.begin(), sum.end(), 0);
        std::fill(count.begin(), count.end(), 0);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = src + static_cast<size_t>(pitch) * y;
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = row + 4 * x;
                uint64_t* s = &sum[4 * column[x]];
                s[0] += uint64_t{p[0]} * p[3];
                s[1] += uint64_t{p[1]} * p[3];
                s[2] += uint64_t{p[2]} * p[3];
                s[3] += p[3];
                ++count[column[x]];
            }
        }
        uint8_t* o = out.data() + static_cast<size_t>(oy) * outW * 4;
        for (int ox = 0; ox < outW; ++ox) {
            const uint64_t* s = &sum[4 * ox];
            // With no alpha in the box the colour stays at the zeros from assign, which also
            // avoids dividing by zero. One opaque red and one clear pixel give red 255 with alpha
            // 128.
            if (s[3] > 0)
                for (int c = 0; c < 3; ++c) o[4 * ox + c] = static_cast<uint8_t>((s[c] + s[3] / 2) / s[3]);
            uint32_t n = std::max<uint32_t>(1, count[ox]);
            o[4 * ox + 3] = static_cast<uint8_t>((s[3] + n / 2) / n);
        }
        y0 = y1;
    }
}

}  // namespace

bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error,
                 const PictureLimits& limits) {
    // Cleared first, so every failure below leaves an empty picture.
    out = {};
    auto head = readImageHeader(data, size);
    if (!head) {
        error = "not a picture";
        return false;
    }
    // SDL_RWFromConstMem takes its size as an int, hence the second test.
    if (tooLarge(head->width, head->height, limits) || size > INT_MAX) {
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
    if (loaded->w <= 0 || loaded->h <= 0 || tooLarge(loaded->w, loaded->h, limits)) {
        error = loaded->w > 0 && loaded->h > 0 ? "too large" : "corrupt picture";
        SDL_FreeSurface(loaded);
        return false;
    }
    // Already straight RGBA (most PNGs with alpha): no second copy of the whole picture.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed whether or not the conversion worked, so the null case below has nothing to
        // release.
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        error = "cannot convert picture";
        return false;
    }
    fittedSize(rgba->w, rgba->h, limits, out.width, out.height);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    if (out.width != rgba->w || out.height != rgba->h) {
        shrink(pixels, rgba->pitch, rgba->w, rgba->h, out.width, out.height, out.rgba);
    } else {
        // Surface rows may be padded out to the pitch, while the output has no padding, so rows
        // are copied one at a time.
        size_t row = static_cast<size_t>(rgba->w) * 4;
        out.rgba.resize(row * static_cast<size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(out.rgba.data() + row * static_cast<size_t>(y), pixels + static_cast<size_t>(rgba->pitch) * y,
                        row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace tvx
