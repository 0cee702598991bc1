// What the game tells the renderer about art before it is drawn: the pictures of the screens that come
// next (rasterised on the renderer's workers while the current screen plays), those the current screen
// shows later, and how much memory the rasters may hold. The renderer takes the upcoming pictures between frames.
#pragma once
#include <cstddef>
#include <vector>

namespace tvx {

struct ArtDef;

struct ArtPlan {
    struct Use {
        const ArtDef* art;
        double scale;  // the largest world scale it will be drawn at (design to device pixels)
    };
    std::vector<Use> upcoming;
    // Every picture the screen shown can show later (a blink, an occupant coming up), set as it opens:
    // rasterised behind the upcoming screens' art and counted as drawn when planned, so that what other
    // screens drew longer ago goes first and none of it is made in a frame of play. Not pinned: the budget
    // holds whatever the plan asks.
    std::vector<Use> shown;
    // Bytes of textures the rasters may hold (--art-budget); 0: the renderer's default for the device size.
    size_t budgetBytes = 0;
};

}  // namespace tvx
