// The display list: objects with a transform, containers with ordered children, bounds and hit tests.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/event.h"
#include "runtime/geometry.h"

namespace tvx {

class Container;
class Stage;
class Clip;
struct ScopeToken;

class DisplayObject : public EventTarget, public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    // A modal object, while it is shown (visible, on the stage, with a visible part), is the only place
    // the pointer reaches, and the time of all that is drawn below it stands still (stage.cpp): a popup
    // or an overlay game over a screen.
    bool modal = false;

    Container* parent() const { return parent_; }
    // The stage this object is on, or nullptr when it or an ancestor is not attached.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    // Visible together with every ancestor.
    bool shownOnStage() const;
    void removeFromParent();

    Matrix localMatrix() const { return Matrix::compose(x, y, scaleX, scaleY, rotation); }
    // Maps this object's coordinates to the stage's (or to the root's when off stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

    // Bounds of this object and everything inside it, visibility ignored, in the coordinates of `space`
    // (nullptr = stage/root). An object with no content has an empty rectangle at its origin.
    Rect getBounds(const DisplayObject* space = nullptr) const;
    // Axis-aligned boxes in stage coordinates overlap (touching counts).
    bool hitTestObject(const DisplayObject& other) const;

    // Content of this object alone, in its own coordinates; false when it draws nothing.
    virtual bool ownBounds(Rect& out) const;
    // Topmost object under the stage point that takes the pointer, honouring visible, mouseEnabled and
    // mouseChildren; nullptr when none.
    virtual DisplayObject* hitTest(Point stagePoint);

    // Named values that automation reports for the object bound to a path (screens add theirs).
    virtual void describeFields(nlohmann::json& out) const;

    virtual Container* asContainer() { return nullptr; }
    virtual Clip* asClip() { return nullptr; }
    // The scope of the work (tweens, delayed calls, per-frame listeners) that belongs to this object, when
    // it owns one (a screen does); it is held while the object lies below a modal one.
    virtual std::shared_ptr<ScopeToken> timeToken() const { return nullptr; }

    // Scratch slot for the renderer's cached texture of this object; runtime code never reads it.
    std::shared_ptr<void> renderCache;

protected:
    DisplayObject() = default;

private:
    friend class Container;
    Container* parent_ = nullptr;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

class Container : public DisplayObject {
public:
    static std::shared_ptr<Container> create() { return std::shared_ptr<Container>(new Container()); }
    // Children that outlive their container (someone else still holds them) are left without a parent.
    ~Container() override;

    bool mouseChildren = true;
    // When set, children show and take the pointer only inside this rectangle of the container's own
    // coordinates (axis-aligned on the stage: a clipped container is not turned). Bounds ignore it.
    std::optional<Rect> clipRect;

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* getChildAt(int i) const;
    DisplayObject* getChildByName(const std::string& n) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    bool contains(const DisplayObject* o) const;          // self or a descendant

    // Adding a child that already has a parent moves it. Returns the child.
    DisplayObject* addChild(DisplayPtr child);
    DisplayObject* addChildAt(DisplayPtr child, int index);
    DisplayPtr removeChild(DisplayObject* child);
    DisplayPtr removeChildAt(int index);
    void setChildIndex(DisplayObject* child, int index);
    const std::vector<DisplayPtr>& children() const { return children_; }
    // Room for n children: adding children up to that many takes no heap memory.
    void reserveChildren(size_t n) { children_.reserve(n); }

    // Finds a descendant by a path of names joined by '/', "#N" selecting a child by index.
    DisplayObject* find(const std::string& path) const;

    bool ownBounds(Rect& out) const override {
        (void)out;
        return false;
    }
    DisplayObject* hitTest(Point stagePoint) override;
    Container* asContainer() override { return this; }

protected:
    Container() = default;
    // Hook for clips: a child leaving, for any reason (timeline or code).
    virtual void childRemoved(DisplayObject* child) { (void)child; }

private:
    std::vector<DisplayPtr> children_;
};

// Casts a found child to the expected class; nullptr on mismatch.
template <class T>
T* childAs(const Container* c, const std::string& name) {
    return c ? dynamic_cast<T*>(c->getChildByName(name)) : nullptr;
}

}  // namespace tvx
