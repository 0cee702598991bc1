// Where rasters go on one square atlas page: rows ("shelves") of rectangles, each shelf as tall as the
// tallest raster it was opened for (a taller one may stand across neighbouring shelves on a full page). Rectangles are given back when their raster leaves, so a page is
// filled again by the next screen's art instead of a new page being made beside it.
#pragma once
#include <optional>
#include <vector>

namespace tvx {

class AtlasShelves {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

    explicit AtlasShelves(int side);

    // A free box of w x h, or nullopt when the page has no room for it.
    std::optional<Box> place(int w, int h);
    // Gives back a box place() returned; its room can be placed again at once.
    void release(const Box& b);

    int side() const { return side_; }
    long usedArea() const { return used_; }
    bool empty() const { return used_ == 0; }

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y, h;
        std::vector<Span> free;  // sorted by x, never touching (neighbours are merged)
        int width() const;       // free pixels in a row
    };
    // A shelf with no raster left melts into an empty neighbour, or into the free room at the top.
    void mergeEmpty(size_t i);
    std::optional<Box> placeAcross(int w, int h);
    // Marks [x, x + w) of the shelf taken; it lies within one of its free spans.
    static void take(Shelf& shelf, int x, int w);
    // Gives back the box's columns in one shelf it stands in.
    void giveBack(size_t shelf, const Box& b);
    // A shelf opened at the top, and one removed: their lists of free spans are kept for the next shelves, so
    // that a page filled and emptied again and again (rasters placed and given back) takes no heap memory.
    void openShelf(int h);
    void removeShelf(size_t i);

    int side_;
    long used_ = 0;
    int top_ = 0;                 // rows below are free for new shelves
    std::vector<Shelf> shelves_;  // sorted by y, covering [0, top_) without gaps
    std::vector<std::vector<Span>> spare_;  // free-span lists of shelves removed, emptied, their room kept
};

}  // namespace tvx
