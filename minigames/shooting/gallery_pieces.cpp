/*
 * Keeps row items on the frame that stands for their kind, finds the animation inside them, and
 * binds the layout's class names to the gallery's classes.
 */
#include "minigames/shooting/gallery_pieces.h"

#include "runtime/library.h"

namespace {

tvx::Clip* firstClip(const tvx::Clip& item) {
    const auto& kids = item.children();
    return kids.empty() ? nullptr : kids.front()->asClip();
}

}  // namespace

// Stopped because the frame is the item's kind: a running timeline would change it on the way.
UpperRowItem::UpperRowItem(const tvx::SymbolDef* def, tvx::Library* lib) : Clip(def, lib) { stop(); }
tvx::Clip* UpperRowItem::inner() const { return firstClip(*this); }

LowerRowItem::LowerRowItem(const tvx::SymbolDef* def, tvx::Library* lib) : Clip(def, lib) { stop(); }
tvx::Clip* LowerRowItem::inner() const { return firstClip(*this); }

CannonBall::CannonBall(const tvx::SymbolDef* def, tvx::Library* lib) : Clip(def, lib) { stop(); }

void bindShootPieces(tvx::Library& library) {
    library.bindClass<UpperRowItem>("UpperRowItem");
    library.bindClass<LowerRowItem>("LowerRowItem");
    library.bindClass<CannonBall>("CannonBall");
    // The template number is the frame where the hit animation ends and the item leaves its row,
    // so it must match the artwork's timeline. IdleHitAnimationA loops its idle part at frame 51
    // and ends its hit at 94.
    library.bindClass<HitAnimation<23>>("HitAnimation23");
    library.bindClass<HitAnimation<25>>("HitAnimation25");
    library.bindClass<HitAnimation<26>>("HitAnimation26");
    library.bindClass<HitAnimation<28>>("HitAnimation28");
    library.bindClass<HitAnimation<37>>("HitAnimation37");
    library.bindClass<IdleHitAnimation<51, 94>>("IdleHitAnimationA");
    library.bindClass<IdleHitAnimation<40, 69>>("IdleHitAnimationB");
}
