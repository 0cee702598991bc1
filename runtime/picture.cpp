/*
 * Gives both leaf objects their local bounds and counts the changes to a text field.
 */
#include "runtime/picture.h"

#include <nlohmann/json.hpp>

namespace tvx {

bool Picture::ownBounds(Rect& out) const {
    if (!art) return false;
    // The top left lies at minus the registration offset: originX 10 with width 40 spans -10 to
    // 30.
    out = {-art->originX, -art->originY, art->width, art->height};
    return true;
}

void TextField::setText(std::string t) {
    // Setting equal text keeps the version, so a cached rendering stays valid.
    if (t == text_) return;
    text_ = std::move(t);
    ++version_;
}

void TextField::setStyle(const TextStyle& s) {
    style_ = s;
    ++version_;
}

bool TextField::ownBounds(Rect& out) const {
    out = {0, 0, style_.width, style_.height};
    return true;
}

void TextField::describeFields(nlohmann::json& out) const {
    DisplayObject::describeFields(out);
    out["text"] = text_;
}

}  // namespace tvx
