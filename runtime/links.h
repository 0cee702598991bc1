// Opening addresses on the device (browser or store app) under one policy: only web and store
// addresses leave the game, and every request is visible to testers in the event log.
#pragma once
#include <string>

namespace tvx {

class Runtime;

// True for an http://, https:// or market:// address (scheme in any case) with something after the
// scheme, at most 4096 characters of printable ASCII: no spaces, no control characters, no raw bytes.
bool isOpenableLink(const std::string& url);

// Opens the address with the device when isOpenableLink allows it; a refused one goes to the debug log.
// Every request is recorded as "urls" {"url", "opened"}. Returns whether the device opened it.
bool openLink(Runtime& rt, const std::string& url);

}  // namespace tvx
