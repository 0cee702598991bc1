// Fuzz target for the scan of an SVG picture at layout load: any text either gives a drawable size (finite,
// above 0, at most the largest side allowed) or an ArtProblem that names the file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/layout_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        tvx::layout::SvgHeader h = tvx::layout::scanSvg("art/f.svg", text);
        for (double side : {h.width, h.height})
            if (!std::isfinite(side) || !(side > 0) || side > tvx::layout::kMaxArtSide) std::abort();
        // Every placeholder is a name that a template value can be given under.
        for (const std::string& name : h.placeholders)
            if (name.empty() || text.find("{{" + name + "}}") == std::string::npos) std::abort();
    } catch (const tvx::layout::ArtProblem& e) {
        if (std::string(e.what()).rfind("art/f.svg", 0) != 0) std::abort();
    }
    return 0;
}
