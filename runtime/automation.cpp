/*
 * Lets a tester drive the running game with one-line JSON commands and read back what happened. A
 * line goes through parseRequest() to handle(), which checks the command and its field names and
 * then calls run() or a command the game registered; the answer is one JSON object with "ok".
 * Refused carries the message of a bad request up to handle(), but C++ code calling the driver's
 * methods directly can receive it as an exception. Requests and replies use design coordinates of
 * 800 x 1280 while the stage has its own size, so points are converted both ways. Of the commands
 * in run(), only advance and tap run frames.
 */
#include "runtime/automation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "runtime/backend.h"
#include "runtime/clip.h"
#include "runtime/picture.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"

namespace tvx {

namespace {

using json = nlohmann::json;

constexpr double kDesignW = 800, kDesignH = 1280;
// Ten hours of game time per request: far beyond any test, small enough that a typo cannot hang the run.
constexpr long kMaxFrames = 30L * 3600 * 10;
// A hundred years of 366 days, 878400 hours, as a limit on the total offset in either direction.
constexpr double kMaxClockHours = 24.0 * 366 * 100;
constexpr int kMaxDepth = 16;

// A request the driver refuses: its message goes back to the tester as the error.
struct Refused : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Fields each command takes; anything else is refused, so a misspelt field is not silently ignored.
const std::map<std::string, std::vector<std::string>>& commandFields() {
    // A command with an empty list takes no field but "cmd". Each name here needs its branch in
    // run(): without one the command would answer "ok" and do nothing. A name in this table also
    // hides a game command of the same name, because handle() looks here first.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"advance", {"frames", "seconds"}},
        {"clip", {"path"}},
        {"press", {"path", "x", "y"}},
        {"move", {"path", "x", "y"}},
        {"release", {"path", "x", "y"}},
        {"tap", {"path", "x", "y"}},
        {"swipe", {"dx", "dy", "x", "y"}},
        {"key", {"key", "type"}},
        {"app", {"event"}},
        {"fields", {"path"}},
        {"state", {}},
        {"events", {}},
        {"clock", {"hours"}},
        {"screenshot", {"path"}},
        {"quit", {}},
    };
    return table;
}

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

double number(const json& r, const std::string& key) {
    auto it = r.find(key);
    if (it == r.end()) throw Refused("missing field " + inQuotes(key));
    if (!it->is_number()) throw Refused(inQuotes(key) + " must be a number");
    double v = it->get<double>();
    // Parsed JSON cannot hold infinity or NaN, but a request object built in C++ can.
    if (!std::isfinite(v)) throw Refused(inQuotes(key) + " must be finite");
    return v;
}

std::string text(const json& r, const std::string& key) {
    auto it = r.find(key);
    if (it == r.end()) throw Refused("missing field " + inQuotes(key));
    if (!it->is_string()) throw Refused(inQuotes(key) + " must be a string");
    return it->get<std::string>();
}

// A direction of a swipe: -1, 0 or +1, 0 when absent.
int direction(const json& r, const std::string& key) {
    if (!r.contains(key)) return 0;
    double v = number(r, key);
    // The value is compared as a double, so 1 and 1.0 are both taken and 0.5 is refused instead of
    // being cut to 0 by the cast.
    if (v != -1 && v != 0 && v != 1) throw Refused(inQuotes(key) + " must be -1, 0 or 1");
    return static_cast<int>(v);
}

// A place given as "x" and "y" in design coordinates; both or neither.
std::optional<Point> place(const json& r) {
    bool hasX = r.contains("x"), hasY = r.contains("y");
    if (hasX != hasY) throw Refused("give both 'x' and 'y'");
    if (!hasX) return std::nullopt;
    return Point{number(r, "x"), number(r, "y")};
}

json rectJson(const Rect& r) { return json::array({r.x, r.y, r.w, r.h}); }

const char* kindOf(DisplayObject* o) {
    // The first test that fits names the kind, so the more specific kinds have to stay ahead of
    // the general ones.
    if (dynamic_cast<Stage*>(o)) return "stage";
    if (o->asClip()) return "clip";
    if (o->asContainer()) return "container";
    if (dynamic_cast<TextField*>(o)) return "text";
    if (dynamic_cast<Picture*>(o)) return "picture";
    return "object";
}

bool isIndex(const std::string& seg) {
    // One to nine digits after the '#', so the largest index is 999999999. That fits an int, which
    // lets walk() convert it without a range check; "#" alone and "#-1" are refused.
    if (seg.size() < 2 || seg.size() > 10 || seg[0] != '#') return false;
    for (size_t i = 1; i < seg.size(); ++i)
        if (seg[i] < '0' || seg[i] > '9') return false;
    return true;
}

json errorReply(const std::string& message) { return {{"ok", false}, {"error", message}}; }

// A finger can only go down on the screen: a design point outside it reaches nothing a child could touch.
bool onScreen(Point design) { return design.x >= 0 && design.x <= kDesignW && design.y >= 0 && design.y <= kDesignH; }

std::string pointText(Point p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
    return buf;
}

}  // namespace

