// How a clip of the artwork hands over to code at given frames of its own timeline: owningScreen finds the
// screen a clip sits on, and ScriptedClip holds a table of frame scripts (stop, loop, hide, remove, call or
// ask the screen), so that a clip of the layout is declared by its table alone, e.g.
//
//   DoughAnimation(const tvx::SymbolDef* d, tvx::Library* l)
//       : ScriptedClip(d, l, {on({1}, {act::stop()}),
//                             on({44, 87, 114, 152, 190}, {act::stop(), act::call(&Dough::EndAnimation)}),
//                             on({219}, {act::stop(), act::call(&Dough::EndLevel)})}) {}
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "core/screen.h"
#include "runtime/clip.h"

// The nearest enclosing screen of class T (or implementing the interface T), walking up from the clip's
// parent; screens of other classes on the way (an overlay inside a station) are passed over. nullptr when
// the clip is on no such screen.
template <class T>
T* owningScreen(const tvx::DisplayObject& clip) {
    static_assert(std::is_polymorphic_v<T>, "owningScreen looks for screens or the interfaces they implement");
    for (tvx::Container* p = clip.parent(); p; p = p->parent())
        if (auto* s = dynamic_cast<T*>(p)) return s;
    return nullptr;
}

class ScriptedClip : public tvx::Clip {
public:
    using Action = std::function<void(ScriptedClip&)>;
    // The actions run in the order given each time the timeline enters one of the frames. A clip that
    // takes itself off the display list has no screen any more: put calls to the screen first.
    struct Step {
        std::vector<int> frames;
        std::vector<Action> actions;
    };

    ScriptedClip(const tvx::SymbolDef* def, tvx::Library* lib, std::initializer_list<Step> steps = {});

    // A frame past the clip's last is a fault of the artwork: it is reported and the script acts on the
    // last frame instead, so a clip that must remove itself still goes.
    void addSteps(std::initializer_list<Step> steps);

    // The symbol's name, for messages.
    std::string what() const;
};

inline ScriptedClip::Step on(std::initializer_list<int> frames, std::initializer_list<ScriptedClip::Action> actions) {
    return {frames, actions};
}

namespace act {

using Action = ScriptedClip::Action;

Action stop();
Action play();
Action hide();
// Plays on from a label of the clip's own timeline (the loop of a walking or waiting segment).
Action playFrom(std::string label);
Action removeSelf();
// Takes the clip's holder (its parent) off the holder's own parent, if it is still there.
Action removeHolder();
// Sends the holder (the parent clip) to a frame and stops it there.
Action holderTo(int frame);
// The clip and everything inside it stop taking the pointer.
Action ignorePointer();
// Shows the frame that pick returns and stops there; for 0 it only stops.
Action showFrame(std::function<int(ScriptedClip&)> pick);

// Reported when a clip's script looks for its screen and the clip is on none: the step is skipped.
void noScreen(ScriptedClip& clip, const char* wanted);

// Calls fn with the enclosing screen of class S (owningScreen) and the clip.
template <class S>
Action with(std::function<void(S&, ScriptedClip&)> fn, const char* wanted = "its screen") {
    return [fn = std::move(fn), wanted](ScriptedClip& clip) {
        if (S* s = owningScreen<S>(clip)) fn(*s, clip);
        else noScreen(clip, wanted);
    };
}

// Calls a public operation of the enclosing screen of class S.
template <class S>
Action call(void (S::*fn)()) {
    return with<S>([fn](S& s, ScriptedClip&) { (s.*fn)(); });
}

}  // namespace act
