#include "runtime/links.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "runtime/runtime.h"

namespace tvx {
namespace {

constexpr size_t kMaxLink = 4096;
constexpr const char* kShippedPage = "pages/terms.html";

bool printableAscii(const std::string& url) {
    return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > ' ' && c <= '~'; });
}

// A path as the path part of a file:// address: everything but unreserved characters and '/' escaped,
// so a folder name with spaces or non-ASCII letters still gives one printable address.
std::string percentEncoded(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A refused address may hold anything, even bytes that are not text: logs get a printable, bounded copy.
std::string printable(const std::string& url) {
    std::string shown = url.substr(0, kMaxLink);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
    if (url.size() > kMaxLink) shown += "...";
    return shown;
}

}  // namespace

std::string shippedPageAddress(const std::string& assetsDir) {
    if (assetsDir.empty()) return "";
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path page = fs::weakly_canonical(fs::absolute(fs::path(assetsDir) / kShippedPage, ec), ec);
    if (ec || !fs::is_regular_file(page, ec)) return "";
    return "file://" + percentEncoded(page.generic_string());
}

bool isOpenableLink(const std::string& url, const std::string& shippedPage) {
    if (url.size() > kMaxLink) return false;
    if (!shippedPage.empty() && url == shippedPage)
        return url.starts_with("file:///") && url.size() > 8 && printableAscii(url);
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t rest = 0;
    for (const char* scheme : {"http://", "https://", "market://"})
        if (lower.starts_with(scheme)) rest = std::char_traits<char>::length(scheme);
    if (rest == 0 || rest == url.size()) return false;
    // Addresses are percent-encoded ASCII; a space or control character could split or disguise the
    // address on its way to the browser.
    return printableAscii(url);
}

bool openLink(Runtime& rt, const std::string& url, const std::string& shippedPage) {
    bool allowed = isOpenableLink(url, shippedPage);
    bool opened = allowed && rt.device.openURL(url);
    std::string shown = printable(url);
    rt.log.record("urls", {{"url", shown}, {"opened", opened}}, rt.scheduler.now());
    if (!allowed) rt.debug("refused to open an address that is not web or store: " + shown);
    return opened;
}

}  // namespace tvx
