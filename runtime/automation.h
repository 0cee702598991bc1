// The automation protocol: one JSON request per line in, exactly one JSON reply per line out. The
// same operations are offered as C++ calls to the in-process tests. Protocol: docs/automation.md.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/geometry.h"
#include "runtime/request_lines.h"

namespace tvx {

class Backend;
class DisplayObject;
class Runtime;
class Stage;

// One request line read as JSON, nested at most 16 deep; nullopt with the error reply's message otherwise
// (too long, empty, malformed). Never throws.
std::optional<nlohmann::json> parseRequest(const std::string& line, std::string& error);

class Driver {
public:
    explicit Driver(Backend& backend);

    // Never throws: a malformed line or unknown command gives {"ok": false, "error": ...}.
    std::string handleLine(const std::string& line);
    // A line as the backends cut it from their input: one too long gets its error reply and is not read.
    std::string handleLine(const RequestLine& line);
    nlohmann::json handle(const nlohmann::json& request);
    bool quitRequested() const { return quit_; }

    // C++ forms of the commands, for tests. Points are in design coordinates of the 800 x 1280 layout.
    // A malformed path (empty, empty segment, bad "#N", no root name) throws std::invalid_argument;
    // a path that does not resolve gives nullptr / exists false / false.
    double advanceFrames(int frames);  // returns virtual time in seconds
    double advanceSeconds(double s);
    DisplayObject* resolve(const std::string& path, std::string* error = nullptr) const;
    nlohmann::json clipInfo(const std::string& path) const;
    // The path forms return false when the object is missing or not on the stage, and (press, tap) when
    // no part of it is on the 800 x 1280 screen; nothing is sent then. Press and tap aim at the middle of
    // the part on the screen; the point forms of both throw std::invalid_argument for a point off it.
    bool press(const std::string& path);
    void press(Point design);
    bool move(const std::string& path);
    void move(Point design);
    void release(std::optional<Point> design = std::nullopt);
    bool tap(const std::string& path);
    void tap(Point design);
    void swipe(int dx, int dy);
    // key is "back" or "other", type "down" or "up" (std::invalid_argument otherwise); returns whether a
    // listener prevented the key's default action.
    bool key(const std::string& key, const std::string& type);
    nlohmann::json fields(const std::string& path) const;
    nlohmann::json state() const;
    nlohmann::json events();

    Point designToStage(Point p) const;
    Point stageToDesign(Point p) const;

private:
    struct Found {
        DisplayObject* obj = nullptr;
        std::string missing;  // first segment that did not resolve, when obj is nullptr
    };
    Found walk(const std::string& path) const;
    Stage& stage() const;
    // Centre of the object's bounds in stage coordinates; nullopt when it is missing or off stage.
    std::optional<Point> aimAt(const std::string& path, std::string* why) const;
    // Where a finger presses it: the centre of the part of its bounds on the 800 x 1280 screen; nullopt
    // also when no part of it is on the screen.
    std::optional<Point> reachAt(const std::string& path, std::string* why) const;
    // Shortest path to an object, from the deepest root that holds it; null when it is off stage.
    nlohmann::json pathOf(const DisplayObject* o) const;
    // What a finger at the stage point would reach, for the reply of a pointer command.
    nlohmann::json pointerReply(Point stagePoint, const DisplayObject* meant) const;
    int runFrames(long frames);  // stops early when the game asks to exit; returns frames run
    nlohmann::json run(const std::string& cmd, const nlohmann::json& r);

    Backend& backend_;
    Runtime& rt_;
    bool quit_ = false;
};

}  // namespace tvx
