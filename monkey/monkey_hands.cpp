/*
 * Plays random input on the running game: play() draws an event by weight, notes it in a short
 * log, then drives the stage's pointer, keys or app state, the device clock, the goto command or a
 * restart. Gestures aim at controls that control() gathers afresh from the display tree. Display
 * frames run through frames(), and once it returns false a gesture sends no further input. Choices
 * come from the one generator random_, so adding, dropping or reordering a draw shifts the events
 * that follow for the same seed.
 */
#include "monkey/monkey_hands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/screen_host.h"
#include "core/platform.h"
#include "runtime/ads.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "stations/route.h"

namespace {

using tvx::DisplayObject;
using tvx::EventType;
using tvx::Point;

enum class Kind { Tap, TapAnywhere, Press, Move, Release, Drag, Swipe, Wait, Back, AppState, Clock, Jump, Kill };

// How often each kind comes, relative to the others. Taps and drags on controls carry a run through the
// screens; the rarer kinds are the ones that end or disturb a session.
struct Weighted {
    Kind kind;
    double weight;
};
// The weights need no fixed sum, since play() adds them up. Here they come to 93.35, so a tap is
// about 32% of the picks and a system end about one in 1,870.
constexpr Weighted kKinds[] = {
    {Kind::Tap, 30},    {Kind::TapAnywhere, 6}, {Kind::Press, 8},   {Kind::Move, 12},  {Kind::Release, 8},
    {Kind::Drag, 12},   {Kind::Swipe, 5},       {Kind::Wait, 8},    {Kind::Back, 1.5}, {Kind::AppState, 2},
    {Kind::Clock, 0.4}, {Kind::Jump, 0.4},      {Kind::Kill, 0.05},
};

// Chance that a showing advert is closed at an event, rather than tapped at like the rest of the screen.
constexpr double kDismissChance = 0.35;
// Chance that a tap meant for the exit question's "yes" is really given: each one ends a session.
constexpr double kYesChance = 0.25;
// The device clock moves at most this far from the real one, either way (hours): day unlocks come in
// steps, and a clock before 1970 is no device's.
constexpr double kClockBack = 24 * 30, kClockAhead = 24 * 365 * 3;

bool listens(const DisplayObject& o) {
    for (EventType t : {EventType::MouseDown, EventType::MouseUp, EventType::Click, EventType::Swipe})
        if (o.hasEventListener(t)) return true;
    return false;
}

// Named objects that would take the pointer and that something listens to (the object or a container of it).
void collect(DisplayObject& o, bool heard, std::vector<DisplayObject*>& out) {
    // A hidden object takes its whole subtree out, even children that are themselves marked
    // visible.
    if (!o.visible) return;
    heard = heard || listens(o);
    // mouseEnabled rules out this object only; its children are still visited below, unless
    // mouseChildren is off.
    if (heard && o.mouseEnabled && !o.name.empty()) out.push_back(&o);
    if (auto* c = o.asContainer(); c && c->mouseChildren)
        for (const auto& child : c->children()) collect(*child, heard, out);
}

// The leg an order leaves a station's frame by.
Leg legOf(int frame) {
    switch (frame) {
        case frames::Fridge: return Leg::Fridge;
        case frames::Market: return Leg::Market;
        case frames::Dough: return Leg::Dough;
        case frames::Fruit: return Leg::Fruit;
        case frames::Mixing: return Leg::Mixing;
        case frames::Baking: return Leg::Baking;
        case frames::Frying: return Leg::Frying;
        case frames::Boxing: return Leg::Boxing;
        // Any frame not listed above counts as Decoration, so a new station needs its own case, or
        // jump() would follow the route on from the wrong leg.
        default: return Leg::Decoration;
    }
}

// An object counts as within itself, and a null o gives false.
bool within(const DisplayObject* o, const DisplayObject* outer) {
    for (; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

// The names are also the keys of counts_, so two kinds sharing a name would be counted as one in
// summary().
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Tap: return "tap";
        case Kind::TapAnywhere: return "tap anywhere";
        case Kind::Press: return "press";
        case Kind::Move: return "move";
        case Kind::Release: return "release";
        case Kind::Drag: return "drag";
        case Kind::Swipe: return "swipe";
        case Kind::Wait: return "wait";
        case Kind::Back: return "key";
        case Kind::AppState: return "app";
        case Kind::Clock: return "clock";
        case Kind::Jump: return "goto";
        case Kind::Kill: return "system end";
    }
    return "?";
}

std::string at(Point p) {
    char b[48];
    std::snprintf(b, sizeof b, "(%.0f,%.0f)", p.x, p.y);
    return b;
}

}  // namespace

