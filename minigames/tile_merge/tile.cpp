#include "minigames/tile_merge/tile.h"

Tile::Tile(const tvx::SymbolDef* def, tvx::Library* lib) : tvx::Clip(def, lib) {
    // The frame is the tile's value: the board moves it on, never the timeline.
    stop();
}
