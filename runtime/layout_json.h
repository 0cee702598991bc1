// Reading one layout file's text as JSON for the layout loader, refusing a key given twice in one object
// (the usual parsers keep the last of the two, which would drop a symbol without a word).
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace tvx::layout {

// Throws LayoutError "<file>: not valid JSON: ..." or "<file>: key "k" appears twice in one object".
nlohmann::json parseJson(const std::string& file, const std::string& body);

}  // namespace tvx::layout
