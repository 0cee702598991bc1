/*
 * Keeps a picture's size and its shared pixel buffer in step: both are replaced together, an empty
 * bitmap has no buffer and measures 0 x 0, and the version rises with each change.
 */
#include "runtime/bitmap.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tvx {

std::shared_ptr<Bitmap> Bitmap::create(int width, int height, Pixels rgba) {
    auto b = create();
    b->setPixels(width, height, std::move(rgba));
    return b;
}

void Bitmap::setPixels(int width, int height, Pixels rgba) {
    if (width < 0 || height < 0) throw std::invalid_argument("bitmap size is negative");
    size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;  // cannot overflow
    if ((rgba ? rgba->size() : 0) != expected) throw std::invalid_argument("bitmap pixels do not match its size");
    // A single zero side empties the bitmap: 0 x 5 is stored as 0 x 0.
    if (expected == 0) {
        width_ = height_ = 0;
        pixels_.reset();
    } else {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
    }
    ++version_;
}

void Bitmap::clear() {
    // Clearing an empty bitmap leaves the version alone, so no texture is renewed for nothing.
    if (!pixels_ && width_ == 0) return;
    width_ = height_ = 0;
    pixels_.reset();
    ++version_;
}

bool Bitmap::ownBounds(Rect& out) const {
    if (!pixels_) return false;
    out = {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    return true;
}

void Bitmap::describeFields(nlohmann::json& out) const {
    DisplayObject::describeFields(out);
    out["width"] = width_;
    out["height"] = height_;
}

}  // namespace tvx
