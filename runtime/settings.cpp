#include "runtime/settings.h"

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

}  // namespace

std::string setting(const char* name) {
    if (name)
        for (const Default& d : kDefaults) {
            if (std::strcmp(d.name, name) != 0) continue;
            // Read each time, never cached: the environment is the deployment's to change between runs,
            // and tests change it within one.
            const char* env = std::getenv((std::string("TOVANIX_") + name).c_str());
            return env ? env : d.value;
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

}  // namespace tvx
