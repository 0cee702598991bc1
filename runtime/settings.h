// Deployment settings (account identifiers, server hosts): compiled-in defaults from the build, each
// overridable at run time by the environment variable TOVANIX_<NAME>.
#pragma once
#include <string>
#include <vector>

namespace tvx {

// The value of one of ANALYTICSID, PUSHAPPID, PUSHSENDERID, PACKAGEID, PROMOHOST, SITEHOST, ID, BANNERAD,
// INTERSTITIALAD, STOREPAGE. An override that is set but empty counts (an empty PROMOHOST means no promotion server).
// Any other name is a mistake in the program and throws std::logic_error.
std::string setting(const char* name);

// The names setting() knows, in the build's order.
const std::vector<std::string>& settingNames();

}  // namespace tvx