Driver::Driver(Backend& backend) : backend_(backend), rt_(backend.runtime()) {
    // Someone reads the event log now: keep it even when the backend had switched it off.
    rt_.log.keep = true;
}

Stage& Driver::stage() const { return *rt_.stage; }

// ---- coordinates -------------------------------------------------------------------------------

Point Driver::designToStage(Point p) const {
    const Stage& s = stage();
    // Each axis is scaled by itself: on a 1600 x 2560 stage the design point (400, 640) becomes
    // (800, 1280). A stage size that is not positive yet falls back to the design size, which
    // leaves points unchanged.
    double w = s.stageWidth > 0 ? s.stageWidth : kDesignW, h = s.stageHeight > 0 ? s.stageHeight : kDesignH;
    return {p.x * w / kDesignW, p.y * h / kDesignH};
}

Point Driver::stageToDesign(Point p) const {
    const Stage& s = stage();
    // The same fallback as in designToStage(), needed here also to keep the division away from
    // zero.
    double w = s.stageWidth > 0 ? s.stageWidth : kDesignW, h = s.stageHeight > 0 ? s.stageHeight : kDesignH;
    return {p.x * kDesignW / w, p.y * kDesignH / h};
}

// ---- paths -------------------------------------------------------------------------------------

Driver::Found Driver::walk(const std::string& path) const {
    // A path is a root name followed by child names or "#n" positions. Bad form throws Refused,
    // while a well-formed path that leads nowhere returns a null object and the first segment not
    // found, so that callers can tell a typo in the syntax from an object that is not there.
    if (path.empty()) throw Refused("empty path");
    if (path.size() > 4096) throw Refused("path too long");
    std::vector<std::string> segs;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Catches a doubled slash as well as one at either end: "main/" splits into "main" and an
        // empty segment.
        if (seg.empty()) throw Refused("empty segment in path " + inQuotes(path));
        if (seg[0] == '#' && !isIndex(seg)) throw Refused("bad index " + inQuotes(seg) + " in path");
        segs.push_back(std::move(seg));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (segs[0][0] == '#') throw Refused("path must start with a root name, not an index");

    Found f;
    DisplayObject* cur = rt_.root(segs[0]);
    if (!cur) {
        f.missing = segs[0];
        return f;
    }
    for (size_t i = 1; i < segs.size(); ++i) {
        // An object that is not a container leaves next null, so a path that goes on below it
        // reports the following segment as missing.
        Container* c = cur->asContainer();
        const std::string& seg = segs[i];
        DisplayObject* next = nullptr;
        if (c && seg[0] == '#') {
            long idx = std::stol(seg.substr(1));
            if (idx < c->numChildren()) next = c->getChildAt(static_cast<int>(idx));
        } else if (c) {
            next = c->getChildByName(seg);
        }
        if (!next) {
            f.missing = seg;
            return f;
        }
        cur = next;
    }
    f.obj = cur;
    return f;
}

