// Opening addresses on the device (browser or store app) under one policy: only web and store
// addresses leave the game, besides the one page the game ships (its terms), and every request is
// visible to testers in the event log.
#pragma once
#include <string>

namespace tvx {

class Runtime;

// The terms page shipped in the assets folder (pages/terms.html) as an absolute, percent-encoded
// file:// address, or "" when the folder holds no such page.
std::string shippedPageAddress(const std::string& assetsDir);

// True for an http://, https:// or market:// address (scheme in any case) with something after the
// scheme, at most 4096 characters of printable ASCII: no spaces, no control characters, no raw bytes.
// A file:// address passes only when it is exactly shippedPage (what shippedPageAddress gave), so no
// other file, of the assets or elsewhere, can be opened.
bool isOpenableLink(const std::string& url, const std::string& shippedPage = "");

// Opens the address with the device when isOpenableLink allows it; a refused one goes to the debug log.
// Every request is recorded as "urls" {"url", "opened"}. Returns whether the device opened it.
bool openLink(Runtime& rt, const std::string& url, const std::string& shippedPage = "");

}  // namespace tvx
