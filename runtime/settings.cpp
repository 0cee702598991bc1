/*
 * Looks up deployment settings by name, the environment taking precedence over a table of built-in
 * defaults. setting() takes the raw value and, for the settings that name a server, passes on only
 * an address that isServerAddress accepts. refusedServerSettings applies the same test to produce
 * lines for a log, so the two must change together. Apart from the list of names, nothing is kept
 * between calls.
 */
#include "runtime/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tovanix_settings_defaults.h"

namespace tvx {
namespace {

struct Default {
    const char* name;
    const char* value;
};

constexpr Default kDefaults[] = {
#define TVX_SETTING_ROW(NAME, VALUE) {#NAME, VALUE},
    TOVANIX_SETTINGS_DEFAULTS(TVX_SETTING_ROW)
#undef TVX_SETTING_ROW
};

// Settings that name a server the game talks to, or sends a child's tap to.
constexpr const char* kServerSettings[] = {"PROMOHOST", "SITEHOST"};

bool isServerSetting(const char* name) {
    return std::any_of(std::begin(kServerSettings), std::end(kServerSettings),
                       [&](const char* s) { return std::strcmp(s, name) == 0; });
}

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The host part must end the address or be followed by a port or a path: "http://127.0.0.1@elsewhere" or
// "http://localhost.elsewhere" are other servers.
bool isLoopbackHttp(const std::string& s) {
    for (const char* base : {"http://127.0.0.1", "http://localhost"}) {
        if (!startsWithNoCase(s, base)) continue;
        size_t at = std::strlen(base);
        if (at < s.size() && s[at] == ':') {
            size_t digits = at + 1;
            while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
            if (digits == at + 1 || digits - at - 1 > 5) return false;
            at = digits;
        }
        return at == s.size() || s[at] == '/';
    }
    return false;
}

bool loopbackHttpAllowed() {
    const char* env = std::getenv("TOVANIX_ALLOW_HTTP_LOOPBACK");
    return env && std::strcmp(env, "1") == 0;
}

std::string rawSetting(const Default& d) {
    // Read each time, never cached: the environment is the deployment's to change between runs, and tests
    // change it within one.
    const char* env = std::getenv((std::string("TOVANIX_") + d.name).c_str());
    // A variable that is set but empty still wins over the default, so a deployment can blank a
    // setting.
    return env ? env : d.value;
}

}  // namespace

bool isServerAddress(const std::string& value, bool loopbackHttp) {
    if (value.size() > 2048) return false;
    // Spaces, control characters and non-ASCII bytes are refused; the unsigned type keeps bytes
    // above 127 from comparing as negative.
    if (!std::all_of(value.begin(), value.end(), [](unsigned char c) { return c > ' ' && c <= '~'; })) return false;
    if (startsWithNoCase(value, "https://")) return value.size() > 8;
    return loopbackHttp && isLoopbackHttp(value);
}

std::string setting(const char* name) {
    // A null name skips the search and ends in the throw, as an unknown one does.
    if (name)
        for (const Default& d : kDefaults) {
            if (std::strcmp(d.name, name) != 0) continue;
            std::string value = rawSetting(d);
            // A refused address reads as empty and does not fall back to the default.
            if (isServerSetting(name) && !value.empty() && !isServerAddress(value, loopbackHttpAllowed())) return "";
            return value;
        }
    throw std::logic_error(std::string("unknown deployment setting: ") + (name ? name : "(null)"));
}

const std::vector<std::string>& settingNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Default& d : kDefaults) out.push_back(d.name);
        return out;
    }();
    return names;
}

std::vector<std::string> refusedServerSettings() {
    std::vector<std::string> lines;
    for (const Default& d : kDefaults) {
        if (!isServerSetting(d.name)) continue;
        std::string value = rawSetting(d);
        // Empty means no server was configured, which is not reported.
        if (value.empty() || isServerAddress(value, loopbackHttpAllowed())) continue;
        lines.push_back(std::string("setting ") + d.name +
                        " is not an https address; it is ignored and no server is used");
    }
    return lines;
}

}  // namespace tvx
