#include "runtime/event.h"

#include <algorithm>
#include <memory>

namespace tvx {

int EventTarget::addEventListener(EventType type, Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, type, std::make_shared<Listener>(std::move(fn))});
    return id;
}

void EventTarget::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void EventTarget::removeAllListeners(EventType type) {
    std::erase_if(listeners_, [type](const Entry& e) { return e.type == type; });
}

bool EventTarget::hasEventListener(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [type](const Entry& e) { return e.type == type; });
}

void EventTarget::deliver(Event& e, DisplayObject* self) {
    // Snapshot: a handler may add or remove listeners, or end this very object's screen.
    std::vector<std::pair<int, std::shared_ptr<Listener>>> run;
    for (auto& l : listeners_)
        if (l.type == e.type) run.emplace_back(l.id, l.fn);
    for (auto& [id, fn] : run) {
        // A listener removed by an earlier one in this delivery does not run.
        bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                 [id = id](const Entry& x) { return x.id == id; });
        if (!still) continue;
        e.currentTarget = self;
        (*fn)(e);
    }
}

}  // namespace tvx
