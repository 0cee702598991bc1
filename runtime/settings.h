// Deployment settings (account identifiers, server hosts): compiled-in defaults from the build, each
// overridable at run time by the environment variable TOVANIX_<NAME>.
#pragma once
#include <string>
#include <vector>

namespace tvx {

// The value of one of ANALYTICSID, PUSHAPPID, PUSHSENDERID, PACKAGEID, PROMOHOST, SITEHOST, ID, BANNERAD,
// INTERSTITIALAD, STOREPAGE. An override that is set but empty counts (an empty PROMOHOST means no promotion server).
// A server setting (PROMOHOST, SITEHOST) that is not an https address reads as empty, so nothing is ever
// fetched from or opened on a server over plain http; TOVANIX_ALLOW_HTTP_LOOPBACK=1 lets http://127.0.0.1 and
// http://localhost (any port) through, for tests that run a server of their own.
// Any other name is a mistake in the program and throws std::logic_error.
std::string setting(const char* name);

// The names setting() knows, in the build's order.
const std::vector<std::string>& settingNames();

// One line for each server setting that is set but refused (its value left out: it may carry credentials),
// for the program to print at start.
std::vector<std::string> refusedServerSettings();

// True for https://<something> of printable ASCII without spaces; with loopbackHttp also for http:// to
// 127.0.0.1 or localhost, optionally with a port, followed by nothing or a path.
bool isServerAddress(const std::string& value, bool loopbackHttp);

}  // namespace tvx
