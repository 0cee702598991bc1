// Clips: containers with a timeline of numbered frames (from 1), labels, frame scripts and children
// placed per frame by the layout. The frame rules live in clip.cpp; the order of a display frame in stage.cpp.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/symbol.h"

namespace tvx {

class Library;

// A motion that a clip plays on one of its children: when the clip's timeline enters a keyed frame the
// child takes that key's placement.
struct Motion {
    struct Key {
        int frame;
        Placement place;
    };
    std::vector<Key> keys;
};

class Clip : public Container {
public:
    // A clip of a layout symbol (def) or, with def == nullptr, an empty one-frame clip.
    static std::shared_ptr<Clip> create(const SymbolDef* def = nullptr, Library* lib = nullptr) {
        return std::shared_ptr<Clip>(new Clip(def, lib));
    }
    ~Clip() override;

    const SymbolDef* symbol() const { return def_; }
    int currentFrame() const { return current_; }
    int totalFrames() const { return def_ ? def_->frames : 1; }
    std::string currentLabel() const;  // label of the current frame, "" if none
    bool isPlaying() const { return playing_; }
    int frameOfLabel(const std::string& label) const;  // 0 when unknown

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Several scripts may share a frame; they run in the order added.
    void addFrameScript(int frame, std::function<void()> fn);
    void clearFrameScripts(int frame);

    void bindMotion(const std::string& childName, Motion m);

    // Builds the timeline children (clips and pictures) that frame shows and this clip has not built yet,
    // and keeps them aside for when it gets there (only those that would be kept when their span ends):
    // the heap memory is taken now, while the screen is built, rather than in a frame of play.
    void buildAhead(int frame);
    // buildAhead of every frame: a long animation whose children come and go (a blink, a hand raised)
    // then builds none of them as it plays.
    void buildEveryFrameAhead();

    Clip* asClip() override { return this; }
    void describeFields(nlohmann::json& out) const override;

    // Driven by the stage once per display frame (stage.cpp): advance a playing timeline, and run the
    // scripts of a newly entered frame.
    void advanceTimeline();
    void runPendingScripts();
    bool hasPendingScripts() const { return pendingScripts_ != 0; }

protected:
    Clip(const SymbolDef* def, Library* lib);
    void childRemoved(DisplayObject* child) override;
    // Called at the end of a bound class's constructor when a rewind makes it as that constructor left it
    // (its state is the timeline's and the frame scripts it has now): its timeline parent then keeps it
    // aside when its span ends, even from inside its own script, and shows it again instead of building
    // a new one. Scripts or anything else added later make it be let go as before.
    void rewindsAsBuilt();

private:
    void goTo(int frame, bool play);
    void enterFrame(int frame);
    void syncTimelineChildren();
    void applyMotions();
    void runScriptsOf(int frame);
    int clampFrame(int f) const;

    const SymbolDef* def_;
    Library* lib_;
    int current_ = 1;
    bool playing_ = true;
    bool started_ = false;    // its first script pass has happened: only then does it advance
    int pendingScripts_ = 1;  // frame whose scripts are still to run, 0 for none
    int scriptDepth_ = 0;     // > 0 while one of its own frame scripts runs
    int queuedGoto_ = 0;      // goto asked from its own script: done when that script returns
    bool queuedPlay_ = false;
    // Scripts by frame number (index 0 unused), grown as scripts are added.
    std::vector<std::vector<std::shared_ptr<std::function<void()>>>> scripts_;
    bool hasScriptsOn(int frame) const { return frame < static_cast<int>(scripts_.size()) && !scripts_[frame].empty(); }

    // Timeline children, keyed by (layer, instance number), so one object spans its keyframes.
    struct Slot {
        int layer;
        int instance;
        const Keyframe* key;   // keyframe last applied
        DisplayObject* obj;    // a child of this clip; null once code took it off (childRemoved)
        bool removedByCode;    // taken off by code: not put back while the span lasts
        unsigned textVersion;  // a text child's version when it was built
    };
    std::vector<Slot> slots_;
    // Timeline children whose span has ended, kept for the next time their instance comes round (a looping
    // timeline shows them again): building a child anew takes heap memory every time. Only children that no
    // code has changed are kept, and they come back as they were first built (clip_spares.cpp).
    struct Spare {
        int layer;
        int instance;
        DisplayPtr obj;
    };
    std::vector<Spare> spares_;
    void retire(Slot& slot);
    DisplayPtr takeSpare(int layer, const Keyframe& k);
    bool keepsAsBuilt(const DisplayObject& o, const Slot& slot) const;
    bool untouched() const;
    void rewind();
    static void asBuilt(DisplayObject& o, const Keyframe& k);
    std::map<std::string, Motion> motions_;
    bool syncing_ = false;
    bool rewindsAsBuilt_ = false;
    size_t builtScripts_ = 0;  // how many frame scripts its constructor added, for rewindsAsBuilt
    size_t scriptCount() const;
};

}  // namespace tvx
