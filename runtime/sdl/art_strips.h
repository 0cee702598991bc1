// Rasterising a big picture in horizontal strips on several threads: each strip is the same SVG document
// with its root's viewBox narrowed to the strip's rows, so the rasteriser fills only those rows. A
// full-screen background then takes a few milliseconds instead of tens. Used by ArtCache.
#pragma once
#include <string>

namespace tvx::strips {

// The root <svg> of a document that can be cut into strips: width and height in plain pixels with a
// viewBox of "0 0 width height" (or none), no percentage anywhere (it would be taken of the narrowed box)
// and no second <svg>. Anything else is rasterised whole.
struct Root {
    double width = 0, height = 0;
    size_t tagEnd = 0;       // the root start tag is svg[0 .. tagEnd), its '>' included
    std::string attributes;  // the root's attributes but width, height and viewBox, as written
};
bool readRoot(const std::string& svg, Root& out);

// The raster the rasteriser makes of a w x h request for a picture of this design size: it keeps the
// aspect ratio, scaling by the smaller ratio, in float arithmetic as it does.
struct Fit {
    float scale = 1;
    int w = 0, h = 0;
};
Fit fit(double width, double height, int w, int h);

// A document whose raster, asked at fit.w x rows, is rows [row, row + rows) of the whole picture's raster
// at `scale` (the shapes' anti-aliased edges may differ by a few levels).
std::string strip(const std::string& svg, const Root& root, float scale, int row, int rows);

// How many strips a raster of w x h pixels is worth on this many threads; 1 rasterises it whole.
int stripCount(int w, int h, unsigned threads);

}  // namespace tvx::strips
