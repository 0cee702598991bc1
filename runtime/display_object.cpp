/*
 * Keeps the tree of display objects and answers questions about it: who holds whom, where a point
 * or box lands, and which object the pointer hits. Containers own their children through shared
 * pointers, while a child points back at its parent with a plain pointer, so adding, removing and
 * destroying must change both sides together. Stage positions are worked out on demand by walking
 * the parent links up to the root, so a moved ancestor counts at the next call. Bounds and hit
 * tests go the other way, down from a container through its children.
 */
#include "runtime/display_object.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "runtime/stage.h"

namespace tvx {

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

bool DisplayObject::shownOnStage() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->visible) return false;
    return onStage();
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor's matrix goes on the left, so the object's own transform applies first and the
    // root's last.
    for (const Container* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

bool DisplayObject::ownBounds(Rect&) const { return false; }

// Bounds of `o` and its subtree in the coordinates reached through `toSpace` (o's local -> space).
static bool subtreeBounds(const DisplayObject& o, const Matrix& toSpace, Rect& out) {
    bool any = false;
    Rect own;
    if (o.ownBounds(own)) {
        out = toSpace.applyRect(own);
        any = true;
    }
    if (auto* c = const_cast<DisplayObject&>(o).asContainer()) {
        for (auto& ch : c->children()) {
            Rect r;
            if (subtreeBounds(*ch, toSpace * ch->localMatrix(), r)) {
                // The first box found is taken as it is: uniting it with the still unset out would
                // mix in a box that no content drew.
                out = any ? out.united(r) : r;
                any = true;
            }
        }
    }
    return any;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace = concatenatedMatrix();
    // Goes up to the root and back down into space, so the result means something only when both
    // objects hang under the same root.
    if (space) toSpace = space->concatenatedMatrix().inverted() * toSpace;
    Rect r;
    if (subtreeBounds(*this, toSpace, r)) return r;
    Point o = toSpace.apply({0, 0});
    return {o.x, o.y, 0, 0};
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const { return getBounds().overlaps(other.getBounds()); }

DisplayObject* DisplayObject::hitTest(Point p) {
    if (!visible) return nullptr;
    Rect own;
    if (!ownBounds(own)) return nullptr;
    if (!own.contains(globalToLocal(p))) return nullptr;
    return this;
}

void DisplayObject::describeFields(nlohmann::json& out) const {
    if (!out.is_object()) out = nlohmann::json::object();
}

// ---- Container ----

Container::~Container() {
    // parent_ is a plain pointer, so a child still held elsewhere would otherwise point at a
    // destroyed container.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Container::getChildAt(int i) const { return i >= 0 && i < numChildren() ? children_[i].get() : nullptr; }

DisplayObject* Container::getChildByName(const std::string& n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

bool Container::contains(const DisplayObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

DisplayObject* Container::addChild(DisplayPtr child) { return addChildAt(std::move(child), numChildren()); }

DisplayObject* Container::addChildAt(DisplayPtr child, int index) {
    if (!child || child.get() == this) return nullptr;
    // A container cannot hold one of its own ancestors.
    if (auto* asC = child->asContainer(); asC && asC->contains(this)) return nullptr;
    if (child->parent_) {
        // Within the same parent this is only a reorder, done without removeChild, so childRemoved
        // does not run.
        if (child->parent_ == this) {
            setChildIndex(child.get(), index);
            return child.get();
        }
        child->parent_->removeChild(child.get());
    }
    // Out-of-range places are pulled in: with 4 children, -3 inserts at 0 and 99 appends at 4.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    return child.get();
}

DisplayPtr Container::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i);
}

DisplayPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // Holds the object through the erase, which may drop the list's last reference to it.
    // childRemoved runs only once the child is out of the list and has no parent, so the hook sees
    // the tree as it is after the removal.
    DisplayPtr c = children_[index];
    children_.erase(children_.begin() + index);
    c->parent_ = nullptr;
    childRemoved(c.get());
    return c;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int i = getChildIndex(child);
    if (i < 0) return;
    DisplayPtr keep = children_[i];
    children_.erase(children_.begin() + i);
    // The index counts places once the child is taken out: in A B C D, moving A to 2 gives B C A
    // D, and 3 is now the last place.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

DisplayObject* Container::find(const std::string& path) const {
    const DisplayObject* cur = this;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        // Empty parts are skipped, so "a//b" finds the same as "a/b", and an empty path gives this
        // container itself.
        if (!part.empty()) {
            auto* c = const_cast<DisplayObject*>(cur)->asContainer();
            if (!c) return nullptr;
            if (part[0] == '#') {
                char* end = nullptr;
                long idx = std::strtol(part.c_str() + 1, &end, 10);
                // A bare "#" would parse as 0 and pick the first child, and "#2x" would pass as 2;
                // both are refused instead.
                if (part.size() == 1 || *end) return nullptr;
                cur = c->getChildAt(static_cast<int>(idx));
            } else {
                cur = c->getChildByName(part);
            }
            if (!cur) return nullptr;
        }
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return const_cast<DisplayObject*>(cur);
}

// Pictures and text are never targets themselves: a hit on one is a hit on the container holding it,
// as a button made of several pictures is one button. A container with mouseEnabled off is transparent
// for its own pictures (the pointer goes on to what lies below) but its enabled child containers still
// take hits; with mouseChildren off as well, the whole subtree is transparent.
DisplayObject* Container::hitTest(Point p) {
    if (!visible) return nullptr;
    if (clipRect && !clipRect->contains(globalToLocal(p))) return nullptr;
    // Later children lie on top, so the search runs backwards and the first child that yields a
    // target ends it.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = children_[i].get();
        DisplayObject* hit = child->hitTest(p);
        if (!hit) continue;
        if (!mouseChildren) {
            if (mouseEnabled) return this;
            return nullptr;
        }
        // A container that comes back has already settled the target within its own subtree, so it
        // is passed up unchanged.
        if (hit->asContainer()) return hit;
        if (mouseEnabled) return this;
    }
    return nullptr;
}

}  // namespace tvx
