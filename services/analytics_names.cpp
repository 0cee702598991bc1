#include "services/analytics_names.h"

#include "core/platform.h"

namespace {

// The client records each hit in the event log itself, so nothing is recorded here: a hit shows up once.
tvx::Analytics* tracker() {
    tvx::Analytics* a = Platform::get().analytics.get();
    return a && a->available() ? a : nullptr;
}

}  // namespace

void sendScreenView(const std::string& name) {
    if (auto* a = tracker()) a->screenView(name);
}

void sendScreenView(const std::string& name, int recipe) { sendScreenView(name + std::to_string(recipe)); }

void sendEvent(const std::string& category, const std::string& action) {
    if (auto* a = tracker()) a->event(category, action);
}
