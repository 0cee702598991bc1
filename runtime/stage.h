// The stage: root of the display list, the pointer and key input that reaches it, and the order of
// work inside one display frame.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/art_plan.h"
#include "runtime/display_object.h"
#include "runtime/scheduler.h"

namespace tvx {

class Stage : public Container {
public:
    static std::shared_ptr<Stage> create(Scheduler& s) { return std::shared_ptr<Stage>(new Stage(s)); }

    Scheduler& scheduler() const { return *sched_; }

    // Device size in pixels; the stage itself is never scaled (screens scale themselves to it).
    int stageWidth = 800, stageHeight = 1280;
    // 3D perspective of the root, stored for code that sets it; nothing is drawn with it.
    struct Perspective {
        double fieldOfView = 55;
        Point center{400, 640};
    } perspective;
    // The art of the screens to come and the memory budget of rasters, for the renderer.
    ArtPlan artPlan;

    // One display frame: see the order in stage.cpp.
    void frame();
    // Frames run so far, those in the background included: how old the art drawn in a frame is when a
    // backend draws only now and then (headless draws for a screenshot).
    uint64_t framesRun() const { return framesRun_; }

    // Input, delivered between frames by the backend or the automation driver, in stage coordinates.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    void swipe(int dx, int dy, std::optional<Point> at = std::nullopt);
    // Returns true when a listener suppressed the key's default action.
    bool key(EventType downOrUp, Key k);
    void appState(EventType activateOrDeactivate);

    Point pointer() const { return pointer_; }
    bool pointerIsDown() const { return down_; }
    // The pointer as the screens under a modal object see it: where it was last while no modal object
    // was up. A finger on a popup's buttons does not move what a screen carries below the popup.
    Point pointerUnderModals() const { return pointerUnderModals_; }

    // The topmost modal object shown, or nullptr when none is up.
    DisplayObject* topModal();
    // What a pointer event at the stage point goes to: the topmost object there that takes the pointer,
    // inside the topmost modal object while one is up; the stage itself where nothing takes it.
    DisplayObject* pointerTarget(Point p);
    // While the app is in the background (between Deactivate and Activate) the game's clock stands
    // still: frames pass without moving time.
    bool inBackground() const { return inBackground_; }

    // Dragging: the object follows the pointer, keeping the offset it had at the start, optionally kept
    // inside bounds (in its parent's coordinates, for its x and y).
    void startDrag(DisplayObject* obj, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();
    DisplayObject* dragged() const { return drag_.obj.lock().get(); }

    // A press and release further apart than this on an axis, in stage pixels, is a swipe on that axis.
    double swipeThreshold = 60;

protected:
    explicit Stage(Scheduler& s) : sched_(&s) {}

private:
    void dispatch(Event& e, DisplayObject* target);
    void followDrag();
    void notePointer(Point p);
    void holdBelow(DisplayObject* modal);
    Scheduler* sched_;
    Point pointer_;
    Point pointerUnderModals_;
    bool inBackground_ = false;
    uint64_t framesRun_ = 0;
    std::vector<std::shared_ptr<ScopeToken>> held_;  // scopes held this frame, let go at the next
    bool down_ = false;
    Point pressAt_;
    std::weak_ptr<DisplayObject> pressed_;
    struct Drag {
        std::weak_ptr<DisplayObject> obj;
        Point offset;
        std::optional<Rect> bounds;
    } drag_;
    std::vector<std::shared_ptr<Clip>> scratch_;  // reused each frame: no allocation in steady state
};

}  // namespace tvx
