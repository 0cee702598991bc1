// The three decoration stations: the decoration panel with each product's data.
#pragma once
#include "stations/decoration/decoration_panel.h"

// The cake: six categories, a base with variants and no arrows in category 1.
class CakeDecoration : public DecorationStation {
public:
    CakeDecoration(const tvx::SymbolDef* def, tvx::Library* lib);
};

// The cupcake: five categories, no home button; both cupcake recipes decorate alike.
class CupcakeDecoration : public DecorationStation {
public:
    CupcakeDecoration(const tvx::SymbolDef* def, tvx::Library* lib);
};

// The donut: six categories fitted to the donut of the recipe.
class DonutDecoration : public DecorationStation {
public:
    DonutDecoration(const tvx::SymbolDef* def, tvx::Library* lib);
};
