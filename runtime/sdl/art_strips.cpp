#include "runtime/sdl/art_strips.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tvx::strips {
namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Past the XML declaration, comments and a doctype before the root element; npos when one is unclosed.
size_t rootStart(const std::string& s) {
    size_t at = 0;
    for (;;) {
        while (at < s.size() && space(s[at])) ++at;
        // The "<!--" test must come before "<!", or a '>' inside a comment would end it early. At
        // the end of the text all three comparisons fail and s.size() is returned.
        if (s.compare(at, 2, "<?") == 0) at = s.find("?>", at);
        else if (s.compare(at, 4, "<!--") == 0) at = s.find("-->", at);
        else if (s.compare(at, 2, "<!") == 0) at = s.find('>', at);
        else return at;
        // Without this test the npos would wrap to 0 on the next line and the scan would start
        // again for ever.
        if (at == std::string::npos) return at;
        at = s.find('>', at) + 1;
    }
}

// A decimal number at p, as from_chars reads it (no sign but '-', no spaces, no hex, inf or nan): where
// it ends, or nullptr. The web's C++ library has no floating-point from_chars; strtod reads the same
// digits alike while LC_NUMERIC stays "C", which the game never changes.
const char* readNumber(const char* p, const char* end, double& out) {
    char buf[64];
    size_t n = 0;
    while (p + n < end && n < sizeof buf - 1 &&
           (std::isdigit(static_cast<unsigned char>(p[n])) || std::strchr(".eE+-", p[n]) != nullptr))
        ++n;
    if (n == 0 || p[0] == '+') return nullptr;
    std::memcpy(buf, p, n);
    buf[n] = '\0';
    char* stop = nullptr;
    out = std::strtod(buf, &stop);
    return stop == buf ? nullptr : p + (stop - buf);
}

// A plain number of pixels ("800", "800px"); false for anything else.
bool pixels(const std::string& v, double& out) {
    const char* end = v.data() + v.size();
    const char* p = readNumber(v.data(), end, out);
    if (!p || !(out > 0) || !std::isfinite(out)) return false;
    std::string unit(p, end);
    return unit.empty() || unit == "px";
}

bool sameLength(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

// "0 0 W H", with spaces or commas between.
bool wholeBox(std::string v, double w, double h) {
    std::replace(v.begin(), v.end(), ',', ' ');
    std::vector<double> n;
    const char* p = v.data();
    const char* end = p + v.size();
    while (p < end) {
        while (p < end && space(*p)) ++p;
        if (p == end) break;
        double d = 0;
        const char* next = readNumber(p, end, d);
        if (!next) return false;
        n.push_back(d);
        p = next;
    }
    return n.size() == 4 && n[0] == 0 && n[1] == 0 && sameLength(n[2], w) && sameLength(n[3], h);
}

std::string number(double d) {
    // The shortest text that reads back as the same number.
    char buf[32];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return std::isfinite(d) ? std::string(buf) : "0";
}

}  // namespace

bool readRoot(const std::string& svg, Root& out) {
    if (svg.find('%') != std::string::npos) return false;
    size_t at = rootStart(svg);
    if (at == std::string::npos || svg.compare(at, 4, "<svg") != 0 || at + 4 >= svg.size() ||
        !(space(svg[at + 4]) || svg[at + 4] == '>'))
        return false;
    at += 4;
    std::string width, height, viewBox, others;
    bool haveW = false, haveH = false;
    for (;;) {
        while (at < svg.size() && space(svg[at])) ++at;
        if (at >= svg.size()) return false;
        if (svg[at] == '>') break;
        size_t nameEnd = at;
        while (nameEnd < svg.size() && svg[nameEnd] != '=' && !space(svg[nameEnd]) && svg[nameEnd] != '>' &&
               svg[nameEnd] != '/')
            ++nameEnd;
        std::string name = svg.substr(at, nameEnd - at);
        size_t eq = nameEnd;
        while (eq < svg.size() && space(svg[eq])) ++eq;
        if (name.empty() || eq >= svg.size() || svg[eq] != '=') return false;  // "/>" or a broken tag
        size_t q = eq + 1;
        while (q < svg.size() && space(svg[q])) ++q;
        if (q >= svg.size() || (svg[q] != '"' && svg[q] != '\'')) return false;
        // Looking for the same quote character lets a value hold '>' or the other quote without
        // ending the tag.
        size_t close = svg.find(svg[q], q + 1);
        if (close == std::string::npos) return false;
        std::string value = svg.substr(q + 1, close - q - 1);
        if (name == "width") {
            width = value;
            haveW = true;
        } else if (name == "height") {
            height = value;
            haveH = true;
        } else if (name == "viewBox") {
            viewBox = value;
        } else {
            // Copied with name and quotes, so namespace declarations the body relies on survive in
            // each strip.
            others += " " + svg.substr(at, close + 1 - at);
        }
        at = close + 1;
    }
    double w = 0, h = 0;
    if (!haveW || !haveH || !pixels(width, w) || !pixels(height, h)) return false;
    if (!viewBox.empty() && !wholeBox(viewBox, w, h)) return false;
    if (svg.find("<svg", at) != std::string::npos) return false;
    out.width = w;
    out.height = h;
    out.tagEnd = at + 1;
    out.attributes = std::move(others);
    return true;
}

// For example 400 x 200 asked at 1000 x 600 gives min(2.5, 3) = 2.5 and a raster of 1000 x 500.
// The design sides must be above zero.
Fit fit(double width, double height, int w, int h) {
    auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    Fit f;
    f.scale = std::min(static_cast<float>(w) / fw, static_cast<float>(h) / fh);
    f.w = static_cast<int>(std::ceil(fw * f.scale));
    f.h = static_cast<int>(std::ceil(fh * f.scale));
    return f;
}

std::string strip(const std::string& svg, const Root& root, float scale, int row, int rows) {
    // One design unit stays one unit (width and box agree), so the rasteriser's own fit scales the strip by
    // `scale` as it does the whole, and the box's top moves the strip's first row to the raster's top.
    double top = row / static_cast<double>(scale), tall = rows / static_cast<double>(scale);
    // At scale 2.5, rows 250 to 499 of a picture 400 wide give top = 100 and tall = 100, so the
    // box is "0 100 400 100"; asked at 1000 x 250 it fits at 2.5 again.
    std::string w = number(root.width);
    std::string out = "<svg" + root.attributes + " width=\"" + w + "\" height=\"" + number(tall) + "\" viewBox=\"0 " +
                      number(top) + " " + w + " " + number(tall) + "\">";
    out.append(svg, root.tagEnd, std::string::npos);
    return out;
}

int stripCount(int w, int h, unsigned threads) {
    constexpr long kMinPixels = 512L * 512, kPixelsPerStrip = 128L * 1024;
    constexpr int kMinRows = 64, kMaxStrips = 16;
    long area = static_cast<long>(w) * h;
    if (threads < 2 || area < kMinPixels) return 1;
    // For 1920 x 1080 on 8 threads the area allows 15 and the height 16, so the threads decide: 8.
    // A raster under 64 rows gives 0 here, which the next line lifts to 1.
    long n = std::min<long>({static_cast<long>(threads), area / kPixelsPerStrip, h / kMinRows, kMaxStrips});
    return static_cast<int>(std::max(1L, n));
}

}  // namespace tvx::strips
