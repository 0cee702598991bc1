// Events dispatched through the display list (pointer, swipe) and to the stage (keys, app state).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "runtime/geometry.h"

namespace tvx {

class DisplayObject;

enum class EventType { MouseDown, MouseUp, Click, MouseMove, Swipe, KeyDown, KeyUp, Activate, Deactivate };

enum class Key { Back, Other };

struct Event {
    explicit Event(EventType t) : type(t) {}
    EventType type;
    DisplayObject* target = nullptr;         // the object the event is about
    DisplayObject* currentTarget = nullptr;  // the object whose listener is running
    Point stagePos;                          // pointer position in stage coordinates
    int offsetX = 0, offsetY = 0;            // swipe direction per axis: -1, 0 or +1
    Key key = Key::Other;
    bool defaultPrevented = false;
    bool propagationStopped = false;
    void preventDefault() { defaultPrevented = true; }
    void stopPropagation() { propagationStopped = true; }
};

using Listener = std::function<void(Event&)>;

// Per-object listener table. Ids let code take one listener off again; listeners added or removed while
// an event is being delivered take effect from the next event.
class EventTarget {
public:
    int addEventListener(EventType type, Listener fn);
    void removeEventListener(int id);
    void removeAllListeners(EventType type);
    bool hasEventListener(EventType type) const;
    bool hasAnyListener() const { return !listeners_.empty(); }
    // Runs this object's listeners for e.type with currentTarget set to self.
    void deliver(Event& e, DisplayObject* self);

private:
    struct Entry {
        int id;
        EventType type;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace tvx