MonkeyHands::MonkeyHands(Game& game, uint64_t seed) : game_(game), random_(seed) {}

// Scales a draw to a whole number of up to 53 bits, which a double holds exactly. It uses up a
// draw of the same generator as the events, so a replay must call it at the same points.
uint64_t MonkeyHands::nextSeed() { return static_cast<uint64_t>(random_.next() * 0x1.0p53); }

Point MonkeyHands::anywhere() {
    // Braces evaluate left to right, so x takes the first draw and y the second; a replay depends
    // on that order.
    const tvx::Stage& s = *game_.rt().stage;
    return {random_.next() * s.stageWidth, random_.next() * s.stageHeight};
}

std::optional<MonkeyHands::Target> MonkeyHands::control() {
    tvx::Stage& stage = *game_.rt().stage;
    // The raw pointers hold only while the display tree stays as it is, so the list is rebuilt at
    // each call, and callers read a target's label before they run a frame.
    found_.clear();
    // The stage's own listeners (keys, the stations' pointer followers) do not make every object a control.
    for (const auto& child : stage.children()) collect(*child, false, found_);
    const DisplayObject* yes = nullptr;
    if (ScreenHost* host = ScreenHost::singleton; host && host->exitPop) yes = host->exitPop->getChildByName("yes");
    // A rejected pick uses up a try and may be drawn again, so nothing can come back even though a
    // usable control is on screen.
    for (int tries = 0; tries < 6 && !found_.empty(); ++tries) {
        DisplayObject* o = found_[static_cast<size_t>(between(0, static_cast<int>(found_.size()) - 1))];
        if (yes && within(o, yes) && !chance(kYesChance)) continue;
        tvx::Rect b = o->getBounds(nullptr);
        Point mid{b.x + b.w / 2, b.y + b.h / 2};
        // Skips objects with no area and those whose middle lies off the stage, such as clips
        // parked outside the view.
        if (b.w <= 0 || b.h <= 0 || mid.x < 0 || mid.y < 0 || mid.x > stage.stageWidth || mid.y > stage.stageHeight)
            continue;
        return Target{o, mid};
    }
    return std::nullopt;
}

Point MonkeyHands::controlOrAnywhere(double controlChance) {
    if (chance(controlChance))
        if (auto t = control()) return t->at;
    return anywhere();
}

// Puts up to two named containers before the object's name, outermost first, passing over unnamed
// ones and stopping at the screen host. For example, "ok" in "panel" in "shop" gives
// "shop/panel/ok (120,80)".
std::string MonkeyHands::label(const Target& t) const {
    std::string out = t.obj->name;
    int levels = 0;
    for (const DisplayObject* p = t.obj->parent(); p && p != ScreenHost::singleton && levels < 2; p = p->parent())
        if (!p->name.empty()) {
            out = p->name + "/" + out;
            ++levels;
        }
    return out + " " + at(t.at);
}

// index_ counts from 0 but the line shows it from 1. The log keeps the latest 12 lines, while
// logged_ goes on counting those dropped.
void MonkeyHands::note(const std::string& what) {
    ++logged_;
    log_.push_back("#" + std::to_string(index_ + 1) + " " + what);
    if (log_.size() > 12) log_.pop_front();
}

bool MonkeyHands::frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!game_.frame()) return false;
    return true;
}

// Moves in a straight line from where the stage's pointer stands now. From x 100 to 200 in 4 steps
// it visits 125, 150, 175 and 200, with a frame after each. The pointer need not be pressed:
// Kind::Move uses this too.
bool MonkeyHands::slide(Point to, int steps) {
    tvx::Stage& stage = *game_.rt().stage;
    Point from = stage.pointer();
    for (int i = 1; i <= steps; ++i) {
        double f = static_cast<double>(i) / steps;
        stage.pointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        if (!frames(1)) return false;
    }
    return true;
}

