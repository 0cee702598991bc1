#include "runtime/links.h"

#include <algorithm>
#include <cctype>

#include "runtime/runtime.h"

namespace tvx {
namespace {

constexpr size_t kMaxLink = 4096;

// A refused address may hold anything, even bytes that are not text: logs get a printable, bounded copy.
std::string printable(const std::string& url) {
    std::string shown = url.substr(0, kMaxLink);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
    if (url.size() > kMaxLink) shown += "...";
    return shown;
}

}  // namespace

bool isOpenableLink(const std::string& url) {
    if (url.size() > kMaxLink) return false;
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t rest = 0;
    for (const char* scheme : {"http://", "https://", "market://"})
        if (lower.starts_with(scheme)) rest = std::char_traits<char>::length(scheme);
    if (rest == 0 || rest == url.size()) return false;
    // Addresses are percent-encoded ASCII; a space or control character could split or disguise the
    // address on its way to the browser.
    return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > ' ' && c <= '~'; });
}

bool openLink(Runtime& rt, const std::string& url) {
    bool allowed = isOpenableLink(url);
    bool opened = allowed && rt.device.openURL(url);
    std::string shown = printable(url);
    rt.log.record("urls", {{"url", shown}, {"opened", opened}}, rt.scheduler.now());
    if (!allowed) rt.debug("refused to open an address that is not web or store: " + shown);
    return opened;
}

}  // namespace tvx
