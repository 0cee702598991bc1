// Base of every screen and overlay: a clip of the layout with its own scope of time. Leaving the screen
// ends the scope, so none of its tweens, delayed steps or per-frame work acts after it is gone.
#pragma once
#include <memory>
#include <string>

#include "runtime/clip.h"
#include "runtime/scope.h"

class Screen : public tvx::Clip {
public:
    Screen(const tvx::SymbolDef* def, tvx::Library* lib);
    ~Screen() override;

    // The class name testers see in the automation state ("TitleScreen", "CounterStation", ...).
    virtual std::string screenClass() const = 0;

    // Ends all pending work of this screen and of the overlays on it; the host calls it when the screen
    // is taken off.
    void leave();
    bool left() const { return left_; }

    tvx::Scope& scope() { return scope_; }
    // The screen's work stands still while a popup or an overlay game is up over it.
    std::shared_ptr<tvx::ScopeToken> timeToken() const override { return scope_.token(); }

protected:
    // Called once, in the first frame the screen is on the stage: asks the renderer for every frame of the
    // clips that play in it (layout::everyArt of each, at the scale it is drawn at), rasterised behind what
    // frames need now, so that what shows by itself later (a blink, an idle loop) is ready by then and no
    // frame of play makes a raster. A screen whose code shows pieces or moves stopped clips adds their
    // symbols (planArt).
    virtual void planLaterArt();
    // Every picture of `symbol` placed at this world scale (design to stage pixels), to be rasterised ahead.
    static void planArt(const std::string& symbol, double scale);

    // Finds a child by name, throwing a tvx::LayoutError naming this screen's symbol when it is missing:
    // a screen whose layout lacks a control is a broken build, not something to limp along with.
    tvx::DisplayObject& child(const std::string& name) const;
    tvx::Clip& childClip(const std::string& name) const;
    // The child "music_button": shows frame 2 when sound is off, and a click is the global sound switch.
    void wireMusicButton();

private:
    tvx::Scope scope_;
    bool left_ = false;
};

// The two reward hooks of the screens that carry the purchase and earn-coins popups.
class RewardHooks {
public:
    virtual ~RewardHooks() = default;
    // 20 coins half a second later, with a coin flight; paid even if the screen is left meanwhile.
    virtual void giveAdReward() = 0;
    // The coin flight for minigame k (1 to 4), no coins.
    virtual void doMinigameAnim(int k) = 0;
};
