#include "runtime/file_bytes.h"

#include <fstream>

namespace tvx {

bool readWholeFile(const std::filesystem::path& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(out.data(), size)) {
        out.clear();
        return false;
    }
    // A file that grew while it was read is read as it was; one that shrank fails the read above.
    return true;
}

}  // namespace tvx
