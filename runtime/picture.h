// Leaf display objects: a vector picture and a text field.
#pragma once
#include <memory>
#include <string>

#include "runtime/display_object.h"
#include "runtime/symbol.h"

namespace tvx {

// Draws one ArtDef, its registration point at the object's origin.
class Picture : public DisplayObject {
public:
    static std::shared_ptr<Picture> create(const ArtDef* art) {
        auto p = std::shared_ptr<Picture>(new Picture());
        p->art = art;
        return p;
    }
    const ArtDef* art = nullptr;
    bool ownBounds(Rect& out) const override;

protected:
    Picture() = default;
};

class TextField : public DisplayObject {
public:
    static std::shared_ptr<TextField> create(const TextStyle& style, std::string text = "") {
        auto t = std::shared_ptr<TextField>(new TextField());
        t->style_ = style;
        t->text_ = std::move(text);
        return t;
    }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& s);
    // Grows whenever text or style change, so a cached rendering knows it is stale.
    unsigned version() const { return version_; }
    bool ownBounds(Rect& out) const override;
    void describeFields(nlohmann::json& out) const override;

protected:
    TextField() = default;

private:
    TextStyle style_;
    std::string text_;
    unsigned version_ = 1;
};

}  // namespace tvx