void MonkeyHands::tap() {
    auto t = control();
    if (!t) {
        note("tap: no control on screen, waiting");
        frames(5);
        return;
    }
    note("tap " + label(*t));
    tvx::Stage& stage = *game_.rt().stage;
    stage.pointerDown(t->at);
    // The frame lets the game run with the finger down before it lifts. If it fails, the pointer
    // is left down.
    if (!frames(1)) return;
    stage.pointerUp(t->at);
}

void MonkeyHands::drag() {
    auto from = control();
    Point start = from ? from->at : anywhere();
    // The end is drawn independently of the start, so both may be the same control. Without a
    // control, a random point serves instead.
    std::optional<Target> to = chance(0.7) ? control() : std::nullopt;
    Point end = to ? to->at : anywhere();
    int steps = between(2, 10);
    note("drag " + (from ? label(*from) : at(start)) + " to " + (to ? label(*to) : at(end)) + " in " +
         std::to_string(steps) + " steps");
    tvx::Stage& stage = *game_.rt().stage;
    // The press comes before slide(), which starts from the stage's current pointer position.
    stage.pointerDown(start);
    if (!frames(1) || !slide(end, steps)) return;
    // One drag in ten leaves the finger down, so later events meet a pointer that is still
    // pressed.
    if (chance(0.9)) game_.rt().stage->pointerUp(end);
}

void MonkeyHands::backKey() {
    bool back = chance(0.9);
    note(back ? "key back" : "key other");
    tvx::Key k = back ? tvx::Key::Back : tvx::Key::Other;
    game_.rt().stage->key(EventType::KeyDown, k);
    if (!frames(1)) return;
    game_.rt().stage->key(EventType::KeyUp, k);
}

void MonkeyHands::appState() {
    // Devices may report a change twice, or only one half of a pair.
    if (chance(0.2)) {
        // Only one half is sent, so the app may stay in the background through later events, or be
        // activated without having left.
        bool leave = chance(0.5);
        note(leave ? "app deactivate" : "app activate");
        game_.rt().stage->appState(leave ? EventType::Deactivate : EventType::Activate);
        return;
    }
    int away = between(1, 60);
    note("app deactivate, " + std::to_string(away) + " frames away, activate");
    game_.rt().stage->appState(EventType::Deactivate);
    if (!frames(away)) return;
    game_.rt().stage->appState(EventType::Activate);
}

// Six jumps in ten are 1 to 6 hours, mostly forward; the rest are 25 hours, enough to pass a full
// day, forward three times in four.
void MonkeyHands::clockJump() {
    // Whole hours, so that whether a day has passed never rests on the real time the run takes.
    double hours = chance(0.6) ? between(1, 6) * (chance(0.7) ? 1 : -1) : (chance(0.75) ? 25 : -25);
    tvx::Device& device = game_.rt().device;
    double target = std::clamp(device.clockOffsetHours + hours, -kClockBack, kClockAhead);
    // Logs the distance really moved after clamping: at offset -700 a jump of -25 stops at -720
    // and reads "clock -20 h".
    note("clock " + std::to_string(static_cast<int>(target - device.clockOffsetHours)) + " h");
    device.clockOffsetHours = target;
}

void MonkeyHands::jump() {
    // The tester's way into any station of any recipe. Mostly a screen the recipe's order passes, so the
    // station sees an order it can meet in play; now and then any screen, which the command allows too.
    // Frames 1 and 16 show no screen to play on.
    int recipe = between(1, 9);
    std::vector<int> route = {frames::Title, frames::LevelMap, frames::Counter};
    // Follows the recipe's order from the counter, asking for the next frame by the leg that
    // leaves the current one, until the route ends with 0 or returns to the counter.
    for (int f = nextFrame(Leg::CounterPress, recipe); f != 0 && f != frames::Counter; f = nextFrame(legOf(f), recipe))
        route.push_back(f);
    int frame = chance(0.8) ? route[static_cast<size_t>(between(0, static_cast<int>(route.size()) - 1))]
                            : between(2, 15);
    note("goto frame " + std::to_string(frame) + " recipe " + std::to_string(recipe));
    auto command = game_.rt().commands.find("goto");
    // Without a registered goto command the event is still noted and counted, but nothing else
    // happens.
    if (command == game_.rt().commands.end()) return;
    command->second(nlohmann::json{{"cmd", "goto"}, {"frame", frame}, {"recipe", recipe}});
}

