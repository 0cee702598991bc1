// Fuzz target for what the web layer takes from the network before trusting it: the picture decoder
// (headers sniffed, sizes refused, pixels decoded) and the response guard (status and Content-Length
// lines, then body pieces against the limit), plus the address cleaner used for log lines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/sdl/image_decode.h"
#include "runtime/web.h"

namespace {

constexpr size_t kLimit = 1024;

void asPicture(const uint8_t* data, size_t size) {
    tvx::DecodedImage img;
    std::string why;
    // A small side keeps each run fast; the checks are the same at any limit.
    if (!tvx::decodeImage(data, size, img, why, 256)) return;
    if (img.width <= 0 || img.height <= 0 || img.width > 256 || img.height > 256 ||
        img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4)
        std::abort();
}

// Lines up to the first empty one are header lines; what follows is body, in pieces whose sizes the
// bytes themselves choose.
void asResponse(const uint8_t* data, size_t size) {
    std::string_view s(reinterpret_cast<const char*>(data), size);
    tvx::ResponseGuard guard(kLimit);
    while (!s.empty()) {
        size_t nl = s.find('\n');
        std::string_view line = s.substr(0, nl == std::string_view::npos ? s.size() : nl + 1);
        s.remove_prefix(line.size());
        if (!guard.header(line)) return;
        if (line == "\r\n" || line == "\n") break;
    }
    while (!s.empty()) {
        size_t n = std::min(s.size(), 1 + static_cast<size_t>(static_cast<uint8_t>(s[0])) * 8);
        bool kept = guard.data(s.data(), n);
        s.remove_prefix(n);
        if (guard.body().size() > kLimit || kept == (guard.refusal() != nullptr)) std::abort();
        if (!kept) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    asPicture(data, size);
    asResponse(data, size);
    if (size < 4096) tvx::addressForLog(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
