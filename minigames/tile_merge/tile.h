// One tile of the tile-merge board: frame f (1 .. 12) shows the value 2^f. It remembers whether it may
// still take a merge in the move under way.
#pragma once
#include <optional>

#include "runtime/clip.h"
#include "runtime/scheduler.h"

class Tile : public tvx::Clip {
public:
    static constexpr int kTopFrame = 12;

    Tile(const tvx::SymbolDef* def, tvx::Library* lib);

    // Unset for a tile just made, false while another tile slides into it, true once its merge or pop
    // has finished. Unset counts as available.
    std::optional<bool> available;
    bool isAvailable() const { return available.value_or(true); }

    // Its pop under way, if any: a tile popped again drops the earlier one.
    tvx::Handle popping;

    // 2^frame.
    int value() const { return 1 << currentFrame(); }
};