DisplayObject* Driver::resolve(const std::string& path, std::string* error) const {
    // The form of walk() that does not throw Refused: bad syntax and a missing object both give
    // nullptr, told apart only by the message. The message is optional, and nothing is written to
    // it on success.
    try {
        Found f = walk(path);
        if (!f.obj && error) *error = "nothing at " + inQuotes(path) + " (no " + inQuotes(f.missing) + ")";
        return f.obj;
    } catch (const Refused& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

json Driver::pathOf(const DisplayObject* o) const {
    if (!o || !o->onStage()) return nullptr;
    // Roots other than the stage give shorter, steadier paths ("main/playBtn" over "stage/#0/playBtn").
    std::map<const DisplayObject*, std::string> rootNames;
    // The root getters are asked afresh each time. When two names lead to the same object,
    // emplace() keeps the first; the stage is entered last by assignment, so it goes by "stage".
    for (const auto& [name, get] : rt_.roots) {
        if (name == "stage") continue;
        if (DisplayObject* r = get()) rootNames.emplace(r, name);
    }
    rootNames[rt_.stage.get()] = "stage";
    std::vector<std::string> segs;
    // Climbs from the object to the nearest ancestor that is a root, collecting segments from the
    // leaf upwards, which is why they are joined in reverse. An object that is a root itself gives
    // just its name.
    for (const DisplayObject* cur = o; cur; cur = cur->parent()) {
        auto it = rootNames.find(cur);
        if (it != rootNames.end()) {
            std::string out = it->second;
            for (auto s = segs.rbegin(); s != segs.rend(); ++s) out += "/" + *s;
            return out;
        }
        // Children without a name go by position, and so do those whose name holds a slash or
        // starts with '#', because walk() would split the one and read the other as an index.
        const Container* p = cur->parent();
        if (!p) break;
        // A name that a sibling earlier in the list shares would resolve to that sibling: use the index.
        if (!cur->name.empty() && cur->name.find('/') == std::string::npos && cur->name[0] != '#' &&
            p->getChildByName(cur->name) == cur)
            segs.push_back(cur->name);
        else segs.push_back("#" + std::to_string(p->getChildIndex(cur)));
    }
    return nullptr;
}

// ---- queries -----------------------------------------------------------------------------------

json Driver::clipInfo(const std::string& path) const {
    Found f = walk(path);
    // An object that is not there is an answer, not an error: through run() the tester still gets
    // "ok" true, with "exists" false.
    if (!f.obj) return {{"exists", false}, {"missing", f.missing}};
    DisplayObject* o = f.obj;
    json out = {{"exists", true},
                {"kind", kindOf(o)},
                {"name", o->name},
                {"visible", o->visible},
                {"onStage", o->onStage() && o->shownOnStage()},
                {"x", o->x},
                {"y", o->y},
                {"scaleX", o->scaleX},
                {"scaleY", o->scaleY},
                {"rotation", o->rotation},
                {"alpha", o->alpha},
                {"mouseEnabled", o->mouseEnabled}};
    if (Clip* c = o->asClip()) {
        std::string label = c->currentLabel();
        out["frame"] = c->currentFrame();
        out["totalFrames"] = c->totalFrames();
        out["label"] = label.empty() ? json(nullptr) : json(label);
        out["playing"] = c->isPlaying();
    } else {
        // Objects that are not clips carry the same keys with null, so a tester can read them
        // without asking for the kind first.
        out["frame"] = out["totalFrames"] = out["label"] = out["playing"] = nullptr;
    }
    // Bounds are reported only in stage terms: an object off stage has none that a finger could reach.
    if (o->onStage()) {
        Rect b = o->getBounds(nullptr);
        // Both corners are converted and the size is taken from their difference, since width and
        // height need scaling too: on a 1600-wide stage, x from 200 to 600 becomes 100 to 300, a
        // width of 200.
        Point tl = stageToDesign({b.x, b.y}), br = stageToDesign({b.right(), b.bottom()});
        out["bounds"] = rectJson({tl.x, tl.y, br.x - tl.x, br.y - tl.y});
    } else {
        out["bounds"] = nullptr;
    }
    auto* tf = dynamic_cast<TextField*>(o);
    out["text"] = tf ? json(tf->text()) : json(nullptr);
    if (Container* c = o->asContainer()) {
        json names = json::array();
        for (const auto& child : c->children()) names.push_back(child->name);
        out["children"] = std::move(names);
    } else {
        out["children"] = nullptr;
    }
    return out;
}

json Driver::fields(const std::string& path) const {
    Found f = walk(path);
    if (!f.obj) return {{"exists", false}, {"missing", f.missing}};
    json values = json::object();
    f.obj->describeFields(values);
    return {{"exists", true}, {"fields", std::move(values)}};
}

json Driver::state() const {
    json roots = json::object();
    for (const auto& [name, get] : rt_.roots) roots[name] = get() != nullptr;
    json out = json::object();
    for (const auto& [name, part] : rt_.stateParts) {
        try {
            out[name] = part();
        } catch (const std::exception& e) {
            // One broken part must not hide the others.
            out[name] = {{"error", e.what()}};
        }
    }
    // Set after the parts, so these three keys win over a part registered under the same name.
    out["roots"] = std::move(roots);
    out["time"] = rt_.scheduler.now();
    out["frame"] = rt_.scheduler.frame();
    return out;
}

json Driver::events() {
    json out = {
        {"sounds", json::array()}, {"analytics", json::array()}, {"urls", json::array()}, {"debug", json::array()}};
    // Draining empties the log, so each call returns only what was recorded since the last one.
    // The four usual lists are there even when empty.
    for (auto& e : rt_.log.drain()) {
        json& list = out[e.kind];
        // Indexing with a kind not seen before creates a null entry, which becomes a list here;
        // new kinds need no change to this method.
        if (!list.is_array()) list = json::array();
        // An entry is what the game recorded ({"name", "t"} for a sound, {"url", "opened"} for an
        // address, ...) with its virtual time added unless it carries its own "t"; a bare value (a debug
        // line) comes as {"text", "time"}.
        json entry = e.data.is_object() ? std::move(e.data) : json{{"text", std::move(e.data)}};
        if (!entry.contains("t")) entry["time"] = e.time;
        list.push_back(std::move(entry));
    }
    return out;
}

// ---- time --------------------------------------------------------------------------------------

int Driver::runFrames(long frames) {
    int ran = 0;
    for (long i = 0; i < frames; ++i) {
        // Tested before each frame, so the count may fall short of what was asked: if the game
        // asks to exit during the 10th of 60 frames, that frame is finished and 10 is returned.
        if (rt_.device.exitRequested()) break;
        rt_.frame();
        ++ran;
    }
    return ran;
}

double Driver::advanceFrames(int frames) {
    if (frames < 0 || frames > kMaxFrames) throw Refused("frames must be between 0 and " + std::to_string(kMaxFrames));
    runFrames(frames);
    return rt_.scheduler.now();
}

double Driver::advanceSeconds(double s) {
    // isfinite() comes first because llround() has no defined result for infinity or NaN.
    if (!std::isfinite(s) || s < 0 || std::llround(s * kFrameRate) > kMaxFrames)
        throw Refused("seconds must be between 0 and " + std::to_string(kMaxFrames / kFrameRate));
    // Rounded to the nearest whole frame: at a kFrameRate of 30, 0.03 s is 0.9 and runs one frame,
    // while 0.01 s is 0.3 and runs none.
    return advanceFrames(static_cast<int>(std::llround(s * kFrameRate)));
}

// ---- input -------------------------------------------------------------------------------------

std::optional<Point> Driver::aimAt(const std::string& path, std::string* why) const {
    Found f = walk(path);
    if (!f.obj) {
        if (why) *why = "nothing at " + inQuotes(path) + " (no " + inQuotes(f.missing) + ")";
        return std::nullopt;
    }
    if (!f.obj->onStage()) {
        if (why) *why = inQuotes(path) + " is not on the stage";
        return std::nullopt;
    }
    // The middle of the whole bounds, in stage coordinates, even where that lies off the screen.
    // Moves and releases use it, since a drag may end outside.
    Rect b = f.obj->getBounds(nullptr);
    return Point{b.x + b.w / 2, b.y + b.h / 2};
}

json Driver::pointerReply(Point stagePoint, const DisplayObject* meant) const {
    // Where nothing takes the pointer the stage itself receives the event; an open popup takes it all.
    DisplayObject* hit = stage().pointerTarget(stagePoint);
    Point d = stageToDesign(stagePoint);
    json out = {{"at", json::array({d.x, d.y})}, {"hit", pathOf(hit)}};
    if (meant) {
        bool reached = false;
        // The event may land on something inside the object that was meant, such as a label in a
        // button, so the test climbs from the hit through its parents.
        for (const DisplayObject* c = hit; c && !reached; c = c->parent()) reached = c == meant;
        out["reached"] = reached;
    }
    return out;
}

std::optional<Point> Driver::reachAt(const std::string& path, std::string* why) const {
    // Called for its checks and its message; the point it returns is not used, as the middle of
    // the visible part may lie elsewhere.
    if (!aimAt(path, why)) return std::nullopt;
    Rect b = walk(path).obj->getBounds(nullptr);
    Point tl = stageToDesign({b.x, b.y}), br = stageToDesign({b.right(), b.bottom()});
    // Cuts the bounds to the screen before taking the middle. An object from (-100, 600) to (300,
    // 700) is left with x from 0 to 300, so the aim is (150, 650) and not (100, 650).
    double l = std::max(tl.x, 0.0), t = std::max(tl.y, 0.0), r = std::min(br.x, kDesignW), d = std::min(br.y, kDesignH);
    if (l > r || t > d) {
        if (why)
            *why = inQuotes(path) + " is off the screen (at " + pointText({tl.x, tl.y}) + " to " + pointText(br) +
                   "): no finger reaches it there";
        return std::nullopt;
    }
    return designToStage({(l + r) / 2, (t + d) / 2});
}

bool Driver::press(const std::string& path) {
    // False means that nothing on the screen answers to the path; a malformed path still throws
    // Refused. No frame runs here, so the game's next step is up to the caller.
    auto p = reachAt(path, nullptr);
    if (p) stage().pointerDown(*p);
    return p.has_value();
}

void Driver::press(Point design) {
    if (!onScreen(design)) throw Refused(pointText(design) + " is off the 800 x 1280 screen");
    stage().pointerDown(designToStage(design));
}

bool Driver::move(const std::string& path) {
    auto p = aimAt(path, nullptr);
    if (p) stage().pointerMove(*p);
    return p.has_value();
}

void Driver::move(Point design) { stage().pointerMove(designToStage(design)); }

void Driver::release(std::optional<Point> design) {
    // Without a place the finger lifts where the pointer was last.
    stage().pointerUp(design ? designToStage(*design) : stage().pointer());
}

bool Driver::tap(const std::string& path) {
    auto p = reachAt(path, nullptr);
    if (!p) return false;
    // reachAt() answers in stage coordinates and tap() takes design ones, hence the way back.
    tap(stageToDesign(*p));
    return true;
}

void Driver::tap(Point design) {
    if (!onScreen(design)) throw Refused(pointText(design) + " is off the 800 x 1280 screen");
    Point p = designToStage(design);
    stage().pointerDown(p);
    // One frame runs with the pointer down, so code that looks at it once a frame sees the press;
    // the second lets the game react to the release before the caller looks. A tap therefore costs
    // two frames of game time.
    runFrames(1);
    stage().pointerUp(p);
    runFrames(1);
}

void Driver::swipe(int dx, int dy) { stage().swipe(dx, dy); }

bool Driver::key(const std::string& k, const std::string& type) {
    Key which;
    if (k == "back") which = Key::Back;
    else if (k == "other") which = Key::Other;
    else throw Refused("key must be \"back\" or \"other\"");
    EventType t;
    if (type == "down") t = EventType::KeyDown;
    else if (type == "up") t = EventType::KeyUp;
    else throw Refused("type must be \"down\" or \"up\"");
    // The stage's own answer, which the key command passes on as "prevented".
    return stage().key(t, which);
}

// ---- the protocol ------------------------------------------------------------------------------

json Driver::run(const std::string& cmd, const json& r) {
    json out = json::object();
    auto timeNow = [&] {
        out["time"] = rt_.scheduler.now();
        out["frame"] = rt_.scheduler.frame();
        if (rt_.device.exitRequested()) out["exitRequested"] = true;
    };
    // The pointer commands share their aiming: a path, a place, or (for release only) neither.
    // A press (and a tap) needs a finger on the screen: a point off it is refused, and a path is aimed at
    // the middle of the part of the object on the screen, refused when none of it is there.
    const bool finger = cmd == "press" || cmd == "tap";
    // Gives the point in stage coordinates and, when aimed by path, the object that was meant. The
    // object is null for a bare place, which leaves "reached" out of the reply.
    auto aim = [&](bool optional) -> std::optional<std::pair<Point, DisplayObject*>> {
        auto at = place(r);
        if (r.contains("path")) {
            if (at) throw Refused("give either 'path' or 'x' and 'y', not both");
            std::string path = text(r, "path"), why;
            auto p = finger ? reachAt(path, &why) : aimAt(path, &why);
            if (!p) throw Refused(why);
            return std::pair{*p, walk(path).obj};
        }
        if (at && finger && !onScreen(*at)) throw Refused(pointText(*at) + " is off the 800 x 1280 screen");
        if (at) return std::pair{designToStage(*at), static_cast<DisplayObject*>(nullptr)};
        if (optional) return std::nullopt;
        throw Refused("give 'path' or 'x' and 'y'");
    };

    if (cmd == "advance") {
        bool f = r.contains("frames"), s = r.contains("seconds");
        // Equal flags mean that both fields were given or neither was.
        if (f == s) throw Refused("give one of 'frames' or 'seconds'");
        double n = f ? number(r, "frames") : number(r, "seconds") * kFrameRate;
        if (f && n != std::floor(n)) throw Refused("'frames' must be a whole number");
        if (n < 0) throw Refused("time only moves forward: the amount must not be negative");
        n = std::round(n);
        // Compared as a double, before the cast to long: an amount like 1e300 is refused here,
        // whereas casting it would be undefined.
        if (n > kMaxFrames)
            throw Refused("at most " + std::to_string(kMaxFrames) + " frames (" +
                          std::to_string(kMaxFrames / kFrameRate / 3600) + " hours) per request");
        out["ran"] = runFrames(static_cast<long>(n));
        timeNow();
    } else if (cmd == "clip") {
        out.update(clipInfo(text(r, "path")));
    } else if (cmd == "fields") {
        out.update(fields(text(r, "path")));
    } else if (cmd == "press" || cmd == "move" || cmd == "tap") {
        // aim(false) either returns a value or throws, so the dereference never meets an empty
        // optional.
        auto [p, meant] = *aim(false);
        // The hit is worked out before the pointer acts, because the press may move or remove the
        // very object it landed on.
        out.update(pointerReply(p, meant));
        if (cmd == "press") {
            stage().pointerDown(p);
        } else if (cmd == "move") {
            stage().pointerMove(p);
        } else {
            stage().pointerDown(p);
            runFrames(1);
            stage().pointerUp(p);
            runFrames(1);
        }
        timeNow();
    } else if (cmd == "release") {
        auto a = aim(true);
        Point p = a ? a->first : stage().pointer();
        // Has to be read before pointerUp(), so that the reply tells whether there was a press to
        // end.
        bool wasDown = stage().pointerIsDown();
        out.update(pointerReply(p, a ? a->second : nullptr));
        out["wasDown"] = wasDown;
        stage().pointerUp(p);
        timeNow();
    } else if (cmd == "swipe") {
        int dx = direction(r, "dx"), dy = direction(r, "dy");
        if (dx == 0 && dy == 0) throw Refused("a swipe needs a direction: 'dx' or 'dy' of -1 or 1");
        auto at = place(r);
        stage().swipe(dx, dy, at ? std::optional<Point>(designToStage(*at)) : std::nullopt);
        timeNow();
    } else if (cmd == "key") {
        out["prevented"] = key(text(r, "key"), text(r, "type"));
    } else if (cmd == "app") {
        std::string ev = text(r, "event");
        if (ev == "activate") stage().appState(EventType::Activate);
        else if (ev == "deactivate") stage().appState(EventType::Deactivate);
        else throw Refused("event must be \"activate\" or \"deactivate\"");
    } else if (cmd == "state") {
        // state() brings its own time and frame, so timeNow() is not called.
        json st = state();
        out.update(st);
    } else if (cmd == "events") {
        out.update(events());
    } else if (cmd == "clock") {
        double h = number(r, "hours");
        // Offsets add up over requests: 24 and then -10 leaves 14. The limit holds for the sum and
        // is tested before anything is stored, so a refused request leaves the clock as it was.
        double total = rt_.device.clockOffsetHours + h;
        if (std::fabs(total) > kMaxClockHours) throw Refused("the clock may move at most 100 years either way");
        rt_.device.clockOffsetHours = total;
        out["offsetHours"] = total;
        out["wallClockHours"] = rt_.device.wallClockHours();
    } else if (cmd == "screenshot") {
        std::string path = text(r, "path"), err;
        if (path.empty()) throw Refused("'path' must name the file to write");
        if (path.find('\0') != std::string::npos) throw Refused("'path' must not contain a NUL character");
        if (!backend_.screenshot(path, err)) throw Refused("screenshot failed: " + err);
        out["path"] = path;
    } else if (cmd == "quit") {
        // Only sets a flag; the command still gets its normal reply.
        quit_ = true;
    }
    // Reached only when nothing threw, and set last so that no merged key can replace it.
    out["ok"] = true;
    return out;
}

json Driver::handle(const json& request) {
    try {
        if (!request.is_object()) return errorReply("a request must be a JSON object");
        auto c = request.find("cmd");
        if (c == request.end()) return errorReply("missing field 'cmd'");
        if (!c->is_string()) return errorReply("'cmd' must be a string");
        const std::string cmd = c->get<std::string>();
        auto fields = commandFields().find(cmd);
        if (fields == commandFields().end()) {
            // Commands of the game's services ("ads", ...) check their own fields.
            auto extra = rt_.commands.find(cmd);
            if (extra == rt_.commands.end()) return errorReply("unknown command " + inQuotes(cmd));
            json out = extra->second(request);
            // A game command may return anything: a result that is not an object becomes an empty
            // one. "ok" is added only when absent, so the command can report its own failure.
            if (!out.is_object()) out = json::object();
            if (!out.contains("ok")) out["ok"] = true;
            return out;
        }
        for (const auto& [k, v] : request.items()) {
            (void)v;
            if (k == "cmd") continue;
            bool known = false;
            for (const auto& f : fields->second) known = known || f == k;
            if (!known) return errorReply("unknown field " + inQuotes(k) + " for " + cmd);
        }
        return run(cmd, request);
    } catch (const Refused& e) {
        // Refused is itself a std::exception, so it has to be caught first; otherwise a tester's
        // mistake would be reported as a fault of the game.
        return errorReply(e.what());
    } catch (const std::exception& e) {
        // A fault in game code while the command ran: report it and stay up for the next line.
        std::fprintf(stderr, "[tovanix] automation: %s\n", e.what());
        return errorReply(std::string("the game failed: ") + e.what());
    }
}

std::optional<json> parseRequest(const std::string& line, std::string& error) {
    if (line.size() > kMaxRequestLine) {
        error = "line too long";
        return std::nullopt;
    }
    if (line.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "empty line: expected a JSON object";
        return std::nullopt;
    }
    try {
        // Throwing from the callback ends the parse as soon as the depth passes the limit, so a
        // line of thousands of opening brackets is never built into a value. Returning true keeps
        // what was parsed.
        return json::parse(line, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth) throw Refused("nested too deeply");
            return true;
        });
    } catch (const Refused& e) {
        error = std::string("malformed JSON: ") + e.what();
    } catch (const json::parse_error& e) {
        error = "malformed JSON at byte " + std::to_string(e.byte);
    } catch (const json::exception&) {
        // Reached by text that is well formed but holds a value the library refuses, such as the
        // number 1e999, which does not fit a double.
        error = "malformed JSON";
    }
    return std::nullopt;
}

std::string Driver::handleLine(const std::string& line) {
    try {
        std::string error;
        std::optional<json> request = parseRequest(line, error);
        json reply = request ? handle(*request) : errorReply(error);
        // Without indentation the reply stays on one line, as newlines inside strings are escaped.
        // Bytes that are not valid UTF-8, which would make dump() throw, are replaced.
        return reply.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (...) {
        // A fixed text, so even a failure while building the reply gives the tester one valid
        // line.
        return R"({"ok":false,"error":"internal error"})";
    }
}

std::string Driver::handleLine(const RequestLine& line) {
    // The flag is checked first, so the text of such a line is never parsed.
    if (line.tooLong) return errorReply("line too long").dump();
    return handleLine(line.text);
}

}  // namespace tvx
