/*
 * Turns a table of frames and actions into frame scripts on the clip's own timeline, and supplies
 * the actions such tables are made of. addSteps registers one script for each pairing of frame and
 * action; when the frame comes up, the script hands its clip to the action. The act functions run
 * while the table is being written, so they only pack their arguments into a closure: whatever
 * changes the clip or its holder happens later, at the frame.
 */
#include "props/scripted_clip.h"

#include <memory>

#include "runtime/runtime.h"

ScriptedClip::ScriptedClip(const tvx::SymbolDef* def, tvx::Library* lib, std::initializer_list<Step> steps)
    : tvx::Clip(def, lib) {
    addSteps(steps);
}

std::string ScriptedClip::what() const {
    if (symbol()) return "clip \"" + symbol()->name + "\"";
    return name.empty() ? std::string("a clip") : "clip \"" + name + "\"";
}

void ScriptedClip::addSteps(std::initializer_list<Step> steps) {
    for (const Step& step : steps)
        for (int frame : step.frames) {
            if (frame > totalFrames() || frame < 1) {
                tvx::Runtime::get().debug(what() + " has " + std::to_string(totalFrames()) +
                                          " frames: its script for frame " + std::to_string(frame) + " acts on frame " +
                                          std::to_string(frame < 1 ? 1 : totalFrames()));
            }
            // The action is copied into the script: the step list may be gone once the constructor
            // returns, while the script can run again whenever its frame comes round.
            for (const Action& a : step.actions) addFrameScript(frame, [this, a] { a(*this); });
        }
}

namespace act {

Action stop() {
    return [](ScriptedClip& c) { c.stop(); };
}

Action play() {
    return [](ScriptedClip& c) { c.play(); };
}

Action hide() {
    return [](ScriptedClip& c) { c.visible = false; };
}

Action playFrom(std::string label) {
    return [label = std::move(label)](ScriptedClip& c) { c.gotoAndPlay(label); };
}

Action removeSelf() {
    return [](ScriptedClip& c) { c.removeFromParent(); };
}

Action removeHolder() {
    return [](ScriptedClip& c) {
        // A holder already taken off (a target that left its row) is not taken off again.
        if (tvx::Container* holder = c.parent(); holder && holder->parent()) holder->removeFromParent();
    };
}

Action holderTo(int frame) {
    return [frame](ScriptedClip& c) {
        if (tvx::Container* holder = c.parent())
            if (tvx::Clip* clip = holder->asClip()) clip->gotoAndStop(frame);
    };
}

Action ignorePointer() {
    return [](ScriptedClip& c) {
        c.mouseEnabled = false;
        c.mouseChildren = false;
    };
}

Action showFrame(std::function<int(ScriptedClip&)> pick) {
    return [pick = std::move(pick)](ScriptedClip& c) {
        int frame = pick(c);
        // A negative pick is treated like 0, so gotoAndStop gets frames from 1 up.
        if (frame > 0) c.gotoAndStop(frame);
        else c.stop();
    };
}

void noScreen(ScriptedClip& clip, const char* wanted) {
    tvx::Runtime::get().debug(clip.what() + " on frame " + std::to_string(clip.currentFrame()) + ": not on " + wanted +
                              ", its script step is skipped");
}

}  // namespace act
