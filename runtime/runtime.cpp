/*
 * Publishes the running game through a static pointer and, on teardown, cancels application-wide
 * work before the stage goes.
 */
#include "runtime/runtime.h"

#include <cstdio>
#include <stdexcept>

namespace tvx {

Runtime* Runtime::current_ = nullptr;

// The stage is built from the scheduler, which must stay declared before it.
Runtime::Runtime(Device& d) : device(d), stage(Stage::create(scheduler)) {
    current_ = this;
    // Reads the member at each call, so it gives nullptr once the stage is reset.
    roots["stage"] = [this] { return stage.get(); };
}

Runtime::~Runtime() {
    appScope.end();
    // Screens may reach Runtime::get() while they are torn down with the stage.
    stage.reset();
    // A runtime constructed later has replaced the pointer and keeps it.
    if (current_ == this) current_ = nullptr;
}

Runtime& Runtime::get() {
    if (!current_) throw std::logic_error("no runtime is running");
    return *current_;
}

bool Runtime::exists() { return current_ != nullptr; }

void Runtime::debug(const std::string& line) {
    std::fprintf(stderr, "[tovanix] %s\n", line.c_str());
    log.record("debug", line, scheduler.now());
}

DisplayObject* Runtime::root(const std::string& name) const {
    auto it = roots.find(name);
    return it == roots.end() ? nullptr : it->second();
}

}  // namespace tvx
