// Which backend a run gets in a browser: always the page's. Built instead of runtime/sdl/host_choice.cpp
// there, where no headless run or second window exists.
#include "runtime/web/web_backend.h"

namespace tvx {

std::unique_ptr<Host> Host::create(const Options& options) { return std::make_unique<WebBackend>(options); }

}  // namespace tvx
