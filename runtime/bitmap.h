// A display object showing decoded pixels (a downloaded picture): straight RGBA, rows top to bottom,
// its top-left corner at the origin and one design pixel per pixel. The buffer may be shared.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display_object.h"

namespace tvx {

class Bitmap : public DisplayObject {
public:
    using Pixels = std::shared_ptr<const std::vector<uint8_t>>;

    // Empty until pixels are set. With pixels, throws std::invalid_argument unless the buffer holds
    // exactly width * height * 4 bytes.
    static std::shared_ptr<Bitmap> create() { return std::shared_ptr<Bitmap>(new Bitmap()); }
    static std::shared_ptr<Bitmap> create(int width, int height, Pixels rgba);

    void setPixels(int width, int height, Pixels rgba);
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    // width() * height() * 4 bytes; nullptr when empty.
    const uint8_t* pixels() const { return pixels_ && !pixels_->empty() ? pixels_->data() : nullptr; }
    const Pixels& buffer() const { return pixels_; }
    // Grows whenever the pixels change, so a cached texture knows it is stale.
    unsigned version() const { return version_; }

    bool ownBounds(Rect& out) const override;
    void describeFields(nlohmann::json& out) const override;

protected:
    Bitmap() = default;

private:
    int width_ = 0, height_ = 0;
    Pixels pixels_;
    unsigned version_ = 1;
};

}  // namespace tvx
