// The small bases of the shell game's model-view-controller set: objects that raise named events, a
// model, and a view and a controller that each hold the model.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shellgame {

// Listeners by event name. A listener added while an event is being raised waits for the next one; one
// removed meanwhile is not called. Whoever raises an event keeps the raiser alive until it returns.
class NamedEvents {
public:
    using Handler = std::function<void()>;

    int addEventListener(const std::string& event, Handler fn);
    void removeEventListener(int id);
    void dispatchEvent(const std::string& event);

private:
    struct Entry {
        int id;
        std::string event;
        std::shared_ptr<Handler> fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

class Model : public NamedEvents {};

class View : public NamedEvents {
public:
    explicit View(Model& model) : model_(model) {}

protected:
    Model& model_;
};

class Controller {
public:
    explicit Controller(Model& model) : model_(model) {}
    virtual ~Controller() = default;

protected:
    Model& model_;
};

}  // namespace shellgame
