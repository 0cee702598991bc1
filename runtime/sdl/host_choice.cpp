// Which backend a run gets. Kept apart from host.cpp: it knows every backend, and the backends know host.h.
#include "runtime/headless/headless_backend.h"
#include "runtime/sdl/host.h"
#include "runtime/sdl/window_backend.h"

namespace tvx {

std::unique_ptr<Host> Host::create(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessBackend>(options);
    return std::make_unique<WindowBackend>(options);
}

}  // namespace tvx
