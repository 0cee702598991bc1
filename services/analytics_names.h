// Screen views and events sent to the analytics service, when it is available.
#pragma once
#include <string>

void sendScreenView(const std::string& name);
// A screen-view name followed by the recipe number, e.g. "Kitchen" and 3 give "Kitchen3".
void sendScreenView(const std::string& name, int recipe);
void sendEvent(const std::string& category, const std::string& action);
