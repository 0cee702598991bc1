#include "app/game_classes.h"

#include "runtime/library.h"

void registerGameClasses(tvx::Library& library) {
    (void)library;  // no game classes yet: every symbol is a plain clip
}
