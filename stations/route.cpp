#include "stations/route.h"

namespace {

struct RouteRow {
    Leg from;
    int cake, donut, cupcake;
};

// Every station but the counter, mixing and baking goes to the same place whatever the recipe, even a
// station that recipe's route does not pass (as automation can open it); baking has no next screen for
// a donut.
constexpr RouteRow kRoutes[] = {
    {Leg::CounterPress, frames::Fridge, frames::Market, frames::Fridge},
    {Leg::Fridge, frames::Dough, frames::Dough, frames::Dough},
    {Leg::Market, frames::Dough, frames::Dough, frames::Dough},
    {Leg::Dough, frames::Fruit, frames::Fruit, frames::Fruit},
    {Leg::Fruit, frames::Mixing, frames::Mixing, frames::Mixing},
    {Leg::Mixing, frames::Baking, frames::Frying, frames::Baking},
    {Leg::Baking, frames::CakeDeco, 0, frames::CupcakeDeco},
    {Leg::Frying, frames::DonutDeco, frames::DonutDeco, frames::DonutDeco},
    {Leg::Decoration, frames::Boxing, frames::Boxing, frames::Boxing},
    {Leg::Boxing, frames::Counter, frames::Counter, frames::Counter},
    {Leg::LevelEnd, frames::LevelMap, frames::LevelMap, frames::LevelMap},
};

}  // namespace

ProductKind productKind(int recipe) {
    switch (recipe) {
        case 2:
        case 5:
        case 8: return ProductKind::Donut;
        case 4:
        case 7: return ProductKind::Cupcake;
        default: return ProductKind::Cake;
    }
}

int donutNumber(int recipe) {
    switch (recipe) {
        case 2: return 1;
        case 5: return 2;
        case 8: return 3;
        default: return 0;
    }
}

int nextFrame(Leg from, int recipe) {
    for (const RouteRow& r : kRoutes) {
        if (r.from != from) continue;
        switch (productKind(recipe)) {
            case ProductKind::Cake: return r.cake;
            case ProductKind::Donut: return r.donut;
            case ProductKind::Cupcake: return r.cupcake;
        }
    }
    return 0;
}
