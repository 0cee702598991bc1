// One running game: the scheduler, the stage, the loaded layout, random numbers, the application's
// scope (work that outlives every screen), the event log and the device. Backends own one of these.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/device.h"
#include "runtime/event_log.h"
#include "runtime/library.h"
#include "runtime/random.h"
#include "runtime/scheduler.h"
#include "runtime/scope.h"
#include "runtime/stage.h"

namespace tvx {

class Runtime {
public:
    explicit Runtime(Device& device);
    ~Runtime();

    // The one instance game code reaches (set by the constructor, cleared by the destructor).
    static Runtime& get();
    static bool exists();

    Device& device;
    Scheduler scheduler;
    std::shared_ptr<Stage> stage;
    Library library;
    Random random;
    EventLog log;
    Scope appScope{scheduler};

    // A debug line: standard error and the event log.
    void debug(const std::string& line);

    // Automation: named roots for clip paths ("main", "host", "screen", "overlay") and named parts of
    // the state reply; the game registers them, the runtime knows only "stage".
    std::map<std::string, std::function<DisplayObject*()>> roots;
    std::map<std::string, std::function<nlohmann::json()>> stateParts;
    DisplayObject* root(const std::string& name) const;
    // Further automation commands by name ("ads", ...), answered by the services that own them; the
    // reply gets "ok": true added unless it says otherwise, and a thrown std::exception is an error reply.
    std::map<std::string, std::function<nlohmann::json(const nlohmann::json& request)>> commands;
    // Work the backend's loop does between frames (web transfers, audio end notifications), in order.
    std::map<std::string, std::function<void()>> pollers;
    void poll() {
        for (auto& [name, fn] : pollers) fn();
    }

    // Runs one display frame: outside work first (pollers: finished downloads, ended sounds reach the
    // game here, before the frame's own steps), then the frame itself (stage.cpp documents the order).
    void frame() {
        poll();
        stage->frame();
        ++frames_;
    }
    // Frames run since the start: a backend that draws only on change compares it.
    long frameCount() const { return frames_; }

private:
    static Runtime* current_;
    long frames_ = 0;
};

}  // namespace tvx
