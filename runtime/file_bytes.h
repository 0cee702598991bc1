// A whole file read into memory in one read of its size: copying through a stream buffer character by
// character costs the layout's start-up dearly where every call is slower (the browser build).
#pragma once
#include <filesystem>
#include <string>

namespace tvx {

// False when the file cannot be opened or read whole; out is then left empty.
bool readWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace tvx
