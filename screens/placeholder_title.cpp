/*
 * Hands its symbol and library straight to Screen, adding nothing.
 */
#include "screens/placeholder_title.h"

TitlePlaceholder::TitlePlaceholder(const tvx::SymbolDef* def, tvx::Library* lib) : Screen(def, lib) {}