void MonkeyHands::play(uint64_t index) {
    index_ = index;
    tvx::AdNetwork& ads = *game_.platform().ads;
    // The chance is drawn only while an advert shows. A dismissal takes the place of the weighted
    // event and is counted under its own name.
    if (ads.fullScreenState() == tvx::AdNetwork::FullScreen::Showing && chance(kDismissChance)) {
        note("advert dismissed");
        ++counts_["advert dismissed"];
        ads.dismissShowing();
        frames(between(1, 3));
        return;
    }
    double total = 0;
    for (const Weighted& w : kKinds) total += w.weight;
    double pick = random_.next() * total;
    // Stays the pick if rounding in the subtractions below carries it past the last entry.
    Kind kind = kKinds[0].kind;
    for (const Weighted& w : kKinds) {
        // Each entry takes a stretch as wide as its weight: a pick of 33 passes Tap, leaving 3,
        // which is below 6 and gives TapAnywhere.
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }
    ++counts_[kindName(kind)];
    tvx::Stage& stage = *game_.rt().stage;
    switch (kind) {
        case Kind::Tap: tap(); break;
        case Kind::TapAnywhere: {
            Point p = anywhere();
            note("tap anywhere " + at(p));
            stage.pointerDown(p);
            if (frames(1)) stage.pointerUp(p);
            break;
        }
        case Kind::Press: {
            Point p = controlOrAnywhere(0.7);
            note("press " + at(p));
            stage.pointerDown(p);
            break;
        }
        case Kind::Move: {
            // Half the moves head mostly for a control; the others nudge the pointer by up to 80
            // on each axis and may leave the stage.
            Point p = chance(0.5) ? controlOrAnywhere(0.8)
                                  : Point{stage.pointer().x + between(-80, 80), stage.pointer().y + between(-80, 80)};
            int steps = between(1, 4);
            note("move to " + at(p) + (stage.pointerIsDown() ? " pressed" : "") + " in " + std::to_string(steps) +
                 " steps");
            if (!slide(p, steps)) return;
            break;
        }
        case Kind::Release: {
            // The pointer need not be down, so a release can reach the stage with no press before
            // it.
            Point p = chance(0.7) ? stage.pointer() : controlOrAnywhere(0.6);
            note("release " + at(p));
            stage.pointerUp(p);
            break;
        }
        case Kind::Drag: drag(); break;
        case Kind::Swipe: {
            // With dx at 0, dy is forced to 1 or -1, so a swipe always has a direction; diagonals
            // can occur.
            int dx = between(-1, 1), dy = dx == 0 ? (chance(0.5) ? 1 : -1) : between(-1, 1);
            Point p = controlOrAnywhere(0.5);
            note("swipe " + std::to_string(dx) + "," + std::to_string(dy) + " at " + at(p));
            stage.swipe(dx, dy, p);
            break;
        }
        case Kind::Wait: {
            int n = between(10, 120);
            note("wait " + std::to_string(n) + " frames");
            if (!frames(n)) return;
            break;
        }
        case Kind::Back: backKey(); break;
        case Kind::AppState: appState(); break;
        case Kind::Clock: clockJump(); break;
        case Kind::Jump: jump(); break;
        case Kind::Kill:
            note("the system ends the app");
            game_.restart("the system ending the app");
            // Returns at once, because the restart replaced the run that the stage reference above
            // belongs to.
            return;
    }
    frames(between(1, 3));
}

std::string MonkeyHands::summary() const {
    // Kinds come in alphabetical order, and those never played are left out. With no events the
    // text ends in a colon and nothing is trimmed.
    std::string out = "events played:";
    for (const auto& [name, n] : counts_) out += " " + name + " " + std::to_string(n) + ",";
    if (out.back() == ',') out.pop_back();
    return out;
}
