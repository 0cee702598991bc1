// The pieces of the shooting gallery: the items of the two rows (one frame per kind of item, each with a
// first child that animates it and has a "hit" label), the ball, and the hit animations that take their
// item out of its row when they are over.
#pragma once
#include "props/scripted_clip.h"
#include "runtime/clip.h"

namespace tvx {
class Library;
}

// An item of the upper row; its frame is its kind.
class UpperRowItem : public tvx::Clip {
public:
    static constexpr int kRunningFrame = 7;  // the one kind whose inner animation runs while it travels
    UpperRowItem(const tvx::SymbolDef* def, tvx::Library* lib);
    // The inner animation (the item's first child), or nullptr for artwork without one.
    tvx::Clip* inner() const;
};

// An item of the lower row; its frame is its kind.
class LowerRowItem : public tvx::Clip {
public:
    static constexpr int kRunningFrame = 1;
    LowerRowItem(const tvx::SymbolDef* def, tvx::Library* lib);
    tvx::Clip* inner() const;
};

// The cannon ball in flight.
class CannonBall : public tvx::Clip {
public:
    CannonBall(const tvx::SymbolDef* def, tvx::Library* lib);
};

// The content of an item whose hit animation ends at frame End: there it stops and takes its item out of
// the row, unless the item has already left it by scrolling out. Its timeline and scripts are all it has,
// so an item keeps the content of a kind it no longer shows and shows it again when the kind comes back.
template <int End>
class HitAnimation : public ScriptedClip {
public:
    HitAnimation(const tvx::SymbolDef* def, tvx::Library* lib)
        : ScriptedClip(def, lib, {on({End}, {act::stop(), act::removeHolder()})}) {
        rewindsAsBuilt();
    }
};

// The content of an item with an idle loop up to IdleEnd and a hit animation up to End.
template <int IdleEnd, int End>
class IdleHitAnimation : public ScriptedClip {
public:
    IdleHitAnimation(const tvx::SymbolDef* def, tvx::Library* lib)
        : ScriptedClip(def, lib,
                       {on({IdleEnd}, {act::playFrom("idle")}), on({End}, {act::stop(), act::removeHolder()})}) {
        rewindsAsBuilt();
    }
};

// Binds the item, ball and content classes of the layout.
void bindShootPieces(tvx::Library& library);
