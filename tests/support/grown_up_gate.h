// The grown-up gate as a test meets it: the buttons to press in order, read from the gate's fields, and
// a grown-up's (or a child's) answer tapped through the automation driver.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/automation.h"

namespace tvx::test {

constexpr const char* kGate = "host/grownUpGate";

inline bool gateShown(const Driver& d) { return d.clipInfo(kGate)["onStage"].get<bool>(); }

// The gate's button names, smallest number first.
inline std::vector<std::string> gateAnswer(const Driver& d) {
    return d.fields(kGate)["fields"]["answer"].get<std::vector<std::string>>();
}

// Taps the buttons in the right order; false when the gate is not up or a tap did not land.
inline bool passGate(Driver& d) {
    if (!gateShown(d)) return false;
    for (const std::string& button : gateAnswer(d))
        if (!d.tap(std::string(kGate) + "/" + button)) return false;
    return !gateShown(d);
}

// Taps the biggest number first, as a child tapping at random may.
inline bool failGate(Driver& d) {
    if (!gateShown(d)) return false;
    return d.tap(std::string(kGate) + "/" + gateAnswer(d).back()) && !gateShown(d);
}

}  // namespace tvx::test
