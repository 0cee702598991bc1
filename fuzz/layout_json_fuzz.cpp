// Fuzz target for the layout files' JSON reader: any text either reads or fails with a LayoutError naming
// the file, and what reads writes out and reads back the same, duplicate keys and all refused alike.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/layout_json.h"
#include "runtime/layout_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    try {
        doc = tvx::layout::parseJson("layout/f.json", body);
    } catch (const tvx::LayoutError& e) {
        if (std::string(e.what()).rfind("layout/f.json: ", 0) != 0) std::abort();
        return 0;
    }
    // Written out, a document has no key twice, so it must read back whole.
    const std::string again = doc.dump();
    if (tvx::layout::parseJson("layout/f.json", again) != doc) std::abort();
    return 0;
}
