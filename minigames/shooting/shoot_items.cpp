/*
 * Holds row items and the ball on a single frame, and binds each piece's class to the name under
 * which the library builds it.
 */
#include "minigames/shooting/shoot_items.h"

#include "runtime/library.h"

namespace {

// Calling front() on an empty list is undefined, so an item without children yields nullptr, which
// callers must test for.
tvx::Clip* firstClip(const tvx::Clip& item) {
    const auto& kids = item.children();
    return kids.empty() ? nullptr : kids.front()->asClip();
}

}  // namespace

TopItems::TopItems(const tvx::SymbolDef* def, tvx::Library* lib) : Clip(def, lib) { stop(); }
tvx::Clip* TopItems::inner() const { return firstClip(*this); }

BotItems::BotItems(const tvx::SymbolDef* def, tvx::Library* lib) : Clip(def, lib) { stop(); }
tvx::Clip* BotItems::inner() const { return firstClip(*this); }

Ball::Ball(const tvx::SymbolDef* def, tvx::Library* lib) : Clip(def, lib) { stop(); }

void bindShootPieces(tvx::Library& library) {
    library.bindClass<TopItems>("TopItems");
    library.bindClass<BotItems>("BotItems");
    library.bindClass<Ball>("Ball");
    library.bindClass<ShootHit<23>>("ShootHit23");
    library.bindClass<ShootHit<25>>("ShootHit25");
    library.bindClass<ShootHit<26>>("ShootHit26");
    library.bindClass<ShootHit<28>>("ShootHit28");
    library.bindClass<ShootHit<37>>("ShootHit37");
    // The numbers are frames: A returns to "idle" at 51 and takes its item away at 94, B at 40 and
    // 69.
    library.bindClass<ShootLoopHit<51, 94>>("ShootLoopHitA");
    library.bindClass<ShootLoopHit<40, 69>>("ShootLoopHitB");
}
