// Binds the game's code classes to the layout's symbols (Library::bindClass), before any clip is made.
#pragma once

namespace tvx {
class Library;
}

void registerGameClasses(tvx::Library& library);
