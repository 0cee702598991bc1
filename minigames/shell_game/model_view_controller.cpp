/*
 * Keeps handlers in the order they were added and calls those whose event name matches, working
 * from a copy so that the list may change meanwhile.
 */
#include "minigames/shell_game/model_view_controller.h"

#include <algorithm>

namespace shellgame {

int NamedEvents::addEventListener(const std::string& event, Handler fn) {
    // Ids start at 1, which leaves 0 free to mean no listener.
    int id = nextId_++;
    listeners_.push_back({id, event, std::make_shared<Handler>(std::move(fn))});
    return id;
}

void NamedEvents::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void NamedEvents::dispatchEvent(const std::string& event) {
    // Taken first: a listener may add or remove listeners of this very event.
    std::vector<std::pair<int, std::shared_ptr<Handler>>> due;
    for (const Entry& e : listeners_)
        if (e.event == event) due.emplace_back(e.id, e.fn);
    for (auto& [id, fn] : due) {
        bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                 [id = id](const Entry& e) { return e.id == id; });
        // The shared pointer in `due` keeps the handler alive even if it removes itself while
        // running.
        if (still) (*fn)();
    }
}

}  // namespace shellgame
