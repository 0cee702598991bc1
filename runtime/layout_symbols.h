// Reading one layout file's art table and symbols, with the checks that name file, symbol and fault;
// what the layout loader runs on each file (the whole layout's checks are the loader's).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/layout_art.h"
#include "runtime/symbol.h"

namespace tvx::layout {

// Where a fault lies, so that a message reads like
//   layout/props.json: symbol "Coins": layer "coin" keyframe at frame 17 is past the symbol's 16 frames
struct Where {
    std::string file, symbol, art, layer;
    int frame = 0;     // the keyframe's frame once it is known
    int keyIndex = 0;  // its place in the layer (from 1) before that
};

// Throws LayoutError with the place in front of `what`.
[[noreturn]] void fail(const Where& w, const std::string& what);
const nlohmann::json* find(const nlohmann::json& o, const char* key);
void requireObject(const Where& w, const nlohmann::json& v, const std::string& what);
// Unknown fields are refused: a misspelt "rotaton" must not pass silently.
void allowOnly(const Where& w, const nlohmann::json& o, std::initializer_list<std::string_view> keys,
               const std::string& in);

// One entry of a file's "symbols" (w names the file and the symbol); its pictures come from `art`.
SymbolDef readSymbol(Where w, const nlohmann::json& o, ArtReader& art);
// A file's "art" table into the catalogue.
void readArtTable(Where w, const nlohmann::json& table, ArtCatalog& art);

}  // namespace tvx::layout
