// Start-up loading of the layout: assets/layout/*.json and the SVG art they use, into a Library.
// The file format is described in assets/README.md.
#pragma once
#include <string>

#include "runtime/library.h"

namespace tvx {

// Reads every assetsDir/layout/*.json in name order and the art under assetsDir/art/ that they use.
// A bad layout throws LayoutError naming the file, the symbol and the fault; the library is only
// filled once everything has been read and checked, so a failed load leaves it as it was.
void loadLayout(const std::string& assetsDir, Library& lib);

}  // namespace tvx
